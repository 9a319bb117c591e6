// The log index: a small binary file per log that maps each date seen in
// the log to the byte offset of the first line read with it, so that a run
// can seek straight to the days it wants.
//
// File layout (little-endian, the same for every build):
//   0      1   version, 3
//   1      1   L, length of the log name
//   2      L   the log name in upper case
//   2+L    4   sum of the first 1024 bytes of the log
//   6+L  8*n   entries in ascending date order: day, month (1 byte each),
//              year (2 bytes), offset (4 bytes, signed)
//
// One object serves every log in turn: open, readOut, lookUp, any number of
// inserts while the log is read, writeOut when the log is closed. The index
// is only an accelerator: whenever it cannot be trusted the log is read
// from its start and the index built again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file.h"
#include "support/pending_files.h"
#include "support/date.h"

namespace norvek {

class Reporter;

struct IndexEntry {
  Date date;
  int32_t offset = 0;
};

// One entry as it lies in the file.
struct IndexRecord {
  uint8_t day;
  uint8_t month;
  uint16_t year;
  int32_t offset;
};
static_assert(sizeof(IndexRecord) == 8, "index entries are 8 bytes on disk");

class IndexFile {
 public:
  static constexpr uint8_t kVersion = 3;
  static constexpr int kChecksumBytes = 1024;
  static constexpr int kRecordSize = 8;

  // With `pending`, a written index waits there to go in place with the
  // reports; without it, it goes in place when written.
  explicit IndexFile(Reporter& reporter, PendingFiles* pending = nullptr)
      : reporter_(reporter), pending_(pending) {}

  // Ties the index to a log; true when it can be used. A damaged or stale
  // index file is created again; one that names another log is left alone.
  bool open(const std::string& indexName, const std::string& logName);
  // Loads the entries; true when the index can be used.
  bool readOut();
  // The offset stored for exactly this date, or 0 (the start of the log).
  // On a hit `curDate` becomes the entry's date.
  int64_t lookUp(const Date& date, Date& curDate) const;
  // Records where a date begins. A date whose offset or fields the file
  // cannot hold is left out, so the log is read from its start for it.
  void insert(const Date& date, int64_t offset);
  // The log changed under the index: every entry goes, and the file is
  // written with only what is inserted from now on.
  void forget();
  // Writes the entries back; the file is never shortened.
  void writeOut();

  bool inUse() const { return inUse_; }
  uint16_t dataOffset() const { return dataOffset_; }
  const std::vector<IndexEntry>& entries() const { return entries_; }

 private:
  bool create();
  // Reads and judges the header of the index file just opened: true when
  // the index can be used. A damaged or stale one is created again, one
  // that is not an index of this program or names another log is left
  // alone.
  bool checkHeader();
  // The checksum of the log's first bytes; false when the log cannot be read.
  bool readLogStart(uint32_t& checksum);
  void recordDataOffset();
  bool failRead();

  Reporter& reporter_;
  PendingFiles* pending_;
  std::string indexName_;
  std::string logName_;       // as declared: the name to open
  std::string upperLogName_;  // as the header stores it
  InputFile file_;            // open from open() to readOut()
  std::string header_;        // the header bytes, as on disk
  std::string oldEntryBytes_; // what readOut found after the header
  int64_t logSize_ = 0;
  uint16_t dataOffset_ = 0;
  bool inUse_ = false;
  std::vector<IndexEntry> entries_;
};

}  // namespace norvek
