#include "logs/mailer_reader.h"

#include <algorithm>

#include "logs/declared_log.h"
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
      sessions_(state_, crediting_, ctx.cfg, *this, *this, ctx.reporter.log()),
      index_(ctx.reporter) {
  state_.clockYear = ctx.reporter.platform().now().year;
  for (const auto& st : ctx.statistics) {
    if (st->art.modus != StatModus::Freq && st->art.time == StatTime::LastN) lastNWindows_ = true;
  }
}

int MailerReader::readAll() {
  const LogDeclList& logs = ctx_.mailerLogs;
  for (size_t i = 0; i < logs.size(); ++i) readLog(logs[i], i + 1 == logs.size());
  return closeStatistics(ctx_.statistics, ctx_.settings.wanted(), ctx_.settings.mailerFirstDate,
                         ctx_.settings.mailerLastDate);
}

void MailerReader::lineWarning(std::string_view text) {
  // A log the MSD does not describe would warn about every line.
  if (++lineWarnings_ > kShownLineWarnings) return;
  ctx_.reporter.showWarning(std::string(text) + " (" + logName_ + ", " +
                            intText(state_.lineNumber) + ")");
}

bool MailerReader::seekThroughIndex(LineFile& file, const LogDecl& decl) {
  DebugLog& log = ctx_.reporter.log();
  if (!index_.open(decl.indexFileName, logName_) || !index_.readOut()) return false;
  indexInUse_ = true;
  lastIndexed_ = Date{0, 0, 0};
  int64_t offset = index_.lookUp(ctx_.firstWanted, state_.clock.curDate);
  log.writeLog(2, lkItem,
               "idx /seek to offset: " + intText(offset) + " (" + dateText(state_.clock.curDate) + ")");
  if (offset == 0) return true;
  // An entry must lead to the start of a line: the byte before it ends one.
  std::string_view before;
  int rc = file.seekLineFile(offset - 1, 0);
  if (rc == 0) rc = file.readLine(before) > 0 ? -1 : 0;
  if (rc < 0) {
    ctx_.reporter.showError("MailerLogFile '" + logName_ + "' could not be positioned at offset " +
                            intText(offset) + ".");
    // Going on (-DONTSTOP): the log is read from its start.
    state_.clock.curDate.day = state_.clock.curDate.month = 0;
    if (file.seekLineFile(0, 0) != 0) indexStale_ = true;
    return false;
  }
  if (!before.empty() || file.position() != offset) {
    indexStale_ = true;
    return false;
  }
  checkIndexDate_ = true;
  indexDate_ = state_.clock.curDate;
  return true;
}

void MailerReader::readLog(const LogDecl& decl, bool lastLog) {
  Reporter& rep = ctx_.reporter;
  DebugLog& log = rep.log();
  logName_ = decl.logFileName;
  // 0xC0 / 0xC3: the tree corner and branch of code page 437.
  rep.writeMsg(7, std::string(lastLog ? "\xC0 " : "\xC3 ") + logName_);

  LineFile file;
  DeclaredLog opened(rep, "MailerLogFile");
  if (!opened.open(file, logName_)) return;
  state_.trace = log.logOpen() && log.level() >= 4;
  log.writeLog(2, lkEnter, "Reading MailerLog " + logName_);
  opened.tellProblems();

  int64_t linesSeen = 0;
  bool rebuildIndex = false;
  indexInUse_ = false;
  for (;;) {
    state_.msd = &decl.msd;
    state_.clock.reset(decl.msd, decl.createYear);
    state_.lineNumber = 0;
    sessions_.beginLog(decl.taskNr);
    checkIndexDate_ = indexStale_ = false;
    lineWarnings_ = datesRead_ = linesWithText_ = 0;
    wantedFor_ = WantedFor{};
    log.writeLog(4, lkEnter, "resetNewLogfile");
    if (rebuildIndex) {
      // The index is built again from what this reading finds.
      index_.forget();
      lastIndexed_ = Date{0, 0, 0};
      if (file.seekLineFile(0, 0) != 0) {
        rep.showError("MailerLogFile '" + logName_ + "' could not be positioned at offset 0.");
        break;
      }
    } else if (!decl.indexFileName.empty() && opened.indexUsable()) {
      seekThroughIndex(file, decl);
    }
    log.writeLog(4, lkLeave, "resetted new mailer logfile");

    while (!indexStale_) {
      int64_t offset = file.position();
      std::string_view line;
      int rc = file.readLine(line);
      if (rc != 0) {
        if (rc > 0) opened.tellReadError();
        break;
      }
      ++state_.lineNumber;
      ++linesSeen;
      if (++spinCount_ % kSpinnerLines == 0) ctx_.spinner.step();
      if (line.empty()) continue;
      ++linesWithText_;
      if (trace()) {
        text_ = "got (" + intText(state_.lineNumber) + "): ";
        text_.append(line);
        log.writeLog(4, lkItem, text_);
      }
      processLine(line, offset);
      // A log that has not told its date yet is not past anything; a
      // session begun in the wanted period is read to its end.
      if (ctx_.cfg.skipEnd && state_.clock.curDate.day != 0 &&
          state_.clock.curDate > ctx_.lastWanted && !sessions_.openUpTo(ctx_.lastWanted)) {
        log.writeLog(2, lkItem, "SkipEnd");
        break;
      }
    }
    if (!indexStale_ || rebuildIndex) break;
    // The log changed under its index: the entry's date is not where the
    // entry points. Nothing was credited yet (the check is on the first
    // line there); the whole log is read and the index built anew.
    rep.showWarning("Index file '" + decl.indexFileName + "' does not fit '" + logName_ +
                    "' any more; the log is read from its start and the index built again.");
    rebuildIndex = true;
  }
  logSummary(decl, sessions_.endOfLog());

  log.writeLog(2, lkLeave, "finished " + logName_);
  if (file.closeLineFile() != 0) {
    rep.showWarning("MailerLogFile '" + logName_ + "' could not be closed..");
  }
  if (indexInUse_) index_.writeOut();
  indexInUse_ = false;
  ctx_.settings.linesRead += linesSeen;
}

