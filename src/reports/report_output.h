// Where a report's lines go: the statistic's output file, the standard
// output for a statistic without a file name, or (in tests) a list.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/graphic_chars.h"
#include "platform/file.h"
#include "support/pending_files.h"

namespace norvek {

class Reporter;

class LineSink {
 public:
  virtual ~LineSink() = default;
  // One report line; an empty text is an empty line.
  virtual void reportLine(std::string_view text) = 0;
};

// The output file of the statistic being built, written whole or not at
// all. A write that fails ends the run as a disk write error naming the
// file and the reason: a report cut short must never look like a
// finished one.
class ReportFile : public LineSink {
 public:
  // Prepares the report; an empty name means the standard output. A name
  // such as /dev/null is written directly and is never removed. 0, or the
  // system's error code.
  int open(FileSystem& files, const std::string& name);
  bool isOpen() const;
  // From here on the lines are written in UTF-8: code page 437 converted,
  // the slot bytes of `chars` as the characters they stand for.
  void convertToUtf8(const GraphicChars& chars) { utf8Chars_ = &chars; }
  void reportLine(std::string_view text) override;
  // Finishes the report; it goes in place with the other reports of the
  // run through `pending`, or at once without it.
  void close(PendingFiles* pending = nullptr);

 private:
  [[noreturn]] void writeFailed(int error, const void* address);

  std::unique_ptr<WholeFile> file_;
  OutputFile stdout_;
  const GraphicChars* utf8Chars_ = nullptr;
  std::string converted_;
};

}  // namespace norvek
