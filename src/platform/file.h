// Byte files as the program uses them: logs opened read-only and shared
// with the programs that write them, output files created or appended.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace norvek {

// A file opened for reading. Other processes may go on writing it.
class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&& other) noexcept;

  // 0, or the negated system error code.
  int open(const std::string& name);
  // A log: like open(), but a log that cannot seek (a pipe, a FIFO) or
  // that is compressed (a name ending in ".gz") is first copied, expanded,
  // into an unlinked temporary file, which is then read like the log
  // itself. 0, or the negated system error code; `source` tells which
  // kind of log it was and `problem` holds a text when the copy is short
  // (a cut or damaged compressed file: what could be read is kept).
  enum class Source { Plain, Spooled, Compressed, NotCompressed };
  int openLog(const std::string& name, Source& source, std::string& problem);
  int close();
  bool isOpen() const { return fd_ >= 0; }
  // Bytes read (0 at the end), or the negated system error code.
  int64_t read(void* buffer, int64_t size);
  // Origin 0: from the start, 1: from the current position, 2: size minus
  // offset. 0, or the negated system error code.
  int seek(int64_t offset, int origin);
  int64_t position() const;
  int64_t size() const;

 private:
  int fd_ = -1;
};

// A file written from the start or appended to.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // 0, or the system error code (positive), as the messages show it.
  int create(const std::string& name);
  int append(const std::string& name);
  // Standard output as the target (a report without a file name).
  void useStdout();
  bool isOpen() const { return fd_ >= 0; }
  // For writes that must not allocate (a fault handler); flush first.
  int descriptor() const { return fd_; }
  // Buffered; false once a write failed.
  bool write(std::string_view bytes);
  bool writeLine(std::string_view line);
  bool flush();
  // Flushes and closes; false when the last bytes could not be written.
  bool close();

 private:
  int fd_ = -1;
  bool ownsFd_ = false;
  bool failed_ = false;
  std::string buffer_;
};

bool fileExists(const std::string& name);
// True when both names lead to one existing file.
bool sameFile(const std::string& a, const std::string& b);
// 0, or the system error code.
int deleteFile(const std::string& name);

}  // namespace norvek