void MailerReader::logSummary(const LogDecl& decl, int64_t dropped) {
  Reporter& rep = ctx_.reporter;
  if (lineWarnings_ > kShownLineWarnings) {
    rep.showWarning(intText(lineWarnings_ - kShownLineWarnings) +
                    " more warnings about lines of '" + logName_ + "' not shown.");
  }
  if (linesWithText_ > 0 && datesRead_ == 0) {
    rep.showWarning("No line of '" + logName_ + "' has a date as '" + decl.msd.fileName +
                    "' describes it; wrong MSD file?");
  }
  if (dropped > 0) {
    rep.showWarning("MailerLogFile '" + logName_ + "': sessions without an end, not counted: " +
                    intText(dropped));
  }
  if (sessions_.undatedSessions() > 0) {
    ctx_.reporter.log().writeLog(2, lkItem,
                                 intText(sessions_.undatedSessions()) + " sessions of '" + logName_ +
                                     "' before its first date were not counted");
  }
}

void MailerReader::processLine(std::string_view line, int64_t offset) {
  if (state_.msd->connectInEachLine) {
    dateRule(line, offset);
    // The session's own time is read from the line; a last-N window
    // decides on that time when the session is credited.
    if (!indexStale_ && (markWanted() || lastNWindows_)) sessions_.oneLineSession(line);
    return;
  }
  dateRule(line, offset);
  if (!indexStale_) sessions_.handleLine(line);
}

void MailerReader::dateRule(std::string_view line, int64_t offset) {
  LogClock& clock = state_.clock;
  const Date before = clock.curDate;
  DateLine kind =
      clock.applyDateRule(line, ClockContext{*state_.msd, state_.clockYear, *this, ctx_.reporter.log(), trace()});
  if (kind == DateLine::Read) ++datesRead_;
  if (checkIndexDate_) {
    checkIndexDate_ = false;
    // The line an entry points at is the one that first gave its date,
    // unless the day came by a roll-over of the clock.
    if (kind == DateLine::Unreadable || (kind == DateLine::Read && clock.curDate != indexDate_)) {
      indexStale_ = true;
      return;
    }
  }
  if (clock.curDate != before) sessions_.dateMoved();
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

bool MailerReader::markWantedAt(const Date& date, const TimeOfDay& time) {
  if (wantedFor_.credits == crediting_.credits() && wantedFor_.date == date &&
      wantedFor_.time == time) {
    return wantedFor_.any;
  }
  int weekPos = 0;
  wantedFor_.any =
      norvek::markWanted(LogFamily::Mailer, ctx_.statistics, date, time, ctx_.settings, weekPos);
  wantedFor_.date = date;
  wantedFor_.time = time;
  wantedFor_.credits = crediting_.credits();
  return wantedFor_.any;
}

}  // namespace norvek
