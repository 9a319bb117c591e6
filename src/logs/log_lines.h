// The line loop of one declared log, the same for the mailer and the
// request logs: opening the log and telling what keeps it from being read
// whole, the debug log's enter and leave lines, each line with its offset
// and number, the spinner, the trace of the lines, the warnings about
// lines with their cap, the index entries of the dates met, and closing
// with the index written back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "config/log_decl.h"
#include "logs/declared_log.h"
#include "logs/index_file.h"
#include "logs/log_clock.h"
#include "support/date.h"
#include "support/line_file.h"
#include "support/reporter.h"
#include "support/spinner.h"

namespace norvek {

// The words a family's messages use for its logs.
struct LogWords {
  const char* file;     // starts the warnings: "MailerLogFile"
  const char* reading;  // the debug log's enter line: "Reading MailerLog "
  const char* closing;  // the close warning: "MailerLogFile"
};
inline constexpr LogWords kMailerLogWords{"MailerLogFile", "Reading MailerLog ", "MailerLogFile"};
inline constexpr LogWords kRequestLogWords{"RequestLog", "Reading ReqLog ", "RequestLogFile"};

// A reader's date rule on one line, applied to `clock` with warnings kept
// quiet: what kind of line it is.
using LineDateOn = std::function<DateLine(std::string_view line, LogClock& clock)>;

// Where seeking through the index left the log.
enum class EntrySeek {
  AtStart,  // the index knows no entry for the date
  AtEntry,  // at the entry; its first line is checked for the entry's date
  // The entry's offset cannot be reached: told, and the log is read from
  // its start with the index as it is.
  FromStart,
  // The entry does not lead to its date's first line: the log is to be
  // read again from its start with the index built anew.
  Stale,
};

class LogLines : public LineWarnings {
 public:
  // Lines between two steps of the spinner.
  static constexpr int kSpinnerLines = 200;
  // Warnings about lines shown per log; the rest are counted in one line.
  static constexpr int kShownLineWarnings = 10;

  // With `pending`, the index waits there to go in place with the reports.
  LogLines(Reporter& rep, Spinner& spinner, const LogWords& words,
           PendingFiles* pending = nullptr);

  // Opens the log `name`; false, with the warning, when it cannot be read.
  // A file a pattern matched may be gone by now (`mayVanish`). An index
  // opened before the log (`keepIndex`) stays in use.
  bool open(const std::string& name, bool mayVanish = false, bool keepIndex = false);
  // Whether an index may send the reader into this log (not into a copy;
  // an index tied to the content serves a compressed log's copy).
  bool indexUsable(bool byContent = false) const { return opened_.indexUsable(byContent); }
  // Opens and loads the index the declaration names for the file
  // `logName`: INDEX=, or one named by the file's content in INDEXDIR=.
  // True when it is in use from here on.
  bool openIndex(const LogDecl& decl, const std::string& logName);
  const std::string& indexName() const { return indexName_; }
  // The index in use holds every date of the log and its last one lies
  // before `firstWanted`: the log need not be read, and is not (the debug
  // log says so; the index is left as it was).
  bool beforeEveryWindow(const Date& firstWanted);
  // Reading starts (again): line numbers and warnings count from 0.
  void restart();
  // The next line with text and the offset of its first byte; false at the
  // end of the log (a read error is told). Empty lines are counted only.
  // Inlined into the reader's loop with LineFile::nextLine: per line, a
  // call costs about as much as reading the line.
  [[gnu::always_inline]] bool next(std::string_view& line, int64_t& offset) {
    for (;;) {
      offset = file_.position();
      if (!file_.nextLine(line)) return stopped();
      ++lineNumber_;
      if (--spinLeft_ == 0) spin();
      if (!line.empty()) break;
    }
    lastLineOffset_ = offset;
    if (trace_) traceLine(line);
    return true;
  }
  // The last next() found the end of the log (no read error).
  bool atEnd() const { return atEnd_; }
  // Where the last line with text begins; -1 before the first.
  int64_t lastLineOffset() const { return lastLineOffset_; }
  // The log was read up to here: the index learns how far its entries go.
  void readUpTo(int64_t position) {
    if (indexInUse_) index_.readUpTo(position);
  }

