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

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file.h"
#include "support/line_ends.h"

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

  // `bufferSize` is for tests that make every line meet a refill; it is
  // raised to what one window needs.
  explicit LineFile(FileSystem& files = systemFiles(), size_t bufferSize = kBufferSize)
      : file_(files), bufferSize_(std::max(bufferSize, kWindow + 1)) {}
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
  //
  // Nearly every line of a log ends well inside the bytes at hand, a window
  // or more before their end, where no refill, cut or look beyond the data
  // can come into it. Such a line is found here, through the line end mask
  // of its block, inlined into the loop that reads the log (the compiler
  // would rather call it); every other case goes the general way.
  [[gnu::always_inline]] bool nextLine(std::string_view& line) {
    const size_t next = next_;
    if (end_ - next <= kWindow) return nextLineSlow(line);
    size_t base = maskBase_;
    uint64_t ends = ends_;
    while (ends == 0) {
      base += kLineEndBlock;
      // Only whole blocks inside the window: a line end found in one needs
      // no check against it. (A line that ends in the block across the
      // window's edge is rare enough to go the general way.)
      if (base + kLineEndBlock - next > kWindow) return nextLineSlow(line);
      ends = endsInBlock(base);
    }
    const size_t stop = base + static_cast<unsigned>(std::countr_zero(ends));
    line = std::string_view(data_ + next, std::min(stop - next, kMaxLine));
    continues_ = false;
    maskBase_ = base;
    ends_ = ends & (ends - 1);
    next_ = stop + 1;
    // A CR LF pair is one line end. The byte after a line end found here
    // is at hand: the window ends before the data does.
    if (data_[stop] == '\r' && data_[stop + 1] == '\n') passLf();
    return true;
  }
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
  bool nextLineSlow(std::string_view& line);
  bool readLine(std::string_view& line);
  // The mask of the block of next_, without the bytes before it: after
  // every move of next_ but nextLine's own, and after every change of the
  // data. The mask is not needed (nor made) when next_ lies less than a
  // window before the end.
  void placeMask();
  // next_ stands on the LF of a CR LF pair: it goes past it.
  void passLf();
  uint64_t endsInBlock(size_t base) const {
    return base + kLineEndBlock <= firstCr_ ? lineEndMask<false>(data_ + base)
                                            : endsInBlockWithCr(base);
  }
  // Out of line: it keeps nextLine small enough to be inlined where the
  // logs are read.
  uint64_t endsInBlockWithCr(size_t base) const;
  void startReading();
  // No bytes at hand (a file that failed to open must not show the last one's).
  void forgetData();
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
  // The data from `from` on is new: it is looked through for a CR.
  void dataChanged(size_t from);

  InputFile file_;
  size_t bufferSize_;
  bool continues_ = false;
  int readError_ = 0;
  // Left uninitialised: a small file touches only the pages it fills.
  std::unique_ptr<char[]> buffer_;
  // buffer_ on a block boundary. A block is looked at only when the data
  // holds it whole: a window of data lies beyond the next line's start.
  char* data_ = nullptr;
  int64_t bufferStart_ = 0;  // file offset of data_[0]
  size_t next_ = 0;          // buffer index of the next line
  size_t end_ = 0;           // bytes of data_ that hold file data
  Scan nextCr_;
  Scan nextLf_;
  // The line ends at or after next_ in the block at maskBase_, which
  // holds next_ or ends right before it (then ends_ is 0).
  size_t maskBase_ = 0;
  uint64_t ends_ = 0;
  // Buffer index of the first CR in the data, or kNoCr: the blocks before
  // it need only their LF bytes looked for.
  static constexpr size_t kNoCr = static_cast<size_t>(-1);
  size_t firstCr_ = kNoCr;
};

}  // namespace norvek
