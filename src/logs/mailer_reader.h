// The mailer log reader: goes through the declared mailer logs in order,
// keeps the date and time of the log position, hands the wanted lines to
// session handling and, after the last log, closes the statistics.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.h"
#include "logs/crediting.h"
#include "logs/log_clock.h"
#include "logs/log_lines.h"
#include "logs/log_read_context.h"
#include "logs/mailer_session.h"
#include "logs/read_observer.h"
#include "support/reporter.h"
#include "support/run_settings.h"
#include "support/spinner.h"

namespace norvek {

// What reading the mailer logs takes from the run beyond what every log
// reader takes: the logs, and the tables that crediting a session reads.
struct MailerReadContext : LogReadContext {
  MailerReadContext(Config& config, Reporter& rep, Spinner& spin, Date first, Date last)
      : LogReadContext(config, rep, spin, first, last), mailerLogs(config.mailerLogs),
        linkGroups(config.linkGroups), aliases(config.aliases),
        graphicChars(config.graphicChars) {}

  const LogDeclList& mailerLogs;
  const LinkGroups& linkGroups;
  const Aliases& aliases;
  const GraphicChars& graphicChars;
  // Takes every credited session as well, when set.
  SessionSink* sessionSink = nullptr;
  // Sees every line and every session that lost its end, when set.
  ReadObserver* observer = nullptr;
};

// Reads every declared mailer log, credits the sessions, runs the closing
// step and adds the lines read to `linesRead`. Returns `dayCount`, the days
// from the first to the last date the all windows saw.
int readMailerLogs(MailerReadContext& ctx);

class MailerReader : private SessionWindows {
 public:
  explicit MailerReader(MailerReadContext& ctx);

  // One log declaration, from opening to writing its index back.
  void readLog(const LogDecl& decl, bool lastLog);
  // One file of a declaration.
  void readLog(const LogDecl& decl, const LogMember& member, bool lastLog);
  // All logs, then the closing step; returns dayCount.
  int readAll();

  const MailerSessions& sessions() const { return sessions_; }
  const LogClock& clock() const { return state_.clock; }

 private:
  // How far a file of a log has been read, for a run that reads back in
  // steps: the lines from `readFrom` on are read; `unread` when lines
  // before it are not, and `latestUnread` the latest date they carry (the
  // index tells).
  struct FileReach {
    bool unread = true;
    int64_t readFrom = INT64_MAX;
    Date latestUnread;
  };

  // A last-N statistic beside windows of known dates only: the logs are
  // read from the first of those dates, then back in steps from the newest
  // days not read yet until no session before them can come among the
  // last N. Every report comes out as from reading the whole logs.
  bool readsBackInSteps() const;
  // Every file of every log with lines unread; in a step back, only the
  // lines from the wanted date up to where the file's reading began.
  void readPass(const std::vector<std::vector<LogMember>>& members,
                std::vector<std::vector<FileReach>>& reach);
  // No unread session, all dated up to `latest`, can come among the last
  // N of any last-N statistic.
  bool lastNCertain(const Date& latest) const;
  // Stepping back: where the lines dated from the wanted date on begin
  // (the least offset of their index entries, and that entry's date); -1
  // when the index knows none.
  int64_t readBackStart(Date& date);
  // The file is left with lines before `offset` unread: notes the latest
  // date the index gives them.
  void leaveUnreadBefore(int64_t offset);
  // One file of a log as it is being read: what its declaration asks of
  // the index, and the year its first lines get.
  struct LogOpening {
    LogOpening(const LogDecl& d, const std::string& n, int64_t to)
        : decl(d), name(n), readTo(to), byContent(!d.indexDir.empty()),
          wantIndex(!d.indexFileName.empty() || byContent), year(d.createYear) {}
    const LogDecl& decl;
    const std::string& name;
    // Stepping back, where an earlier reading of the file began.
    int64_t readTo;
    bool byContent;
    bool wantIndex;
    int year;
    bool indexOpened = false;
  };
  enum class ReadStart { Skipped, Positioned, Unpositioned };
  enum class ReadAttempt { Skipped, Read, IndexStale };

  // Opens the declared index the first time a reading needs it.
  void openIndexOnce(LogOpening& opening);
  // Reads the file once, and once more from its start with the index
  // built again when the index turns out not to fit it; false when no
  // window reaches the file and nothing was read.
  bool readRebuildingStaleIndex(LogOpening& opening);
  // One reading of the file, from positioning it to its last line.
  ReadAttempt readOnce(LogOpening& opening, bool rebuildIndex);
  // Resets the log's state and positions the file: at its start when the
  // index is rebuilt, else where the index leads. Unpositioned when the
  // file cannot be read from its start again.
  ReadStart startReading(LogOpening& opening, bool rebuildIndex);
  // The line loop, up to the end, SKIPEND, a stale index or, stepping
  // back, the sessions still open at `readTo`.
  void readLines(int64_t readTo);
  bool markWantedAt(const Date& date, const TimeOfDay& time) override;
  // The window tests run again, for a position the last run does not
  // answer for.
  [[gnu::noinline]] bool markWantedAnew(const Date& date, const TimeOfDay& time);
  bool windowsMayChange() const override { return lastNWindows_; }
  // Positions the log through its index; false when the log must be read
  // from its start.
  bool seekThroughIndex();
  // The year of the log's first lines: declared, or found (CREATE=FILE).
  int createYear(const LogDecl& decl);
  // The log's sessions still open are dropped; returns how many of them
  // lost their end (not counting one still running in the newest log).
  int64_t endOfLog(const LogMember& member);
  // What the date rule made of the line comes back.
  DateLine processLine(std::string_view line, int64_t offset);
  DateLine dateRule(std::string_view line, int64_t offset);
  // The date rule on a line the shortcut does not take.
  [[gnu::noinline]] DateLine dateRuleInFull(std::string_view line, int64_t offset);
  // After the date rule: the line's date checked against the index entry
  // that led here and put into the index; `moved`: the line changed the
  // date.
  [[gnu::noinline]] DateLine dateTaken(DateLine kind, bool moved, int64_t offset) {
    if (!lines_.entryFits(kind, state_.clock.curDate)) {
      indexStale_ = true;
      return kind;
    }
    if (moved) sessions_.dateMoved();
    lines_.dateAt(state_.clock.curDate, offset);
    return kind;
  }
  // Sets each statistic's wanted flag for the current position; true when
  // any statistic wants it.
  bool markWanted() { return markWantedAt(state_.clock.curDate, state_.clock.curtime); }
  bool trace() const { return state_.trace; }
  // The warnings at the end of a log: lines not shown, sessions dropped,
  // no date ever read.
  void logSummary(const LogDecl& decl, int64_t dropped);

  MailerReadContext& ctx_;
  LogLines lines_;
  Crediting crediting_;
  MailerLogState state_;
  MailerSessions sessions_;
  // The index turned out not to fit the log.
  bool indexStale_ = false;
  bool lastNWindows_ = false;
  // The file being read and how far it was read before; in a step back
  // the reading ends where an earlier one began.
  FileReach reach_;
  bool readingBack_ = false;
  // Per log: lines whose date was read, lines with text.
  int64_t datesRead_ = 0;
  int64_t linesWithText_ = 0;
  // The window tests depend only on the position's date and, for last-N
  // windows, on its time and the sessions credited; most lines change
  // none. No line has the date of a new log's first test.
  struct WantedFor {
    Date date{-1, -1, -1};
    TimeOfDay time;
    int64_t credits = -1;
    bool any = false;
  } wantedFor_;
};

}  // namespace norvek
