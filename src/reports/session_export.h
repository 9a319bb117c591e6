// The sessions export (-SESSIONS:<file>): every session credited in the
// run, one per line, as CSV with a header row or, for a name ending in
// ".jsonl", as one JSON object per line. Written like a report: whole,
// through a temporary file that replaces the old export only after a good
// run.
#pragma once

#include <memory>
#include <string>

#include "logs/session_sink.h"
#include "platform/file.h"
#include "reports/report_output.h"

namespace norvek {

class SessionExport : public SessionSink {
 public:
  // Whether `name` asks for JSON lines.
  static bool jsonLines(std::string_view name);

  // 0, or the system's error code.
  int open(FileSystem& files, const std::string& name);
  void sessionCredited(const SessionRecord& session, const Date& date,
                       const TimeOfDay& time) override;
  // Finishes the file; it goes in place with the reports through `pending`.
  void close(PendingFiles& pending);

  // The CSV header row and one session's CSV row or JSON object, without
  // a line end.
  static std::string csvHeader();
  static std::string csvRow(const SessionRecord& session, const Date& date, const TimeOfDay& time);
  static std::string jsonLine(const SessionRecord& session, const Date& date,
                              const TimeOfDay& time);

 private:
  void write(std::string_view line);

  ReportFile file_;
  bool json_ = false;
};

}  // namespace norvek
