// The text line file every text input is read through: configuration and
// include files, MSD files, mailer and request logs.
//
// Each line is looked for in a window of 1024 bytes starting at the line's
// first byte, and is handed out cut to 255 characters. A line that has no
// end within its window comes out in pieces of one window each (the first
// 255 characters of each). The position after a line is the first byte of
// the next one; index files store such positions, so they must not drift.
//
// The file is read through one large buffer; a line is a view into it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file.h"

namespace norvek {

class LineFile {
 public:
  static constexpr size_t kMaxLine = 255;
  static constexpr size_t kWindow = 1024;
#ifdef NORVEK_SMALL_LINE_BUFFER
  static constexpr size_t kBufferSize = 4 * 1024;  // fuzz builds: inputs are small
#else
  static constexpr size_t kBufferSize = 256 * 1024;
#endif

  explicit LineFile(FileSystem& files = systemFiles()) : file_(files) {}
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  // 0, or the system's error code (as every call here that can fail).
  // Other processes may go on reading and writing the file.
  int openLineFile(const std::string& name);
  // A log, which may be a pipe or compressed: InputFile::openLog. Such a
  // log is read from a copy, so it seeks like a file; but an index cannot
  // serve it, as its bytes are not the log file's.
  int openLog(const std::string& name, InputFile::Source& source, std::string& problem);
  // True with the next line; false at the end of the file or when a read
  // failed (readError() tells which), the line empty. The view stays valid
  // until the next call on this object.
  bool nextLine(std::string_view& line);
  // The system's error code of the read that stopped nextLine, or 0 (the
  // end of the file, or no read failed).
  int readError() const { return readError_; }
  // Whether the last line read had no end within its window, so that the
  // next nextLine gives its next piece: a reader skipping a comment skips
  // its pieces too, whatever its length.
  bool lineContinues() const { return continues_; }
  // Origin 0: from the start; 1: from the current position; 2: the file
  // size minus the offset.
  int seekLineFile(int64_t offset, int origin);
  int closeLineFile();

  bool isOpen() const { return file_.isOpen(); }
  // Who the open file is (device and inode).
  FileKey key() const { return file_.key(); }
  // File offset of the first byte of the next line.
  int64_t position() const { return bufferStart_ + static_cast<int64_t>(next_); }

 private:
  void startReading();
  // Makes at least `want` bytes available from next_ unless the file ends
  // first. Returns 0 or the system's error code.
  int fill(size_t want);

  static constexpr size_t kUnknown = static_cast<size_t>(-1);

  // Where a scan for one byte value started (`from`) and the first such
  // byte it found (`at`, or end_ if none is buffered). Every index in
  // [from, at] has the same answer, so a seek that lands there keeps it.
  struct Scan {
    size_t from = 0;
    size_t at = kUnknown;
  };

  // Buffer index of the first `c` at or after next_, or end_ if none is
  // buffered. Remembers the answer until the data moves.
  size_t findNext(char c, Scan& scan);
  void dropCaches() { nextCr_.at = nextLf_.at = kUnknown; }

  InputFile file_;
  bool continues_ = false;
  int readError_ = 0;
  // Left uninitialised: a small file touches only the pages it fills.
  std::unique_ptr<char[]> buffer_;
  int64_t bufferStart_ = 0;  // file offset of buffer_[0]
  size_t next_ = 0;          // buffer index of the next line
  size_t end_ = 0;           // bytes of buffer_ that hold file data
  Scan nextCr_;
  Scan nextLf_;
};

}  // namespace norvek
