// Opening a declared log, the same way for every reader: a pipe, a FIFO or
// a .gz log is copied aside first (LineFile::openLog), and whatever keeps
// the log from being read whole is told.
#pragma once

#include <string>
#include <string_view>

#include "support/line_file.h"
#include "support/reporter.h"

namespace norvek {

class DeclaredLog {
 public:
  // `kind` starts the warnings: "MailerLogFile", "RequestLog".
  DeclaredLog(Reporter& rep, std::string_view kind) : rep_(rep), kind_(kind) {}

  // Opens `name` in `file`. False when it cannot be opened: the warning
  // names the system's reason, and the run's exit status becomes 1, since
  // statistics without this log's lines are not a success.
  // A file that a pattern matched may be gone by now (a rotation while the
  // run goes on): `mayVanish` makes that a warning only.
  bool open(LineFile& file, const std::string& name, bool mayVanish = false);
  // Warns when a compressed log is none, or is cut short or damaged. Its
  // reports lack lines, so the exit status becomes 1 as for a missing log.
  void tellProblems() const;
  // A read error part-way (`rc`, the system's code): what was read
  // counts, the rest is missing.
  void tellReadError(int rc) const;
  // Whether an index can send the reader into this log. A copy's offsets
  // are not those of the log file: the index is left alone (and traced).
  // An index tied to the content (`byContent`) holds the offsets of what a
  // compressed log expands to, which its copy has: it serves such a log.
  bool indexUsable(bool byContent = false) const;

 private:
  Reporter& rep_;
  std::string kind_;
  std::string name_;
  InputFile::Source source_ = InputFile::Source::Plain;
  std::string problem_;
};

}  // namespace norvek
