// The line loop of one declared log, the same for the mailer and the
// request logs: opening the log and telling what keeps it from being read
// whole, the debug log's enter and leave lines, each line with its offset
// and number, the spinner, the trace of the lines, the warnings about
// lines with their cap, the index entries of the dates met, and closing
// with the index written back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

class LogLines : public LineWarnings {
 public:
  // Warnings about lines shown per log; the rest are counted in one line.
  static constexpr int kShownLineWarnings = 10;

  // With `pending`, the index waits there to go in place with the reports.
  LogLines(Reporter& rep, Spinner& spinner, const LogWords& words,
           PendingFiles* pending = nullptr);

  // Opens the log `name`; false, with the warning, when it cannot be read.
  bool open(const std::string& name);
  // Whether an index may send the reader into this log (not into a copy).
  bool indexUsable() const { return opened_.indexUsable(); }
  // Reading starts (again): line numbers and warnings count from 0.
  void restart();
  // The next line with text and the offset of its first byte; false at the
  // end of the log (a read error is told). Empty lines are counted only.
  bool next(std::string_view& line, int64_t& offset);

  // The index takes the dates met from here on (its entries from 0.0.0).
  void useIndex();
  // The index is built anew by this reading.
  void rebuildIndex();
  bool indexInUse() const { return indexInUse_; }
  // The line at `offset` has `date`: the date's first line goes into the
  // index.
  void dateAt(const Date& date, int64_t offset);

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
  int64_t linesSeen() const { return linesSeen_; }
  // The debug log takes level 4.
  bool trace() const { return trace_; }

 private:
  Reporter& rep_;
  Spinner& spinner_;
  LogWords words_;
  LineFile file_;
  DeclaredLog opened_;
  IndexFile index_;
  bool indexInUse_ = false;
  Date lastIndexed_;
  std::string name_;
  bool trace_ = false;
  int64_t lineNumber_ = 0;
  int64_t linesSeen_ = 0;
  int64_t warnings_ = 0;
  int64_t spinCount_ = 0;  // over all logs: the spinner turns at an even pace
  std::string text_;
};

}  // namespace norvek
