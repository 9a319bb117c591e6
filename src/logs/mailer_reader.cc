#include "logs/mailer_reader.h"

#include <algorithm>

#include "logs/stat_closing.h"
#include "logs/wanted_range.h"
#include "support/dates.h"
#include "support/numbers.h"

namespace norvek {

namespace {

constexpr int kSpinnerLines = 200;

}  // namespace

int readMailerLogs(MailerReadContext& ctx) {
  MailerReader reader(ctx);
  return reader.readAll();
}

MailerReader::MailerReader(MailerReadContext& ctx)
    : ctx_(ctx),
      crediting_(ctx.statistics, ctx.cfg, ctx.settings, ctx.linkGroups, ctx.aliases, ctx.patterns,
                 ctx.graphicChars, ctx.reporter.log()),
      sessions_(state_, crediting_, ctx.cfg, *this, ctx.reporter.log()),
      index_(ctx.reporter) {
  state_.clockYear = ctx.reporter.platform().now().year;
}

int MailerReader::readAll() {
  const LogDeclList& logs = ctx_.mailerLogs;
  for (size_t i = 0; i < logs.size(); ++i) readLog(logs[i], i + 1 == logs.size());
  return closeStatistics(ctx_.statistics, ctx_.settings.wanted(), ctx_.settings.mailerFirstDate,
                         ctx_.settings.mailerLastDate);
}

void MailerReader::lineWarning(std::string_view text) {
  ctx_.reporter.showWarning(std::string(text) + " (" + logName_ + ", " +
                            intText(state_.lineNumber) + ")");
}

void MailerReader::readLog(const LogDecl& decl, bool lastLog) {
  Reporter& rep = ctx_.reporter;
  DebugLog& log = rep.log();
  logName_ = decl.logFileName;
  // 0xC0 / 0xC3: the tree corner and branch of code page 437.
  rep.writeMsg(7, std::string(lastLog ? "\xC0 " : "\xC3 ") + logName_);

  LineFile file;
  if (file.openLineFile(logName_) != 0) {
    rep.showWarning("MailerLogFile '" + logName_ + "' could not be opened..");
    return;
  }
  state_.trace = log.logOpen() && log.level() >= 4;
  log.writeLog(2, lkEnter, "Reading MailerLog " + logName_);

  state_.file = &file;
  state_.msd = &decl.msd;
  state_.clock.reset(decl.msd, decl.createYear);
  state_.lineNumber = 0;
  sessions_.beginLog(decl.taskNr);
  indexInUse_ = false;
  wantedFor_ = WantedFor{};
  log.writeLog(4, lkEnter, "resetNewLogfile");
  if (!decl.indexFileName.empty() && index_.open(decl.indexFileName, logName_) && index_.readOut()) {
    indexInUse_ = true;
    int64_t offset = index_.lookUp(ctx_.firstWanted, state_.clock.curDate);
    log.writeLog(2, lkItem,
                 "idx /seek to offset: " + intText(offset) + " (" + dateText(state_.clock.curDate) + ")");
    file.seekLineFile(offset, 0);
    lastIndexed_ = Date{0, 0, 0};
  }
  log.writeLog(4, lkLeave, "resetted new mailer logfile");

  // Lines read again after a seek back are not counted twice.
  int64_t linesSeen = 0;
  for (;;) {
    int64_t offset = file.position();
    std::string_view line;
    if (file.readLine(line) != 0) {
      if (sessions_.endOfLog()) continue;
      break;
    }
    linesSeen = std::max(linesSeen, ++state_.lineNumber);
    if (++spinCount_ % kSpinnerLines == 0) ctx_.spinner.step();
    if (line.empty()) continue;
    if (trace()) {
      text_ = "got (" + intText(state_.lineNumber) + "): ";
      text_.append(line);
      log.writeLog(4, lkItem, text_);
    }
    processLine(line, offset);
    // A log that has not told its date yet is not past anything.
    if (ctx_.cfg.skipEnd && state_.clock.curDate.day != 0 && state_.clock.curDate > ctx_.lastWanted) {
      log.writeLog(2, lkItem, "SkipEnd");
      break;
    }
  }
  sessions_.endOfLog();

  log.writeLog(2, lkLeave, "finished " + logName_);
  if (file.closeLineFile() != 0) {
    rep.showWarning("MailerLogFile '" + logName_ + "' could not be closed..");
  }
  if (indexInUse_) index_.writeOut();
  indexInUse_ = false;
  state_.file = nullptr;
  ctx_.settings.linesRead += linesSeen;
}

void MailerReader::processLine(std::string_view line, int64_t offset) {
  if (state_.msd->connectInEachLine) {
    dateRule(line, offset);
    if (markWanted()) sessions_.oneLineSession(line);
    return;
  }
  if (!sessions_.inSession()) dateRule(line, offset);
  if (sessions_.validLine(line) && markWanted()) sessions_.handleLine(line);
  sessions_.checkRestart(line);
}

void MailerReader::dateRule(std::string_view line, int64_t offset) {
  LogClock& clock = state_.clock;
  clock.applyDateRule(line, ClockContext{*state_.msd, state_.clockYear, *this, ctx_.reporter.log(), trace()});
  if (indexInUse_ && clock.curDate != lastIndexed_) {
    index_.insert(clock.curDate, offset);
    if (trace()) {
      ctx_.reporter.log().writeLog(4, lkItem,
                                   "idx /insert: " + intText(clock.curDate.day) + "." +
                                       intText(clock.curDate.month) + "." +
                                       intText(clock.curDate.year) + ": " + intText(offset));
    }
    lastIndexed_ = clock.curDate;
  }
}

bool MailerReader::markWanted() {
  const LogClock& clock = state_.clock;
  if (wantedFor_.credits == crediting_.credits() && wantedFor_.date == clock.curDate &&
      wantedFor_.time == clock.curtime) {
    return wantedFor_.any;
  }
  int weekPos = 0;
  wantedFor_.any = norvek::markWanted(LogFamily::Mailer, ctx_.statistics, clock.curDate,
                                      clock.curtime, ctx_.settings, weekPos);
  wantedFor_.date = clock.curDate;
  wantedFor_.time = clock.curtime;
  wantedFor_.credits = crediting_.credits();
  return wantedFor_.any;
}

}  // namespace norvek
