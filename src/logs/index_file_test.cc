/*
 * Builds index files byte by byte, runs them through an IndexFile and compares the bytes, entries
 * and warnings that come out. The free functions assemble headers and records without help from
 * the class, so a change of layout there shows up as a difference here. The fixture gives each
 * test a fresh log and index name, and works out the expected header from logText and readThrough,
 * so a test that changes the log or the distance read must update these first. Tests call open,
 * readOut, inserts or look-ups, then writeOut; often a second object on the same name shows what
 * reached the disk.
 */
#include "logs/index_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/reporter.h"
#include "test_util.h"

namespace norvek {
namespace {

// Changes ASCII letters alone, whatever the locale, since the result must match the header's log
// name byte for byte.
std::string upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return s;
}

std::string le32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

// Takes values up to 65535, low byte first: 1024 becomes 00 04.
std::string le16(size_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// The offset is unsigned so that a test can pass the bit pattern of a negative one. The year goes
// low byte first: 2001 is 0x07D1, stored as D1 07.
std::string record(int day, int month, int year, uint64_t offset) {
  std::string s{static_cast<char>(day), static_cast<char>(month),
                static_cast<char>(year & 0xFF), static_cast<char>(year >> 8)};
  return s + le32(static_cast<uint32_t>(offset)) + le32(static_cast<uint32_t>(offset >> 32));
}

// An entry as the previous version wrote it: a 4-byte offset.
std::string oldRecord(int day, int month, int year, uint32_t offset) {
  // The low half of the offset comes first in a record, so cutting after 8 bytes drops just the
  // high half.
  return record(day, month, year, offset).substr(0, 8);
}

uint32_t checksum(const std::string& log, size_t bytes = 1024) {
  uint32_t sum = 0;
  // The cast matters for bytes above 127: where char is signed, 0xC4 would count as -60 instead of
  // 196. For the fixture's log the sum is 21 * 196 + 1003 * 120 = 124476.
  for (size_t i = 0; i < log.size() && i < bytes; ++i) sum += static_cast<unsigned char>(log[i]);
  return sum;
}

class IndexFileTest : public ::testing::Test {
 protected:
  IndexFileTest() {
    // Above 1024 bytes, so that only the first 1024 count for the checksum.
    logText = std::string(1500, 'x');
    for (size_t i = 0; i < logText.size(); i += 50) logText[i] = static_cast<char>(0xC4);
    logName = dir.write("Mailer.log", logText);
    indexName = dir.file("mailer.idx");
  }

  // Uses logText as it is at the time of the call, not the file on disk. The name is taken as
  // given, so a test can name another log; it must be shorter than 256 bytes to fit its length
  // byte.
  std::string header(const std::string& name) const {
    // The braces make a string of two characters; parentheses would mean a count and a fill
    // character.
    std::string h{4, static_cast<char>(name.size())};
    size_t covered = std::min<size_t>(logText.size(), 1024);
    // Counted from the end, the distance read is the last 8 bytes, the count of summed bytes
    // starts 10 bytes before the end and the sum 14. The damaged cases cut the header at these
    // places.
    return h + name + le32(checksum(logText)) + le16(covered) + le32(readThrough) + le32(0);
  }
  // The header of the previous version: no count of the bytes summed.
  std::string oldHeader() const {
    std::string name = upper(logName);
    return std::string{3, static_cast<char>(name.size())} + name + le32(checksum(logText));
  }
  std::string header() const { return header(upper(logName)); }
  std::string indexBytes() const { return test::readFile(indexName); }
  const std::vector<std::string>& warnings() const { return platform.fakeConsole.plain; }

  test::TempDir dir;
  test::FakePlatform platform;
  // Declared after platform because members are built in that order and the reporter is given the
  // platform.
  Reporter reporter{platform, "Norvek"};
  std::string logText, logName, indexName;
  // Only the low half of the 8-byte field; header() writes the high half as zero.
  uint32_t readThrough = 0;  // as the header says
};

TEST_F(IndexFileTest, RoundTrip) {
  {
    IndexFile index(reporter);
    ASSERT_TRUE(index.open(indexName, logName));
    ASSERT_TRUE(index.readOut());
    // A new index is written whole when the log is closed, not before.
    EXPECT_FALSE(fileExists(indexName));
    // The offset of the first entry is known even before a file exists.
    EXPECT_EQ(index.dataOffset(), header().size());
    // The dates go in out of order, so the bytes compared below also prove the sorting.
    index.insert({6, 3, 2001}, 900);
    index.insert({5, 3, 2001}, 0);
    index.insert({1, 4, 2001}, 1400);
    index.insert({31, 12, 2000}, 0);
    index.writeOut();
    EXPECT_FALSE(index.inUse());
  }
  const std::string written = header() + record(31, 12, 2000, 0) + record(5, 3, 2001, 0) +
                              record(6, 3, 2001, 900) + record(1, 4, 2001, 1400);
  EXPECT_EQ(indexBytes(), written);

  IndexFile index(reporter);
  ASSERT_TRUE(index.open(indexName, logName));
  ASSERT_TRUE(index.readOut());
  Date cur{0, 0, 0};
  EXPECT_EQ(index.lookUp({6, 3, 2001}, cur), 900);
  EXPECT_EQ(cur, (Date{6, 3, 2001}));
  // A miss returns 0, which is also a valid stored offset, as for 5 March. The date left unchanged
  // is what tells the two apart.
  Date untouched{9, 9, 9};
  EXPECT_EQ(index.lookUp({7, 3, 2001}, untouched), 0);
  EXPECT_EQ(untouched, (Date{9, 9, 9}));
  EXPECT_EQ(index.lookUp({1, 1, 0}, untouched), 0);
  // Writing back without any insert must give the same bytes again.
  index.writeOut();
  EXPECT_EQ(indexBytes(), written);
  EXPECT_TRUE(warnings().empty());
}

TEST_F(IndexFileTest, InsertKeepsTheFirstLineOfADateAndLeavesOutWhatTheFileCannotHold) {
  IndexFile index(reporter);
  ASSERT_TRUE(index.open(indexName, logName));
  ASSERT_TRUE(index.readOut());
  index.insert({5, 3, 2001}, 700);
  index.insert({6, 3, 2001}, 800);
  index.insert({5, 3, 2001}, 900);  // met again after the 6th: its start stays
  // A smaller offset does replace the stored one: 700 becomes 100, while 900 before it changed
  // nothing.
  index.insert({5, 3, 2001}, 100);
  index.insert({7, 3, 2001}, 0x80000000LL);  // past 2 GiB
  index.insert({8, 3, 2001}, -1);
  // The year field has 2 bytes and ends at 65535.
  index.insert({8, 3, 70000}, 5);
  // Cut to 32 bits this offset would be 10, which would wrongly win over 800.
  index.insert({6, 3, 2001}, 0x100000000LL + 10);  // later than 800: stays 800
  std::vector<std::pair<int, int64_t>> got;
  for (const IndexEntry& e : index.entries()) got.emplace_back(e.date.day, e.offset);
  EXPECT_EQ(got, (std::vector<std::pair<int, int64_t>>{{5, 100}, {6, 800}, {7, 0x80000000LL}}));
}

TEST_F(IndexFileTest, DamagedOrStaleIndexFiles) {
  const std::string fresh = header();
  const std::string good = header() + record(5, 3, 2001, 40);
  // One index file per case, with what a complete open, readOut and writeOut must make of it.
  // Where openResult is true the old content is given up and an empty index takes its place; where
  // it is false the file must come through unchanged.
  struct Case {
    const char* what;
    std::string bytes;
    // The result of open and readOut together; readOut is not called once open has refused.
    bool openResult;
    std::string warning;  // with <idx> and <log> for the names
    std::string after;    // the index file after open, readOut and writeOut
  } cases[] = {
      {"empty", "", true, "New index file version or wrong format. Recreating (<idx>).", fresh},
      {"other version", std::string{2} + good.substr(1), true,
       "New index file version or wrong format. Recreating (<idx>).", fresh},
      {"more bytes summed than there are",
       good.substr(0, fresh.size() - 10) + le16(1025) + fresh.substr(fresh.size() - 8), true,
       "New index file version or wrong format. Recreating (<idx>).", fresh},
      {"cut in the name", good.substr(0, 10), true,
       "New index file version or wrong format. Recreating (<idx>).", fresh},
      {"name longer than the file", std::string{3, static_cast<char>(250)} + "ABC", true,
       "New index file version or wrong format. Recreating (<idx>).", fresh},
      {"cut in the checksum", fresh.substr(0, fresh.size() - 1), true,
       "New index file version or wrong format. Recreating (<idx>).", fresh},
      {"wrong checksum",
       header().substr(0, fresh.size() - 14) + le32(1) + fresh.substr(fresh.size() - 10) +
           record(5, 3, 2001, 40),
       true, "Wrong checksum for index file. Recreating (<idx>).", fresh},
      {"cut in an entry", good + "\x06\x03\xD1\x07", true,
       "Error while reading index file '<idx>'. Creating new.", fresh},
      {"entry past the end of the log", good + record(6, 3, 2001, 1500), true,
       "Error while reading index file '<idx>'. Creating new.", fresh},
      {"read further than the log is long",
       fresh.substr(0, fresh.size() - 8) + le32(1501) + le32(0) + record(5, 3, 2001, 40), true,
       "Error while reading index file '<idx>'. Creating new.", fresh},
      {"negative entry", good + record(6, 3, 2001, 0xFFFFFFFFFFFFFFF0u), true,
       "Error while reading index file '<idx>'. Creating new.", fresh},
      {"another log", header("/OTHER.LOG") + record(5, 3, 2001, 40), false,
       "Index file from another log file (/OTHER.LOG<><log>). Ignoring.",
       header("/OTHER.LOG") + record(5, 3, 2001, 40)},
      // A configuration or log named by mistake is never overwritten.
      {"a text file", "; norvek.cfg\nSTATISTIC MAILER IN DAY x\n", false,
       "Index file '<idx>' is not an index file. Ignoring.",
       "; norvek.cfg\nSTATISTIC MAILER IN DAY x\n"},
      {"unknown version", std::string{5} + good.substr(1), false,
       "Index file '<idx>' is not an index file. Ignoring.", std::string{5} + good.substr(1)},
  };
  for (const Case& c : cases) {
    test::writeFile(indexName, c.bytes);
    // The fake console gathers warnings over the whole loop, and each case expects exactly one.
    platform.fakeConsole.plain.clear();
    IndexFile index(reporter);
    bool used = index.open(indexName, logName) && index.readOut();
    EXPECT_EQ(used, c.openResult) << c.what;
    std::string warning = c.warning;
    if (auto at = warning.find("<idx>"); at != std::string::npos) warning.replace(at, 5, indexName);
    if (auto at = warning.find("<log>"); at != std::string::npos) {
      // The message quotes log names as the header stores them, in upper case.
      warning.replace(at, 5, upper(logName));
    }
    EXPECT_EQ(warnings(), std::vector<std::string>{warning}) << c.what;
    // Until the log is read and the index written whole, the file stays.
    EXPECT_EQ(indexBytes(), c.bytes) << c.what;
    // Several cases hold a sound entry for this date at offset 40. It must be gone too: one bad
    // entry discards the whole index, not just itself.
    if (used) {
      Date cur;
      EXPECT_EQ(index.lookUp({5, 3, 2001}, cur), 0) << c.what;
    }
    // Called after a refusal as well, where it must write nothing.
    index.writeOut();
    EXPECT_EQ(indexBytes(), c.after) << c.what;
  }
}

TEST_F(IndexFileTest, WithoutTheLogOrTheDirectory) {
  IndexFile index(reporter);
  const std::string missingLog = dir.file("gone.log");
  EXPECT_FALSE(index.open(indexName, missingLog));
  EXPECT_EQ(warnings(), std::vector<std::string>{"MailerLogFile '" + missingLog +
                                                 "' could not be opened to read first line."});
  index.writeOut();  // nothing to write back

  platform.fakeConsole.plain.clear();
  // The missing folder has to be noticed in open, since the index file itself is not created until
  // writeOut.
  const std::string noDir = dir.file("no/such/dir.idx");
  EXPECT_FALSE(index.open(noDir, logName));
  EXPECT_EQ(warnings(),
            std::vector<std::string>{"Cannot access/create index file (" + noDir +
                                     ") (No such file or directory)"});
}

TEST_F(IndexFileTest, AnIndexNamingTheLogLeavesTheLogAlone) {
  IndexFile index(reporter);
  // The same file under another spelling of its name.
  const std::string sameLog = dir.path() + "/./Mailer.log";
  EXPECT_FALSE(index.open(sameLog, logName));
  // An insert and a writeOut after the refused open must not reach the log either.
  index.insert(Date{1, 2, 2026}, 0);
  index.writeOut();
  EXPECT_EQ(warnings(), std::vector<std::string>{"Index file '" + sameLog +
                                                 "' is the log file itself. Ignoring."});
  EXPECT_EQ(test::readFile(logName), logText);
}

// Entries in descending order (as no run writes them) are loaded sorted,
// each date once with its smallest offset. Loading sorts once instead of
// inserting one by one: see index_file_perftest for the speed.
TEST_F(IndexFileTest, EntriesInAnyOrderLoadSorted) {
  std::string bytes = header();
  // Day 28 comes first with offset 280 and day 1 last with 10. Day 3 then has the offsets 30, 5
  // and 50, of which 5 must stay.
  for (int day = 28; day >= 1; --day) bytes += record(day, 2, 2001, 10 * day);
  bytes += record(3, 2, 2001, 5) + record(3, 2, 2001, 50);
  test::writeFile(indexName, bytes);
  IndexFile index(reporter);
  ASSERT_TRUE(index.open(indexName, logName));
  ASSERT_TRUE(index.readOut());
  ASSERT_EQ(index.entries().size(), 28u);
  for (int day = 1; day <= 28; ++day) {
    EXPECT_EQ(index.entries()[size_t(day - 1)].date, (Date{day, 2, 2001}));
    EXPECT_EQ(index.entries()[size_t(day - 1)].offset, day == 3 ? 5 : 10 * day);
  }
  EXPECT_TRUE(warnings().empty());
}

// A usable index keeps its length even when it loads to fewer entries. Here the first record
// changes from 60 to 40 and the second still reads 40, so the next load gives the same single
// entry. An index made anew, as in the damaged cases, does end up shorter.
TEST_F(IndexFileTest, WriteOutNeverShortensTheFile) {
  // Two entries for one date, as no run of this program writes them.
  test::writeFile(indexName, header() + record(5, 3, 2001, 60) + record(5, 3, 2001, 40));
  IndexFile index(reporter);
  ASSERT_TRUE(index.open(indexName, logName));
  ASSERT_TRUE(index.readOut());
  ASSERT_EQ(index.entries().size(), 1u);
  EXPECT_EQ(index.entries()[0].offset, 40);
  index.writeOut();
  EXPECT_EQ(indexBytes(), header() + record(5, 3, 2001, 40) + record(5, 3, 2001, 40));
}

TEST_F(IndexFileTest, ARotatedLogStartsAFreshIndex) {
  {
    IndexFile index(reporter);
    ASSERT_TRUE(index.open(indexName, logName));
    ASSERT_TRUE(index.readOut());
    index.insert({5, 3, 2001}, 40);
    index.writeOut();
  }
  // Now 9 bytes long, while the stored sum covers 1024. That counts as a stale index, not as a
  // wrong format. header() below follows logText and covers 9 bytes.
  logText = "a new log";
  test::writeFile(logName, logText);
  IndexFile index(reporter);
  ASSERT_TRUE(index.open(indexName, logName));
  ASSERT_TRUE(index.readOut());
  EXPECT_TRUE(index.entries().empty());
  index.writeOut();
  EXPECT_EQ(indexBytes(), header());
  EXPECT_EQ(warnings(), std::vector<std::string>{"Wrong checksum for index file. Recreating (" +
                                                 indexName + ")."});
}

TEST_F(IndexFileTest, AnIndexOfThePreviousVersionIsReadAndWrittenBackInTheNewOne) {
  // A duplicate date, as no run writes it, goes with the old layout.
  test::writeFile(indexName, oldHeader() + oldRecord(5, 3, 2001, 40) + oldRecord(6, 3, 2001, 900) +
                                 oldRecord(6, 3, 2001, 950));
  IndexFile index(reporter);
  ASSERT_TRUE(index.open(indexName, logName));
  ASSERT_TRUE(index.readOut());
  Date cur;
  EXPECT_EQ(index.lookUp({6, 3, 2001}, cur), 900);
  index.insert({7, 3, 2001}, 1400);
  index.writeOut();
  // The old file has no distance read and this test reports none, so the new header says 0. The
  // second entry for the 6th is gone, as the file is written whole in the new layout.
  EXPECT_EQ(indexBytes(), header() + record(5, 3, 2001, 40) + record(6, 3, 2001, 900) +
                              record(7, 3, 2001, 1400));
  EXPECT_TRUE(warnings().empty());
}

TEST_F(IndexFileTest, OffsetsPastTwoGibibytesAreKept) {
  // The entries are checked against the log's size: a sparse file is big
  // without taking the room.
  const int64_t far = 0x180000000LL;
  {
    OutputFile out;
    ASSERT_EQ(out.append(logName), 0);
    // Growing the file leaves its first 1024 bytes alone, and the extra 100 bytes put the offset
    // inside the log.
    ASSERT_EQ(truncate(logName.c_str(), far + 100), 0);
  }
  {
    IndexFile index(reporter);
    ASSERT_TRUE(index.open(indexName, logName));
    ASSERT_TRUE(index.readOut());
    index.insert({5, 3, 2001}, 0);
    index.insert({6, 3, 2001}, far);
    index.writeOut();
  }
  IndexFile index(reporter);
  ASSERT_TRUE(index.open(indexName, logName));
  ASSERT_TRUE(index.readOut());
  Date cur;
  EXPECT_EQ(index.lookUp({6, 3, 2001}, cur), far);
  EXPECT_TRUE(warnings().empty());
}

// Right after a rotation the log is short; it must still be recognised
// when the next run finds it grown, and in every later run.
TEST_F(IndexFileTest, AnIndexMadeWhenTheLogWasShortFitsItAfterItGrew) {
  logText = std::string(500, 'a');
  test::writeFile(logName, logText);
  // The log has 500, 900 and 1300 bytes in the three runs. Each open checks the sum over the bytes
  // covered by the run before, and each writeOut renews it, so the header covers 500, then 900,
  // then 1024 bytes.
  for (int run = 0; run < 3; ++run) {
    IndexFile index(reporter);
    ASSERT_TRUE(index.open(indexName, logName)) << run;
    ASSERT_TRUE(index.readOut()) << run;
    Date cur;
    EXPECT_EQ(index.lookUp({5, 3, 2001}, cur), run == 0 ? 0 : 100) << run;
    index.insert({5, 3, 2001}, 100);
    index.writeOut();
    EXPECT_EQ(indexBytes(), header() + record(5, 3, 2001, 100)) << run;
    // Grown only after the comparison above, because header() must describe the log as this run
    // saw it.
    logText += std::string(400, static_cast<char>('b' + run));
    OutputFile out;
    ASSERT_EQ(out.append(logName), 0);
    ASSERT_EQ(out.put(logText.substr(logText.size() - 400)), 0);
    ASSERT_EQ(out.closeFile(), 0);
  }
  EXPECT_TRUE(warnings().empty());

  // Bytes changed within what the sum covered are a new log.
  logText[10] = 'z';
  test::writeFile(logName, logText);
  IndexFile index(reporter);
  ASSERT_TRUE(index.open(indexName, logName));
  EXPECT_EQ(warnings(), std::vector<std::string>{"Wrong checksum for index file. Recreating (" +
                                                 indexName + ")."});
}

TEST_F(IndexFileTest, HowFarTheLogWasReadTellsWhetherTheEntriesCoverIt) {
  {
    IndexFile index(reporter);
    ASSERT_TRUE(index.open(indexName, logName));
    ASSERT_TRUE(index.readOut());
    EXPECT_FALSE(index.coversWholeLog());
    index.insert({5, 3, 2001}, 0);
    index.readUpTo(1500);
    // The larger position wins, so 1500 stays and equals the size of the log.
    index.readUpTo(700);  // a later run that stopped early takes nothing back
    EXPECT_TRUE(index.coversWholeLog());
    index.writeOut();
  }
  // From here on header() expects the distance that was reported above.
  readThrough = 1500;
  EXPECT_EQ(indexBytes(), header() + record(5, 3, 2001, 0));
  {
    IndexFile index(reporter);
    ASSERT_TRUE(index.open(indexName, logName));
    ASSERT_TRUE(index.readOut());
    EXPECT_TRUE(index.coversWholeLog());
  }
  OutputFile out;
  // The log now has 1505 bytes against 1500 read. The index stays usable, but a date could begin
  // in the new part.
  ASSERT_EQ(out.append(logName), 0);
  ASSERT_EQ(out.put("more\n"), 0);
  ASSERT_EQ(out.closeFile(), 0);
  IndexFile index(reporter);
  ASSERT_TRUE(index.open(indexName, logName));
  ASSERT_TRUE(index.readOut());
  EXPECT_FALSE(index.coversWholeLog());
}

// The header still holds the upper-case name of Mailer.log when the index is opened for
// Mailer.log.1. Tied by name, such a difference gets the index refused, as the case of another log
// shows; tied by content, the matching sum is enough.
TEST_F(IndexFileTest, AnIndexTiedToTheContentFollowsTheLogToAnotherName) {
  {
    IndexFile index(reporter);
    ASSERT_TRUE(index.open(indexName, logName, IndexTie::Content));
    ASSERT_TRUE(index.readOut());
    index.insert({5, 3, 2001}, 40);
    index.writeOut();
  }
  const std::string rotated = dir.write("Mailer.log.1", logText);
  IndexFile index(reporter);
  ASSERT_TRUE(index.open(indexName, rotated, IndexTie::Content));
  ASSERT_TRUE(index.readOut());
  Date cur;
  EXPECT_EQ(index.lookUp({5, 3, 2001}, cur), 40);
  EXPECT_TRUE(warnings().empty());
}

}  // namespace
}  // namespace norvek
