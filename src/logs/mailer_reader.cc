#include "logs/mailer_reader.h"

#include <algorithm>

#include "logs/declared_log.h"
#include "logs/stat_closing.h"
#include "logs/wanted_range.h"
#include "support/dates.h"
#include "support/numbers.h"

namespace norvek {

int readMailerLogs(MailerReadContext& ctx) {
  MailerReader reader(ctx);
  return reader.readAll();
}

MailerReader::MailerReader(MailerReadContext& ctx)
    : ctx_(ctx),
      lines_(ctx.reporter, ctx.spinner, kMailerLogWords),
      crediting_(ctx.statistics, ctx.cfg, ctx.settings, ctx.linkGroups, ctx.aliases, ctx.patterns,
                 ctx.graphicChars, ctx.reporter.log()),
      sessions_(state_, crediting_, ctx.cfg, lines_, *this, ctx.reporter.log()) {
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

bool MailerReader::seekThroughIndex(const LogDecl& decl) {
  DebugLog& log = ctx_.reporter.log();
  IndexFile& index = lines_.index();
  LineFile& file = lines_.file();
  if (!index.open(decl.indexFileName, lines_.name()) || !index.readOut()) return false;
  lines_.useIndex();
  int64_t offset = index.lookUp(ctx_.firstWanted, state_.clock.curDate);
  log.writeLog(2, lkItem,
               "idx /seek to offset: " + intText(offset) + " (" + dateText(state_.clock.curDate) + ")");
  if (offset == 0) return true;
  // An entry must lead to the start of a line: the byte before it ends one.
  std::string_view before;
  int rc = file.seekLineFile(offset - 1, 0);
  if (rc == 0) rc = file.readLine(before) > 0 ? -1 : 0;
  if (rc < 0) {
    ctx_.reporter.showError("MailerLogFile '" + lines_.name() +
                            "' could not be positioned at offset " + intText(offset) + ".");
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
  const std::string& name = decl.logFileName;
  // 0xC0 / 0xC3: the tree corner and branch of code page 437.
  rep.writeMsg(7, std::string(lastLog ? "\xC0 " : "\xC3 ") + name);

  if (!lines_.open(name)) return;
  state_.trace = lines_.trace();

  readPass(decl, false);
  if (indexStale_) {
    // The log changed under its index: the entry's date is not where the
    // entry points. Nothing was credited yet (the check is on the first
    // line there); the whole log is read and the index built anew.
    rep.showWarning("Index file '" + decl.indexFileName + "' does not fit '" + name +
                    "' any more; the log is read from its start and the index built again.");
    readPass(decl, true);
  }
  logSummary(decl, sessions_.endOfLog());
  lines_.close();
  ctx_.settings.linesRead += lines_.linesSeen();
}

void MailerReader::readPass(const LogDecl& decl, bool rebuildIndex) {
  Reporter& rep = ctx_.reporter;
  DebugLog& log = rep.log();
  state_.msd = &decl.msd;
  state_.clock.reset(decl.msd, decl.createYear);
  state_.lineNumber = 0;
  lines_.restart();
  sessions_.beginLog(decl.taskNr);
  checkIndexDate_ = indexStale_ = false;
  datesRead_ = linesWithText_ = 0;
  wantedFor_ = WantedFor{};
  log.writeLog(4, lkEnter, "resetNewLogfile");
  if (rebuildIndex) {
    // The index is built again from what this reading finds.
    lines_.rebuildIndex();
    if (lines_.file().seekLineFile(0, 0) != 0) {
      rep.showError("MailerLogFile '" + decl.logFileName +
                    "' could not be positioned at offset 0.");
      return;
    }
  } else if (!decl.indexFileName.empty() && lines_.indexUsable()) {
    seekThroughIndex(decl);
  }
  log.writeLog(4, lkLeave, "resetted new mailer logfile");

  std::string_view line;
  int64_t offset = 0;
  while (!indexStale_ && lines_.next(line, offset)) {
    state_.lineNumber = lines_.lineNumber();
    ++linesWithText_;
    processLine(line, offset);
    // A log that has not told its date yet is not past anything; a
    // session begun in the wanted period is read to its end.
    if (ctx_.cfg.skipEnd && state_.clock.curDate.day != 0 &&
        state_.clock.curDate > ctx_.lastWanted && !sessions_.openUpTo(ctx_.lastWanted)) {
      log.writeLog(2, lkItem, "SkipEnd");
      return;
    }
  }
}

void MailerReader::logSummary(const LogDecl& decl, int64_t dropped) {
  Reporter& rep = ctx_.reporter;
  const std::string& name = lines_.name();
  lines_.tellHiddenWarnings();
  if (linesWithText_ > 0 && datesRead_ == 0) {
    rep.showWarning("No line of '" + name + "' has a date as '" + decl.msd.fileName +
                    "' describes it; wrong MSD file?");
  }
  if (dropped > 0) {
    rep.showWarning("MailerLogFile '" + name + "': sessions without an end, not counted: " +
                    intText(dropped));
  }
  if (sessions_.undatedSessions() > 0) {
    ctx_.reporter.log().writeLog(2, lkItem,
                                 intText(sessions_.undatedSessions()) + " sessions of '" + name +
                                     "' before its first date were not counted");
  }
}

void MailerReader::processLine(std::string_view line, int64_t offset) {
  // A line dated on a day the calendar does not have belongs to no day:
  // nothing of it is counted.
  if (dateRule(line, offset) == DateLine::Impossible) return;
  if (indexStale_) return;
  if (state_.msd->connectInEachLine) {
    // The session's own time is read from the line; a last-N window
    // decides on that time when the session is credited.
    if (markWanted() || lastNWindows_) sessions_.oneLineSession(line);
    return;
  }
  sessions_.handleLine(line);
}

DateLine MailerReader::dateRule(std::string_view line, int64_t offset) {
  LogClock& clock = state_.clock;
  const Date before = clock.curDate;
  DateLine kind = clock.applyDateRule(
      line, ClockContext{*state_.msd, state_.clockYear, lines_, ctx_.reporter.log(), trace()});
  if (kind == DateLine::Read) ++datesRead_;
  if (checkIndexDate_) {
    checkIndexDate_ = false;
    // The line an entry points at is the one that first gave its date,
    // unless the day came by a roll-over of the clock.
    if (kind == DateLine::Unreadable || kind == DateLine::Impossible ||
        (kind == DateLine::Read && clock.curDate != indexDate_)) {
      indexStale_ = true;
      return kind;
    }
  }
  if (clock.curDate != before) sessions_.dateMoved();
  lines_.dateAt(clock.curDate, offset);
  return kind;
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
