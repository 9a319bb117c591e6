#include "logs/mailer_reader.h"

#include <algorithm>
#include <cstdint>

#include "logs/declared_log.h"
#include "logs/stat_closing.h"
#include "logs/year_anchor.h"
#include "logs/wanted_range.h"
#include "support/dates.h"
#include "support/numbers.h"

namespace norvek {

namespace {

constexpr Date kEarliestDate{1, 1, 0};

}  // namespace

int readMailerLogs(MailerReadContext& ctx) {
  MailerReader reader(ctx);
  return reader.readAll();
}

MailerReader::MailerReader(MailerReadContext& ctx)
    : ctx_(ctx),
      lines_(ctx.reporter, ctx.spinner, kMailerLogWords, ctx.pending),
      crediting_(ctx.statistics, ctx.cfg, ctx.settings, ctx.linkGroups, ctx.aliases, ctx.patterns,
                 ctx.graphicChars, ctx.reporter.log()),
      sessions_(state_, crediting_, ctx.cfg, lines_, *this, ctx.reporter.log()) {
  state_.clockYear = ctx.reporter.platform().now().year;
  crediting_.setSessionSink(ctx.sessionSink);
  sessions_.setObserver(ctx.observer);
  for (const auto& st : ctx.statistics) {
    if (st->art.modus != StatModus::Freq && st->art.time == StatTime::LastN) lastNWindows_ = true;
  }
}

int MailerReader::readAll() {
  const LogDeclList& logs = ctx_.mailerLogs;
  std::vector<std::vector<LogMember>> members;
  std::vector<std::vector<FileReach>> reach;
  for (const LogDecl& decl : logs) {
    members.push_back(logMembers(decl));
    reach.emplace_back(members.back().size());
  }
  const Date firstWanted = ctx_.firstWanted;
  const bool inSteps = readsBackInSteps();
  if (inSteps) ctx_.firstWanted = firstWindowDate(LogFamily::Mailer, ctx_.statistics, ctx_.settings);
  readPass(members, reach);
  // Each step reads twice as many days back as the one before, so a log
  // of few sessions a day costs few passes.
  readingBack_ = inSteps;
  for (int days = 1; readingBack_ && !(ctx_.firstWanted <= kEarliestDate); days *= 2) {
    bool unread = false;
    Date latest;
    for (const auto& files : reach) {
      for (const FileReach& file : files) {
        if (!file.unread) continue;
        latest = unread ? std::max(latest, file.latestUnread) : file.latestUnread;
        unread = true;
      }
    }
    if (!unread || lastNCertain(latest)) break;
    const int from = dayNumber(latest) - (days - 1);
    ctx_.firstWanted = dayNumber(latest) <= 0 || from <= 0 ? kEarliestDate : dateOfDayNumber(from);
    ctx_.reporter.log().writeLog(2, lkItem,
                                 "last-N: reading back from " + dateTextLong(ctx_.firstWanted));
    readPass(members, reach);
  }
  readingBack_ = false;
  ctx_.firstWanted = firstWanted;
  return closeStatistics(ctx_.statistics, ctx_.settings.wanted(), ctx_.settings.mailerFirstDate,
                         ctx_.settings.mailerLastDate);
}

bool MailerReader::readsBackInSteps() const {
  // The definition checker watches every line once.
  if (!lastNWindows_ || ctx_.sessionSink != nullptr || ctx_.observer != nullptr) return false;
  for (const auto& st : ctx_.statistics) {
    if (!servesFamily(*st, LogFamily::Mailer)) continue;
    // A window over all wants every line anyway. A link group's health
    // list notes its members in every session any window takes, and the
    // sessions list every one: they would miss the old ones.
    if (st->art.time == StatTime::All) return false;
    if (st->art.modus == StatModus::Health && st->linkGroup != 0) return false;
  }
  // Without an index every file is read whole in any case.
  for (const LogDecl& decl : ctx_.mailerLogs) {
    if (decl.indexFileName.empty() && decl.indexDir.empty()) return false;
  }
  return true;
}

void MailerReader::readPass(const std::vector<std::vector<LogMember>>& members,
                            std::vector<std::vector<FileReach>>& reach) {
  const LogDeclList& logs = ctx_.mailerLogs;
  for (size_t i = 0; i < logs.size(); ++i) {
    for (size_t j = 0; j < members[i].size(); ++j) {
      if (!reach[i][j].unread) continue;
      reach_ = reach[i][j];
      readLog(logs[i], members[i][j], i + 1 == logs.size() && j + 1 == members[i].size());
      reach[i][j] = reach_;
    }
  }
}

bool MailerReader::lastNCertain(const Date& latest) const {
  for (const auto& st : ctx_.statistics) {
    if (!servesFamily(*st, LogFamily::Mailer) || st->art.time != StatTime::LastN) continue;
    // An unread session is dated no later than its connect line, which
    // is dated no later than `latest`: of equal times the order would
    // tell, so only a later day is certain.
    int32_t later = 0;
    for (const LastCallEntry& call : st->lastCalls) {
      if (latest < Date{call.day, call.month, call.year}) ++later;
    }
    if (later < st->lastCount) return false;
  }
  return true;
}

int64_t MailerReader::readBackStart(Date& date) {
  const IndexEntry* first = nullptr;
  int64_t least = INT64_MAX;
  for (const IndexEntry& e : lines_.index().entries()) {
    least = std::min(least, e.offset);
    if (!(e.date < ctx_.firstWanted) && (first == nullptr || e.offset < first->offset)) first = &e;
  }
  if (first == nullptr) return -1;
  // No dated line before it: the lines before the first date are read too.
  if (first->offset == least) return 0;
  date = first->date;
  return first->offset;
}

void MailerReader::leaveUnreadBefore(int64_t offset) {
  reach_.readFrom = offset;
  reach_.unread = false;
  // Each entry holds its date's first line, so the latest entry before
  // the offset is the latest date of any line there.
  for (const IndexEntry& e : lines_.index().entries()) {
    if (e.offset >= offset || (reach_.unread && !(reach_.latestUnread < e.date))) continue;
    reach_.latestUnread = e.date;
    reach_.unread = true;
  }
}

bool MailerReader::seekThroughIndex() {
  lines_.useIndex();
  const int64_t offset = readingBack_
                             ? readBackStart(state_.clock.curDate)
                             : lines_.index().lookUp(ctx_.firstWanted, state_.clock.curDate);
  ctx_.reporter.log().writeLog(
      2, lkItem, "idx /seek to offset: " + intText(offset) + " (" + dateText(state_.clock.curDate) + ")");
  // The line before an entry is read only to see its date: what the date
  // rule would warn about there is said when the log is read anyway.
  QuietLines quiet;
  auto dateOn = [&](std::string_view line, LogClock& clock) {
    return clock.applyDateRule(
        line, ClockContext{*state_.msd, state_.clockYear, quiet, ctx_.reporter.log(), false});
  };
  switch (lines_.seekToEntry(offset, state_.clock, !state_.msd->dateYear, dateOn)) {
    case EntrySeek::AtStart:
      return true;
    case EntrySeek::AtEntry:
      leaveUnreadBefore(offset);
      return true;
    case EntrySeek::Stale:
      indexStale_ = true;
      return false;
    case EntrySeek::FromStart:
      break;
  }
  return false;
}

int MailerReader::createYear(const LogDecl& decl) {
  if (!decl.createFromFile || decl.msd.dateYear) return decl.createYear;
  QuietLines quiet;
  DebugLog& log = ctx_.reporter.log();
  const int clockYear = state_.clockYear;
  auto rule = [&](std::string_view line, LogClock& clock) {
    return clock.applyDateRule(line, ClockContext{decl.msd, clockYear, quiet, log, false}) ==
           DateLine::Read;
  };
  const std::vector<IndexEntry>& entries = lines_.index().entries();
  CountedYears counted;
  const bool useCount = lines_.indexInUse() && !entries.empty();
  if (useCount) counted = CountedYears{entries.front().date, entries.back().date, entries.back().offset};
  FileYear year = yearOfLogFile(lines_.file(), lines_.name(), decl.msd, rule,
                                useCount ? &counted : nullptr, ctx_.reporter, "MailerLogFile");
  if (year.countedWrong) {
    // The entries name other years than the log's lines now get.
    log.writeLog(2, lkItem, "idx /years differ from the file's: the index is built again");
    lines_.rebuildIndex();
  }
  return year.createYear;
}

void MailerReader::readLog(const LogDecl& decl, bool lastLog) {
  readLog(decl, LogMember{decl.logFileName, false, true}, lastLog);
}

void MailerReader::openIndexOnce(LogOpening& opening) {
  if (opening.indexOpened) return;
  opening.indexOpened = true;
  if (opening.wantIndex && lines_.indexUsable(opening.byContent)) {
    lines_.openIndex(opening.decl, opening.name);
  }
}

void MailerReader::readLog(const LogDecl& decl, const LogMember& member, bool lastLog) {
  crediting_.nameCharset = decl.charset;
  // Stepping back, where an earlier reading of this file began.
  const int64_t readTo = readingBack_ ? reach_.readFrom : INT64_MAX;
  reach_.unread = false;
  // 0xC0 / 0xC3: the tree corner and branch of code page 437.
  ctx_.reporter.writeMsg(7, std::string(lastLog ? "\xC0 " : "\xC3 ") + member.name);

  LogOpening opening{decl, member.name, readTo};
  // An index that knows the whole file can tell that no window reaches it,
  // before a compressed file is expanded or anything is read.
  if (opening.byContent && fileExists(member.name)) {
    opening.indexOpened = true;
    if (lines_.openIndex(decl, member.name) && lines_.beforeEveryWindow(ctx_.firstWanted)) {
      leaveUnreadBefore(readTo);
      return;
    }
  }
  if (!lines_.open(member.name, member.fromPattern, opening.indexOpened)) return;
  state_.trace = lines_.trace();
  if (lines_.indexInUse() && !lines_.indexUsable(opening.byContent)) lines_.dropIndex();

  bool skip = false;
  if (decl.createFromFile && !decl.msd.dateYear) {
    openIndexOnce(opening);
    skip = lines_.beforeEveryWindow(ctx_.firstWanted);
    if (skip) leaveUnreadBefore(readTo);
    else opening.year = createYear(decl);
  }
  if (!skip) skip = !readRebuildingStaleIndex(opening);
  if (!skip) logSummary(decl, endOfLog(member));
  // A step back reads an index that an earlier reading of the file has
  // already brought up to date.
  if (readingBack_) lines_.dropIndex();
  lines_.close();
  ctx_.settings.linesRead += lines_.linesSeen();
}

bool MailerReader::readRebuildingStaleIndex(LogOpening& opening) {
  const ReadAttempt first = readOnce(opening, false);
  if (first == ReadAttempt::Skipped) return false;
  if (first == ReadAttempt::IndexStale) {
    // The log changed under its index: the entry's date is not where the
    // entry points. Nothing was credited yet (the check is on the first
    // line there); the whole log is read and the index built anew.
    lines_.tellIndexStale();
    readOnce(opening, true);
  }
  return true;
}

MailerReader::ReadAttempt MailerReader::readOnce(LogOpening& opening, bool rebuildIndex) {
  switch (startReading(opening, rebuildIndex)) {
    case ReadStart::Skipped:
      return ReadAttempt::Skipped;
    case ReadStart::Unpositioned:
      return ReadAttempt::Read;
    case ReadStart::Positioned:
      break;
  }
  readLines(opening.readTo);
  return indexStale_ && !rebuildIndex ? ReadAttempt::IndexStale : ReadAttempt::Read;
}

MailerReader::ReadStart MailerReader::startReading(LogOpening& opening, bool rebuildIndex) {
  DebugLog& log = ctx_.reporter.log();
  state_.msd = &opening.decl.msd;
  state_.clock.reset(opening.decl.msd, opening.year);
  state_.lineNumber = 0;
  lines_.restart();
  sessions_.beginLog(opening.decl.taskNr);
  indexStale_ = false;
  datesRead_ = linesWithText_ = 0;
  wantedFor_ = WantedFor{};
  log.writeLog(4, lkEnter, "resetNewLogfile");
  reach_.unread = false;
  reach_.readFrom = 0;
  if (rebuildIndex) {
    // The index is built again from what this reading finds.
    if (!lines_.rebuildIndexFromStart()) return ReadStart::Unpositioned;
  } else {
    openIndexOnce(opening);
    bool skip = lines_.beforeEveryWindow(ctx_.firstWanted);
    if (!skip && readingBack_ && lines_.indexInUse()) {
      Date date;
      const int64_t start = readBackStart(date);
      skip = start < 0 || start >= opening.readTo;
    }
    if (skip) {
      leaveUnreadBefore(opening.readTo);
      log.writeLog(4, lkLeave, "resetted new mailer logfile");
      return ReadStart::Skipped;
    }
    if (lines_.indexInUse()) seekThroughIndex();
  }
  log.writeLog(4, lkLeave, "resetted new mailer logfile");
  return ReadStart::Positioned;
}

void MailerReader::readLines(int64_t readTo) {
  DebugLog& log = ctx_.reporter.log();
  std::string_view line;
  int64_t offset = 0;
  bool atReadPart = false;
  while (!indexStale_ && lines_.next(line, offset)) {
    if (offset >= readTo) {
      // What follows was read before: only the sessions begun here are
      // followed to their ends.
      if (!atReadPart) sessions_.creditNothingNew();
      atReadPart = true;
      if (!sessions_.openBeforeBoundary()) break;
    }
    state_.lineNumber = lines_.lineNumber();
    ++linesWithText_;
    const DateLine kind = processLine(line, offset);
    if (ctx_.observer) {
      ctx_.observer->lineRead(state_.lineNumber, line, kind, state_.clock.curDate);
    }
    // A log that has not told its date yet is not past anything; a
    // session begun in the wanted period is read to its end.
    if (ctx_.cfg.skipEnd && state_.clock.curDate.day != 0 &&
        state_.clock.curDate > ctx_.lastWanted && !sessions_.openUpTo(ctx_.lastWanted)) {
      log.writeLog(2, lkItem, "SkipEnd");
      lines_.readUpTo(lines_.file().position());
      break;
    }
  }
}

int64_t MailerReader::endOfLog(const LogMember& member) {
  // The mailer may be in the middle of a session as the newest log is
  // read: that session has no end yet, and is no fault of the log.
  LineFile& file = lines_.file();
  std::string_view last;
  if (member.newest && lines_.atEnd() && sessions_.inSession() && lines_.lastLineOffset() >= 0 &&
      file.seekLineFile(lines_.lastLineOffset(), 0) == 0 && file.nextLine(last)) {
    return sessions_.endOfLog(&last);
  }
  return sessions_.endOfLog();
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

// Inline, as the date rule in it: the line loop's own steps, once a line.
inline DateLine MailerReader::processLine(std::string_view line, int64_t offset) {
  // A line dated on a day the calendar does not have belongs to no day:
  // nothing of it is counted.
  const DateLine kind = dateRule(line, offset);
  if (kind == DateLine::Impossible || indexStale_) return kind;
  if (state_.msd->connectInEachLine) {
    // The session's own time is read from the line; a last-N window
    // decides on that time when the session is credited.
    if (markWanted() || lastNWindows_) sessions_.oneLineSession(line);
    return kind;
  }
  sessions_.handleLine(line);
  return kind;
}

inline DateLine MailerReader::dateRule(std::string_view line, int64_t offset) {
  // Most lines repeat the last date line's date: the date stays, and the
  // rule's context is not even set up for them.
  if (!state_.clock.knownDate(line, *state_.msd, state_.clockYear)) {
    return dateRuleInFull(line, offset);
  }
  ++datesRead_;
  if (lines_.dateSettled(state_.clock.curDate)) return DateLine::Read;
  return dateTaken(DateLine::Read, false, offset);
}

DateLine MailerReader::dateRuleInFull(std::string_view line, int64_t offset) {
  LogClock& clock = state_.clock;
  const Date before = clock.curDate;
  const DateLine kind = clock.applyDateRule(
      line, ClockContext{*state_.msd, state_.clockYear, lines_, ctx_.reporter.log(), trace()});
  if (kind == DateLine::Read) ++datesRead_;
  return dateTaken(kind, clock.curDate != before, offset);
}

bool MailerReader::markWantedAt(const Date& date, const TimeOfDay& time) {
  // Only a last-N window looks at the time and at the calls credited so
  // far; every other window, and the dates seen, go by the date alone.
  if (wantedFor_.date == date &&
      (!lastNWindows_ || (wantedFor_.credits == crediting_.credits() && wantedFor_.time == time))) {
    return wantedFor_.any;
  }
  return markWantedAnew(date, time);
}

bool MailerReader::markWantedAnew(const Date& date, const TimeOfDay& time) {
  if (wantedFor_.date == date) {
    wantedFor_.any = markLastNWanted(LogFamily::Mailer, ctx_.statistics, date, time);
  } else {
    int weekPos = 0;
    wantedFor_.any =
        norvek::markWanted(LogFamily::Mailer, ctx_.statistics, date, time, ctx_.settings, weekPos);
  }
  wantedFor_.date = date;
  wantedFor_.time = time;
  wantedFor_.credits = crediting_.credits();
  return wantedFor_.any;
}

}  // namespace norvek
