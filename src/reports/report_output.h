// Where a report's lines go: the statistic's output file, the standard
// output for a statistic without a file name, or (in tests) a list.
#pragma once

#include <string>
#include <string_view>

#include "config/graphic_chars.h"
#include "platform/file.h"

namespace norvek {

class LineSink {
 public:
  virtual ~LineSink() = default;
  // One report line; an empty text is an empty line.
  virtual void reportLine(std::string_view text) = 0;
};

// The output file of the statistic being built. A write that fails ends
// the run as a disk write error: a report cut short must never look like a
// finished one.
class ReportFile : public LineSink {
 public:
  // Creates the file empty; an older report of that name is truncated,
  // never appended to. It is not unlinked first: a report name may be a
  // device such as /dev/null, which a run as root must not remove. An
  // empty name means the standard output. 0, or the system's error code.
  int open(const std::string& name);
  bool isOpen() const { return file_.isOpen(); }
  // From here on the lines are written in UTF-8: code page 437 converted,
  // the slot bytes of `chars` as the characters they stand for.
  void convertToUtf8(const GraphicChars& chars) { utf8Chars_ = &chars; }
  void reportLine(std::string_view text) override;
  // Flushes and closes; a failure is the disk write error too.
  void close();

 private:
  OutputFile file_;
  const GraphicChars* utf8Chars_ = nullptr;
  std::string converted_;
};

}  // namespace norvek
