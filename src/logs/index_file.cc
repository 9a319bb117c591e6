#include "logs/index_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
#include <memory>

#include "support/dates.h"
#include "support/debug_log.h"
#include "support/reporter.h"
#include "support/text.h"

namespace norvek {

namespace {

// Reads until `size` bytes arrived or the file ends; `got` is the count.
int readFully(InputFile& file, void* buffer, size_t size, size_t& got) {
  auto* bytes = static_cast<char*>(buffer);
  got = 0;
  while (got < size) {
    size_t n = 0;
    if (int rc = file.read(bytes + got, size - got, n); rc != 0) return rc;
    if (n == 0) break;
    got += n;
  }
  return 0;
}

// Whether all `size` bytes were there to read.
bool readExactly(InputFile& file, void* buffer, size_t size) {
  size_t got = 0;
  return readFully(file, buffer, size, got) == 0 && got == size;
}

void putU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t getU32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// An entry of either version: 4-byte offsets in version 3, 8-byte ones now.
IndexEntry decodeRecord(const unsigned char* p, int recordSize) {
  Date date{p[0], p[1], p[2] | p[3] << 8};
  int64_t offset = recordSize == IndexFile::kOldRecordSize
                       ? static_cast<int32_t>(getU32(p + 4))
                       : static_cast<int64_t>(static_cast<uint64_t>(getU32(p + 4)) |
                                              static_cast<uint64_t>(getU32(p + 8)) << 32);
  return IndexEntry{date, offset};
}

void encodeRecord(const IndexEntry& e, std::string& out) {
  const auto offset = static_cast<uint64_t>(e.offset);
  IndexRecord r{static_cast<uint8_t>(e.date.day), static_cast<uint8_t>(e.date.month),
                static_cast<uint16_t>(e.date.year), static_cast<uint32_t>(offset & 0xFFFFFFFF),
                static_cast<uint32_t>(offset >> 32)};
  out.push_back(static_cast<char>(r.day));
  out.push_back(static_cast<char>(r.month));
  out.push_back(static_cast<char>(r.year & 0xFF));
  out.push_back(static_cast<char>(r.year >> 8));
  putU32(out, r.offsetLow);
  putU32(out, r.offsetHigh);
}

bool fitsRecord(const Date& d) {
  return d.day >= 0 && d.day <= 0xFF && d.month >= 0 && d.month <= 0xFF && d.year >= 0 &&
         d.year <= 0xFFFF;
}

// This program writes one entry per date: never more entries with real
// dates than their range has days, and a few without a real date (the
// lines before a log's first date). A date given twice is loaded once with
// its smallest offset, so a few of those are borne; a file with far more
// entries is not one of its indexes, however it begins: reading and
// rewriting it on every run would only cost time and memory. `sorted` is
// in date order.
bool plausibleEntryCount(const std::vector<IndexEntry>& sorted) {
  constexpr size_t kMaxUndated = 16;
  size_t undated = 0, dated = 0;
  int first = 0, last = 0;
  for (const IndexEntry& e : sorted) {
    const int n = dayNumber(e.date);
    if (n == 0 && !validDate(e.date.day, e.date.month, e.date.year)) {
      ++undated;
      continue;
    }
    if (dated++ == 0) first = n;
    last = n;
  }
  const size_t days = dated == 0 ? 0 : size_t(last - first) + 1;
  return undated <= kMaxUndated && dated <= 2 * days + kMaxUndated;
}

uint32_t sumOf(const std::string& bytes, size_t count) {
  uint32_t sum = 0;
  for (size_t i = 0; i < count && i < bytes.size(); ++i) sum += static_cast<unsigned char>(bytes[i]);
  return sum;
}

}  // namespace

IndexFile::IndexFile(Reporter& reporter, PendingFiles* pending)
    : reporter_(reporter), pending_(pending), file_(reporter.platform().files()) {}

bool IndexFile::open(const std::string& indexName, const std::string& logName, IndexTie tie) {
  indexName_ = indexName;
  logName_ = logName;
  upperLogName_ = cutToMaxText(upperCase(logName));
  entries_.clear();
  oldEntryBytes_.clear();
  header_.clear();
  inUse_ = false;
  file_.close();

  // An INDEX= that names the log itself would have the log overwritten as a
  // broken index: the mailer's log is worth more than any index.
  if (sameFile(indexName_, logName_)) {
    reporter_.showWarning("Index file '" + indexName_ + "' is the log file itself. Ignoring.");
    return false;
  }
  // A FIFO would keep the open waiting for a writer that never comes.
  int rc = refuseSpecialOutput(indexName_);
  if (rc == 0) rc = file_.open(indexName_);
  if (rc != 0) {
    if (rc == ENOENT) return create();
    // A folder, a device or a file that may not be read is no index.
    reporter_.showWarning("Cannot access/create index file (" + indexName_ + ") (" +
                          errorText(rc) + ")");
    return false;
  }
  return checkHeader(tie);
}

bool IndexFile::checkHeader(IndexTie tie) {
  // A header cut short is as useless as one of another version: no log can
  // be recognised in it, so the file is made anew.
  auto wrongFormat = [this] {
    reporter_.showWarning("New index file version or wrong format. Recreating (" + indexName_ +
                          ").");
    file_.close();
    return create();
  };

  unsigned char head[2];
  size_t got = 0;
  if (readFully(file_, head, 2, got) != 0) got = 0;
  // Whatever does not begin like an index of this program (a
  // configuration, another log named by mistake) is not overwritten.
  if (got >= 1 && (head[0] == 0 || head[0] > kVersion)) {
    reporter_.showWarning("Index file '" + indexName_ + "' is not an index file. Ignoring.");
    file_.close();
    return false;
  }
  if (got < 2 || (head[0] != kVersion && head[0] != kOldVersion)) return wrongFormat();
  const bool old = head[0] == kOldVersion;
  std::string stored(head[1], '\0');
  if (!readExactly(file_, stored.data(), head[1])) return wrongFormat();
  // An index kept under its log's content answers to whatever name the log
  // has been rotated to.
  if (tie == IndexTie::Name && stored != upperLogName_) {
    reporter_.showWarning("Index file from another log file (" + stored + "<>" + upperLogName_ +
                          "). Ignoring.");
    file_.close();
    return false;
  }

  std::string start;
  if (!readLogStart(start)) {
    file_.close();
    return false;
  }
  unsigned char sum[14];
  const size_t sumBytes = old ? 4 : 14;
  if (!readExactly(file_, sum, sumBytes)) return wrongFormat();
  // Version 3 summed whatever the log had of its first 1024 bytes, so a log
  // shorter than that then no longer fits once it has grown.
  size_t covered = old ? start.size() : static_cast<size_t>(sum[4] | sum[5] << 8);
  if (covered > static_cast<size_t>(kChecksumBytes)) return wrongFormat();
  readThrough_ = old ? 0 : static_cast<int64_t>(getU32(sum + 6) | uint64_t{getU32(sum + 10)} << 32);
  if (covered > start.size() || getU32(sum) != sumOf(start, covered)) {
    reporter_.showWarning("Wrong checksum for index file. Recreating (" + indexName_ + ").");
    file_.close();
    return create();
  }
  // Written back, the header covers what the log has now: a log that was
  // short when its index was made is tied by more of its bytes from then on.
  buildHeader(start);
  recordSize_ = old ? kOldRecordSize : kRecordSize;
  recordDataOffset(static_cast<size_t>(2 + head[1] + sumBytes));
  inUse_ = true;
  return true;
}

// The new index is written whole when the log is closed (writeOut); until
// then the previous file stays as it was, so a run that fails leaves it.
bool IndexFile::create() {
  entries_.clear();
  oldEntryBytes_.clear();
  inUse_ = false;
  file_.close();
  // Two logs declared with one index: the first one read keeps it, as it
  // would if its index were already in place.
  if (pending_ && pending_->holdsIndex(indexName_)) {
    reporter_.showWarning("Index file '" + indexName_ + "' is written for another log. Ignoring.");
    return false;
  }
  if (int rc = checkCreatable(indexName_); rc != 0) {
    reporter_.showWarning("Cannot access/create index file (" + indexName_ + ") (" +
                          outputErrorText(indexName_, rc) + ")");
    return false;
  }
  std::string start;
  if (!readLogStart(start)) return false;
  buildHeader(start);
  readThrough_ = 0;
  recordSize_ = kRecordSize;
  recordDataOffset(header_.size() + 8);
  inUse_ = true;
  return true;
}

void IndexFile::buildHeader(const std::string& start) {
  header_.clear();
  header_.push_back(static_cast<char>(kVersion));
  header_.push_back(static_cast<char>(upperLogName_.size()));
  header_ += upperLogName_;
  putU32(header_, sumOf(start, start.size()));
  header_.push_back(static_cast<char>(start.size() & 0xFF));
  header_.push_back(static_cast<char>(start.size() >> 8));
}

void IndexFile::putReadThrough(std::string& image) const {
  const auto r = static_cast<uint64_t>(readThrough_);
  putU32(image, static_cast<uint32_t>(r & 0xFFFFFFFF));
  putU32(image, static_cast<uint32_t>(r >> 32));
}

bool IndexFile::readLogStart(std::string& start) {
  if (readLogHead(logName_, kChecksumBytes, start, logSize_) != 0) {
    reporter_.showWarning("MailerLogFile '" + logName_ +
                          "' could not be opened to read first line.");
    return false;
  }
  return true;
}

std::string IndexFile::nameByContent(const std::string& dir, const std::string& logName) {
  // A FIFO's first bytes would be taken from the log's reader.
  if (!fileKey(logName).regular) return "";
  std::string head;
  int64_t size = 0;
  if (readLogHead(logName, kChecksumBytes, head, size) != 0) return "";
  // The first line names the log: a mailer starts its log with a dated
  // line, which no other log of the folder shares. A first line not yet
  // ended can still change: no index until it is.
  size_t end = head.find('\n');
  if (end == std::string::npos && head.size() < static_cast<size_t>(kChecksumBytes)) return "";
  size_t length = end == std::string::npos ? head.size() : end + 1;
  uint64_t hash = 0xcbf29ce484222325ULL;  // FNV-1a
  for (size_t i = 0; i < length; ++i) {
    hash ^= static_cast<unsigned char>(head[i]);
    hash *= 0x100000001b3ULL;
  }
  static const char kHex[] = "0123456789abcdef";
  std::string name = dir;
  for (int shift = 60; shift >= 0; shift -= 4) name.push_back(kHex[(hash >> shift) & 0xF]);
  return name + ".idx";
}

void IndexFile::recordDataOffset(size_t onDisk) {
  dataOffset_ = static_cast<uint16_t>(onDisk);
  reporter_.writeLog(4, lkItem, "got dataOffset: " + std::to_string(dataOffset_));
}

bool IndexFile::failRead() {
  reporter_.showWarning("Error while reading index file '" + indexName_ + "'. Creating new.");
  return create();
}

bool IndexFile::readOut() {
  if (!inUse_) return false;
  if (!file_.isOpen()) return true;  // just created: nothing to read
  if (file_.seek(dataOffset_, 0) != 0) {
    reporter_.showWarning("readOut: Could not seek to data offset in '" + indexName_ + "'.");
  }
  oldEntryBytes_.clear();
  std::array<char, 64 * 1024> chunk;
  for (;;) {
    size_t n = 0;
    if (file_.read(chunk.data(), chunk.size(), n) != 0) return failRead();
    if (n == 0) break;
    oldEntryBytes_.append(chunk.data(), n);
  }
  file_.close();
  // The log is shorter than what was read of it: it was cut and written
  // again, and the entries may point anywhere.
  if (readThrough_ > logSize_) return failRead();
  const auto recordSize = static_cast<size_t>(recordSize_);
  if (oldEntryBytes_.size() % recordSize != 0) return failRead();

  const auto* p = reinterpret_cast<const unsigned char*>(oldEntryBytes_.data());
  std::vector<IndexEntry> loaded;
  loaded.reserve(oldEntryBytes_.size() / recordSize);
  for (size_t at = 0; at < oldEntryBytes_.size(); at += recordSize) {
    IndexEntry e = decodeRecord(p + at, recordSize_);
    // An offset past the end of the log means the log was cut and written
    // again: the entries no longer say where its days begin.
    if (e.offset < 0 || e.offset >= logSize_) return failRead();
    loaded.push_back(e);
  }
  // Entries of the old version are written back in the new one, each date
  // once: their bytes cannot follow the new entries.
  if (recordSize_ != kRecordSize) oldEntryBytes_.clear();
  // Sorted once instead of inserted one by one: entries in any order (a
  // file written by another program, or crafted) load in n log n.
  std::stable_sort(loaded.begin(), loaded.end(),
                   [](const IndexEntry& a, const IndexEntry& b) { return a.date < b.date; });
  if (!plausibleEntryCount(loaded)) {
    reporter_.showWarning("Index file '" + indexName_ + "' is not an index file. Ignoring.");
    oldEntryBytes_.clear();
    inUse_ = false;
    return false;
  }
  entries_.clear();
  for (const IndexEntry& e : loaded) {
    if (!entries_.empty() && entries_.back().date == e.date) {
      entries_.back().offset = std::min(entries_.back().offset, e.offset);
    } else {
      entries_.push_back(e);
    }
  }
  return true;
}

int64_t IndexFile::lookUp(const Date& date, Date& curDate) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), date,
                             [](const IndexEntry& e, const Date& d) { return e.date < d; });
  if (it == entries_.end() || it->date != date) return 0;
  curDate = it->date;
  return it->offset;
}

