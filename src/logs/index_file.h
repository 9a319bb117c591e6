// The log index: a small binary file per log that maps each date seen in
// the log to the byte offset of the first line read with it, so that a run
// can seek straight to the days it wants.
//
// File layout (little-endian, the same for every build), version 4:
//   0      1   version, 4
//   1      1   L, length of the log name
//   2      L   the log name in upper case
//   2+L    4   sum of the first C bytes of the log
//   6+L    2   C, how many bytes the sum covers: 1024, or the whole log
//              when it was shorter then
//   8+L    8   R, how far runs have read the log: the entries hold every
//              date of its first R bytes (runs read on from an entry, so
//              what they read is always one stretch from the start)
//  16+L 12*n   entries in ascending date order: day, month (1 byte each),
//              year (2 bytes), offset (8 bytes, signed)
// Version 3, still read and written over as version 4, has no C (the sum
// covers the first 1024 bytes, or all of a shorter log) and 8-byte entries
// with a 4-byte offset, so it cannot point past 2 GiB.
//
// One object serves every log in turn: open, readOut, lookUp, any number of
// inserts while the log is read, writeOut when the log is closed. The index
// is only an accelerator: whenever it cannot be trusted the log is read
// from its start and the index built again.
#pragma once

#include <algorithm>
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
  int64_t offset = 0;
};

// One entry as it lies in the file (version 4); packed by hand on writing.
struct IndexRecord {
  uint8_t day;
  uint8_t month;
  uint16_t year;
  uint32_t offsetLow;
  uint32_t offsetHigh;
};
static_assert(sizeof(IndexRecord) == 12, "index entries are 12 bytes on disk");

// How the index file is tied to its log: by the log's name (INDEX=), or
// only by its content, for an index kept in a folder under a name taken
// from the content (the log's own name changes as it is rotated).
enum class IndexTie { Name, Content };

class IndexFile {
 public:
  static constexpr uint8_t kVersion = 4;
  static constexpr uint8_t kOldVersion = 3;
  static constexpr int kChecksumBytes = 1024;
  static constexpr int kRecordSize = 12;
  static constexpr int kOldRecordSize = 8;

  // With `pending`, a written index waits there to go in place with the
  // reports; without it, it goes in place when written.
  explicit IndexFile(Reporter& reporter, PendingFiles* pending = nullptr);

  // The index of a log in the folder `dir` (ending in "/"), named after the
  // log's content so that it follows the log through its rotations (a
  // ".gz" log by what it expands to); empty while the log has no first
  // line yet.
  static std::string nameByContent(const std::string& dir, const std::string& logName);

  // Ties the index to a log; true when it can be used. A damaged or stale
  // index file is created again; one that names another log is left alone.
  bool open(const std::string& indexName, const std::string& logName,
            IndexTie tie = IndexTie::Name);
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
  // The log was read up to `position`: the entries hold every date before.
  void readUpTo(int64_t position) { readThrough_ = std::max(readThrough_, position); }
  // Whether the entries hold every date of the log as it is now, so that
  // its first and last entries are the log's first and last dates.
  bool coversWholeLog() const { return inUse_ && readThrough_ == logSize_; }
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
  bool checkHeader(IndexTie tie);
  // The log's first kChecksumBytes bytes (fewer when it is shorter); false
  // when the log cannot be read.
  bool readLogStart(std::string& start);
  // The header as this version writes it, for the log's start as it is now.
  void buildHeader(const std::string& start);
  // R, which follows the header: what runs have read by now.
  void putReadThrough(std::string& image) const;
  void recordDataOffset(size_t onDisk);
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
  int64_t readThrough_ = 0;
  int recordSize_ = kRecordSize;  // of the file as read
  uint16_t dataOffset_ = 0;       // of the file as read
  bool inUse_ = false;
  std::vector<IndexEntry> entries_;
};

}  // namespace norvek
