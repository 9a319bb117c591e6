#include "support/line_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace norvek {

int LineFile::openLineFile(const std::string& name) {
  if (file_.isOpen()) file_.close();
  forgetData();
  int rc = file_.open(name);
  if (rc == 0) startReading();
  return rc;
}

void LineFile::startReading() {
  if (!buffer_) {
    // Room for a block's worth of alignment.
    buffer_ = std::make_unique_for_overwrite<char[]>(bufferSize_ + kLineEndBlock);
    const auto at = reinterpret_cast<uintptr_t>(buffer_.get());
    data_ = buffer_.get() + ((kLineEndBlock - at % kLineEndBlock) % kLineEndBlock);
  }
  readError_ = 0;
}

int LineFile::openLog(const std::string& name, InputFile::Source& source, std::string& problem) {
  if (file_.isOpen()) file_.close();
  forgetData();
  int rc = file_.openLog(name, source, problem);
  if (rc == 0) startReading();
  return rc;
}

int LineFile::closeLineFile() {
  forgetData();
  return file_.close();
}

void LineFile::forgetData() {
  next_ = end_ = 0;
  firstCr_ = kNoCr;
  bufferStart_ = 0;
  dropCaches();
}

int LineFile::fill(size_t want) {
  if (end_ - next_ >= want) return 0;
  // Keep the unread tail and read behind it. A file that is still being
  // written can grow between calls, so the end of the file is asked for
  // again each time rather than remembered.
  if (next_ > 0) {
    size_t tail = end_ - next_;
    std::memmove(data_, data_ + next_, tail);
    bufferStart_ += static_cast<int64_t>(next_);
    next_ = 0;
    end_ = tail;
    firstCr_ = kNoCr;
    dataChanged(0);
  }
  while (end_ < want) {
    size_t got = 0;
    if (int rc = file_.read(data_ + end_, bufferSize_ - end_, got); rc != 0) return rc;
    if (got == 0) break;
    end_ += got;
    dataChanged(end_ - got);
  }
  return 0;
}

void LineFile::dataChanged(size_t from) {
  if (firstCr_ == kNoCr) {
    const void* cr = std::memchr(data_ + from, '\r', end_ - from);
    if (cr) firstCr_ = static_cast<size_t>(static_cast<const char*>(cr) - data_);
  }
  dropCaches();
}

uint64_t LineFile::endsInBlockWithCr(size_t base) const {
  return lineEndMask<true>(data_ + base);
}

size_t LineFile::findNext(char c, Scan& scan) {
  // The CR the data was looked through for when it came need not be
  // looked for again.
  if (c == '\r' && firstCr_ == kNoCr) return end_;
  const char* data = data_;
  if (scan.at != kUnknown && next_ <= scan.at) {
    if (next_ >= scan.from) return scan.at;
    // A seek back: only the bytes before the earlier scan need a look.
    const void* hit = std::memchr(data + next_, c, scan.from - next_);
    if (hit) scan.at = static_cast<size_t>(static_cast<const char*>(hit) - data);
    scan.from = next_;
    return scan.at;
  }
  const void* hit = std::memchr(data + next_, c, end_ - next_);
  scan.from = next_;
  scan.at = hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : end_;
  return scan.at;
}

bool LineFile::nextLineSlow(std::string_view& line) {
  const bool got = readLine(line);
  placeMask();
  return got;
}

void LineFile::placeMask() {
  if (end_ - next_ <= kWindow) return;
  maskBase_ = next_ & ~size_t{kLineEndBlock - 1};
  ends_ = endsInBlock(maskBase_) & (~uint64_t{0} << (next_ - maskBase_));
}

void LineFile::passLf() {
  ++next_;
  if (ends_ != 0) {
    ends_ &= ends_ - 1;
  } else {
    // The CR closed its block, the LF opens the next one.
    placeMask();
  }
}

bool LineFile::readLine(std::string_view& line) {
  line = {};
  continues_ = false;
  if (!file_.isOpen()) {
    readError_ = EBADF;
    return false;
  }
  // One byte beyond the window tells whether a CR at its last byte is the
  // first half of a CR LF pair.
  if (int rc = fill(kWindow + 1); rc != 0) {
    readError_ = rc;
    return false;
  }
  readError_ = 0;
  if (next_ == end_) return false;

  size_t window = std::min(kWindow, end_ - next_);
  size_t limit = next_ + window;
  // The line ends at the first CR or LF, whichever comes first.
  size_t stop = std::min({findNext('\r', nextCr_), findNext('\n', nextLf_), limit});
  size_t length = stop - next_;
  size_t endLength = 0;
  if (stop < limit) {
    endLength = 1;
    if (data_[stop] == '\r' && stop + 1 < end_ && data_[stop + 1] == '\n') endLength = 2;
  }
  line = std::string_view(data_ + next_, std::min(length, kMaxLine));
  next_ = stop + endLength;
  continues_ = stop == limit && next_ < end_;
  return true;
}

int LineFile::seekLineFile(int64_t offset, int origin) {
  if (!file_.isOpen()) return EBADF;
  int64_t target;
  switch (origin) {
    case 0: target = offset; break;
    case 1: target = position() + offset; break;
    case 2: {
      int64_t size = 0;
      if (int rc = file_.size(size); rc != 0) return rc;
      target = size - offset;
      break;
    }
    default: return EINVAL;
  }
  if (target < 0) return EINVAL;
  // A seek within the bytes at hand costs no system call; the index reader
  // often lands a little ahead of where the reader stands, and the session
  // reader jumps back to lines it passed over. The CR / LF scans stay, as
  // findNext knows which part of them still holds.
  readError_ = 0;
  if (target >= bufferStart_ && target <= bufferStart_ + static_cast<int64_t>(end_)) {
    next_ = static_cast<size_t>(target - bufferStart_);
    placeMask();
    return 0;
  }
  int rc = file_.seek(target, 0);
  if (rc != 0) return rc;
  forgetData();
  bufferStart_ = target;
  return 0;
}

}  // namespace norvek
