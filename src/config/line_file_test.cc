#include "config/line_file.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "test_util.h"

namespace norvek {
namespace {

struct Read {
  std::string line;
  int64_t next;  // position after the line
};

std::vector<Read> readAll(const std::string& bytes) {
  test::TempDir dir;
  std::string name = dir.write("f.txt", bytes);
  LineFile file;
  EXPECT_EQ(file.openLineFile(name), 0);
  std::vector<Read> out;
  std::string_view line;
  int rc;
  while ((rc = file.readLine(line)) == 0) out.push_back({std::string(line), file.position()});
  EXPECT_EQ(rc, -1);
  EXPECT_TRUE(line.empty());
  EXPECT_EQ(file.closeLineFile(), 0);
  return out;
}

std::string describe(const std::vector<Read>& reads) {
  std::string s;
  for (const auto& r : reads) {
    s += "[" + r.line + "]@" + std::to_string(r.next) + " ";
  }
  return s;
}

TEST(LineFileTest, LineEndsAndPositions) {
  struct Case {
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"ab\r\ncd\r\n", "[ab]@4 [cd]@8 "},
      {"ab\ncd\n", "[ab]@3 [cd]@6 "},
      {"ab\rcd\r", "[ab]@3 [cd]@6 "},
      {"ab\n\ncd", "[ab]@3 []@4 [cd]@6 "},
      {"ab\r\rcd", "[ab]@3 []@4 [cd]@6 "},
      // LF CR is two line ends, not one.
      {"ab\n\rcd", "[ab]@3 []@4 [cd]@6 "},
      {"last line without end", "[last line without end]@21 "},
      {"x\x1a", "[x\x1a]@2 "},
      {"x\r\n\x1a", "[x]@3 [\x1a]@4 "},
      {"", ""},
      // A CR further on must not swallow the LF line ends before it.
      {"one\ntwo\nthree\rfour\n", "[one]@4 [two]@8 [three]@14 [four]@19 "},
      {"\ttab\t\n", "[\ttab\t]@6 "},
      {std::string("a\0b\n", 4), std::string("[a\0b]@4 ", 8)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(describe(readAll(c.bytes)), c.expected) << "input: " << c.bytes;
  }
}

TEST(LineFileTest, LongLinesAreCutAndSplitByWindow) {
  std::string l300(300, 'a');
  auto reads = readAll(l300 + "\r\nnext\n");
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].line, std::string(255, 'a'));
  EXPECT_EQ(reads[0].next, 302);
  EXPECT_EQ(reads[1].line, "next");

  // 2500 bytes without an end: pieces of one window each, then the rest.
  std::string big;
  for (int i = 0; i < 2500; ++i) big += static_cast<char>('a' + i % 26);
  reads = readAll(big + "\nz\n");
  ASSERT_EQ(reads.size(), 4u);
  EXPECT_EQ(reads[0].line, big.substr(0, 255));
  EXPECT_EQ(reads[0].next, 1024);
  EXPECT_EQ(reads[1].line, big.substr(1024, 255));
  EXPECT_EQ(reads[1].next, 2048);
  EXPECT_EQ(reads[2].line, big.substr(2048, 255));
  EXPECT_EQ(reads[2].next, 2501);
  EXPECT_EQ(reads[3].line, "z");

  // Exactly one window without an end: the LF after it is a line of its own.
  reads = readAll(std::string(1024, 'b') + "\nz");
  ASSERT_EQ(reads.size(), 3u);
  EXPECT_EQ(reads[0].next, 1024);
  EXPECT_EQ(reads[1].line, "");
  EXPECT_EQ(reads[1].next, 1025);
  EXPECT_EQ(reads[2].line, "z");

  // A CR LF pair that straddles the window's edge is still one line end.
  reads = readAll(std::string(1023, 'c') + "\r\nz");
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].next, 1025);
  EXPECT_EQ(reads[1].line, "z");
}

TEST(LineFileTest, LinesAcrossBufferRefills) {
  // More than one buffer of lines whose ends fall everywhere.
  std::string bytes;
  std::vector<std::string> expected;
  for (int i = 0; bytes.size() < 3 * LineFile::kBufferSize; ++i) {
    std::string line = "line " + std::to_string(i) + std::string(i % 97, '.');
    expected.push_back(line);
    bytes += line + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
  }
  auto reads = readAll(bytes);
  ASSERT_EQ(reads.size(), expected.size());
  for (size_t i = 0; i < reads.size(); ++i) ASSERT_EQ(reads[i].line, expected[i]) << i;
  EXPECT_EQ(reads.back().next, static_cast<int64_t>(bytes.size()));
}

TEST(LineFileTest, SeekOrigins) {
  test::TempDir dir;
  std::string name = dir.write("f.txt", "alpha\nbeta\ngamma\n");
  LineFile file;
  ASSERT_EQ(file.openLineFile(name), 0);
  std::string_view line;
  ASSERT_EQ(file.readLine(line), 0);
  ASSERT_EQ(file.readLine(line), 0);
  EXPECT_EQ(line, "beta");

  EXPECT_EQ(file.seekLineFile(6, 0), 0);
  ASSERT_EQ(file.readLine(line), 0);
  EXPECT_EQ(line, "beta");

  EXPECT_EQ(file.seekLineFile(-8, 1), 0);  // 11 - 8 = 3
  ASSERT_EQ(file.readLine(line), 0);
  EXPECT_EQ(line, "ha");

  EXPECT_EQ(file.seekLineFile(6, 2), 0);  // 17 - 6 = 11
  EXPECT_EQ(file.position(), 11);
  ASSERT_EQ(file.readLine(line), 0);
  EXPECT_EQ(line, "gamma");
  EXPECT_EQ(file.readLine(line), -1);

  // Far beyond the end: nothing more to read.
  EXPECT_EQ(file.seekLineFile(100000, 0), 0);
  EXPECT_EQ(file.readLine(line), -1);
  EXPECT_EQ(file.seekLineFile(0, 0), 0);
  ASSERT_EQ(file.readLine(line), 0);
  EXPECT_EQ(line, "alpha");
  EXPECT_LT(file.seekLineFile(-1, 0), 0);
  EXPECT_EQ(file.closeLineFile(), 0);
}

TEST(LineFileTest, SeesLinesAppendedAfterTheEnd) {
  test::TempDir dir;
  std::string name = dir.write("grow.log", "one\n");
  LineFile file;
  ASSERT_EQ(file.openLineFile(name), 0);
  std::string_view line;
  ASSERT_EQ(file.readLine(line), 0);
  EXPECT_EQ(file.readLine(line), -1);
  test::writeFile(name, "one\ntwo\n");
  ASSERT_EQ(file.readLine(line), 0);
  EXPECT_EQ(line, "two");
}

TEST(LineFileTest, OpenFailureGivesNegatedCode) {
  LineFile file;
  EXPECT_EQ(file.openLineFile("/nonexistent-dir/none.txt"), -2);
  std::string_view line;
  EXPECT_GT(file.readLine(line), 0);
}

}  // namespace
}  // namespace norvek