  // The index takes the dates met from here on (its entries from 0.0.0).
  void useIndex();
  // Positions the log at `offset`, which the index gives for the date
  // `clock.curDate`. The entry must lead to the start of a line, the line
  // before it must be dated earlier (or carry no date: `dateOn` reads it on
  // a copy of the clock), and the first line read there must carry the
  // entry's date (entryFits). Lines without a year (`yearless`) put
  // December's last line before January 1st.
  EntrySeek seekToEntry(int64_t offset, LogClock& clock, bool yearless, const LineDateOn& dateOn);
  // The first line after seekToEntry, of `kind`, leaves the clock at
  // `date`: false when it shows the index stale. The line an entry points
  // at is the one that first gave its date, unless the day came by a
  // roll-over of the clock.
  bool entryFits(DateLine kind, const Date& date) {
    return !checkEntryDate_ || entryDateFits(kind, date);
  }
  // The index does not fit the log: the warning that it is built again.
  void tellIndexStale();
  // The index is built anew by a reading from the log's start; false, with
  // the error, when the log cannot be positioned there.
  bool rebuildIndexFromStart();
  // The index is built anew by this reading.
  void rebuildIndex();
  // The index is not used for this log after all, and left as it was.
  void dropIndex() { indexInUse_ = false; }
  bool indexInUse() const { return indexInUse_; }
  // The line at `offset` has `date`: the date's first line goes into the
  // index.
  // Inline, as every line calls it: the index takes one line a day.
  void dateAt(const Date& date, int64_t offset) {
    if (indexInUse_ && date != lastIndexed_) indexDate(date, offset);
  }
  // Whether a line of `date` would leave entryFits and dateAt nothing to
  // do: no entry to check, and the date indexed already.
  bool dateSettled(const Date& date) const {
    return !checkEntryDate_ && (!indexInUse_ || date == lastIndexed_);
  }

  void lineWarning(std::string_view text) override;
  // The warnings about lines that were not shown, in one line.
  void tellHiddenWarnings();
  // The leave line, closing, the index written back.
  void close();

  LineFile& file() { return file_; }
  IndexFile& index() { return index_; }
  const std::string& name() const { return name_; }
  int64_t lineNumber() const { return lineNumber_; }
  // Lines read of this log, over every restart.
  int64_t linesSeen() const { return seenBefore_ + lineNumber_; }
  // The debug log takes level 4.
  bool trace() const { return trace_; }

 private:
  // The rare turns of next(), out of line: the end of the log or a read
  // error (told), the spinner's step, the trace.
  bool stopped();
  void spin();
  void traceLine(std::string_view line);

  bool entryDateFits(DateLine kind, const Date& date);
  void indexDate(const Date& date, int64_t offset);
  Reporter& rep_;
  Spinner& spinner_;
  LogWords words_;
  LineFile file_;
  DeclaredLog opened_;
  IndexFile index_;
  bool indexInUse_ = false;
  Date lastIndexed_;
  // After a seek through the index, the date its entry promised.
  bool checkEntryDate_ = false;
  Date entryDate_;
  std::string indexName_;
  std::string name_;
  bool atEnd_ = false;
  int64_t lastLineOffset_ = -1;
  bool trace_ = false;
  int64_t lineNumber_ = 0;
  int64_t seenBefore_ = 0;  // lines read of this log before the last restart
  int64_t warnings_ = 0;
  // Lines until the spinner's next step, over all logs: it turns at an even pace.
  int spinLeft_ = kSpinnerLines;
  std::string text_;
};

}  // namespace norvek