void IndexFile::insert(const Date& date, int64_t offset) {
  if (offset < 0 || !fitsRecord(date)) return;
  auto it = std::lower_bound(entries_.begin(), entries_.end(), date,
                             [](const IndexEntry& e, const Date& d) { return e.date < d; });
  if (it != entries_.end() && it->date == date) {
    // A date met again later in the log (lines of two tasks around
    // midnight, a clock set back) must not move its start past the lines
    // read first.
    it->offset = std::min(it->offset, offset);
    return;
  }
  entries_.insert(it, IndexEntry{date, offset});
}

void IndexFile::forget() {
  readThrough_ = 0;
  entries_.clear();
  oldEntryBytes_.clear();
}

void IndexFile::writeOut() {
  if (!inUse_) return;
  std::string image = header_;
  putReadThrough(image);
  image.reserve(header_.size() + std::max(entries_.size() * kRecordSize, oldEntryBytes_.size()));
  for (const IndexEntry& e : entries_) encodeRecord(e, image);
  // Entries the list no longer holds (duplicates of a foreign writer) stay
  // as they were: the file never gets shorter.
  size_t written = entries_.size() * kRecordSize;
  if (oldEntryBytes_.size() > written) image.append(oldEntryBytes_, written);

  auto out = std::make_unique<WholeFile>(reporter_.platform().files());
  int rc = out->open(indexName_);
  if (rc == 0) rc = out->put(image);
  // A run that fails or is stopped before its reports are in place leaves
  // the previous index as well: it still fits the previous reports.
  if (rc == 0) rc = pending_ ? out->finish() : out->commit();
  if (rc != 0) {
    reporter_.showWarning("writeOut: Unable to write data to '" + indexName_ + "'. (" +
                          outputErrorText(indexName_, rc) + ")");
  } else if (pending_) {
    pending_->addIndex(std::move(out));
  }
  entries_.clear();
  oldEntryBytes_.clear();
  inUse_ = false;
}

}  // namespace norvek
