#include "support/line_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace norvek {

int LineFile::openLineFile(const std::string& name) {
  if (file_.isOpen()) file_.close();
  int rc = file_.open(name);
  if (rc == 0) startReading();
  return rc;
}

void LineFile::startReading() {
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
  bufferStart_ = 0;
  next_ = end_ = 0;
  readError_ = 0;
  dropCaches();
}

int LineFile::openLog(const std::string& name, InputFile::Source& source, std::string& problem) {
  if (file_.isOpen()) file_.close();
  int rc = file_.openLog(name, source, problem);
  if (rc == 0) startReading();
  return rc;
}

int LineFile::closeLineFile() {
  next_ = end_ = 0;
  bufferStart_ = 0;
  dropCaches();
  return file_.close();
}

int LineFile::fill(size_t want) {
  if (end_ - next_ >= want) return 0;
  // Keep the unread tail and read behind it. A file that is still being
  // written can grow between calls, so the end of the file is asked for
  // again each time rather than remembered.
  if (next_ > 0) {
    size_t tail = end_ - next_;
    std::memmove(buffer_.get(), buffer_.get() + next_, tail);
    bufferStart_ += static_cast<int64_t>(next_);
    next_ = 0;
    end_ = tail;
    dropCaches();
  }
  while (end_ < want) {
    size_t got = 0;
    if (int rc = file_.read(buffer_.get() + end_, kBufferSize - end_, got); rc != 0) return rc;
    if (got == 0) break;
    end_ += got;
    dropCaches();
  }
  return 0;
}

size_t LineFile::findNext(char c, Scan& scan) {
  const char* data = buffer_.get();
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

bool LineFile::nextLine(std::string_view& line) {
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
    if (buffer_[stop] == '\r' && stop + 1 < end_ && buffer_[stop + 1] == '\n') endLength = 2;
  }
  line = std::string_view(buffer_.get() + next_, std::min(length, kMaxLine));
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
  if (target >= bufferStart_ && target <= bufferStart_ + static_cast<int64_t>(end_)) {
    next_ = static_cast<size_t>(target - bufferStart_);
    return 0;
  }
  int rc = file_.seek(target, 0);
  if (rc != 0) return rc;
  bufferStart_ = target;
  next_ = end_ = 0;
  dropCaches();
  return 0;
}

}  // namespace norvek
