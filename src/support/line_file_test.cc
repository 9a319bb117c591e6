#include "support/line_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "fake_platform.h"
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
  while (file.nextLine(line)) out.push_back({std::string(line), file.position()});
  EXPECT_EQ(file.readError(), 0);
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
  ASSERT_TRUE(file.nextLine(line));
  ASSERT_TRUE(file.nextLine(line));
  EXPECT_EQ(line, "beta");

  EXPECT_EQ(file.seekLineFile(6, 0), 0);
  ASSERT_TRUE(file.nextLine(line));
  EXPECT_EQ(line, "beta");

  EXPECT_EQ(file.seekLineFile(-8, 1), 0);  // 11 - 8 = 3
  ASSERT_TRUE(file.nextLine(line));
  EXPECT_EQ(line, "ha");

  EXPECT_EQ(file.seekLineFile(6, 2), 0);  // 17 - 6 = 11
  EXPECT_EQ(file.position(), 11);
  ASSERT_TRUE(file.nextLine(line));
  EXPECT_EQ(line, "gamma");
  EXPECT_FALSE(file.nextLine(line));

  // Far beyond the end: nothing more to read.
  EXPECT_EQ(file.seekLineFile(100000, 0), 0);
  EXPECT_FALSE(file.nextLine(line));
  EXPECT_EQ(file.seekLineFile(0, 0), 0);
  ASSERT_TRUE(file.nextLine(line));
  EXPECT_EQ(line, "alpha");
  EXPECT_EQ(file.seekLineFile(-1, 0), EINVAL);
  EXPECT_EQ(file.closeLineFile(), 0);
}

// What one read at `pos` gives, worked out from the bytes alone: the
// straightforward reading every shortcut of the reader is checked against.
struct Expected {
  std::string line;
  int64_t next;  // position after the line
  bool continues;
};

Expected lineAt(const std::string& bytes, size_t pos) {
  size_t limit = std::min(bytes.size(), pos + LineFile::kWindow);
  size_t stop = pos;
  while (stop < limit && bytes[stop] != '\r' && bytes[stop] != '\n') ++stop;
  size_t next = stop;
  if (stop < limit) {
    next += bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n' ? 2 : 1;
  }
  return {bytes.substr(pos, std::min(stop - pos, LineFile::kMaxLine)), static_cast<int64_t>(next),
          stop == limit && limit < bytes.size()};
}

// Reads `bytes` through a buffer of `bufferSize`, first straight through,
// then by `steps` random runs of lines and seeks (back to lines read, near
// by, from the end; even between a CR and its LF), each line checked
// against lineAt.
void checkAgainstStraightReading(const std::string& bytes, size_t bufferSize, int steps,
                                 const std::string& what) {
  SCOPED_TRACE(what + ", buffer " + std::to_string(bufferSize));
  test::TempDir dir;
  std::string name = dir.write("f.log", bytes);
  LineFile file(systemFiles(), bufferSize);
  ASSERT_EQ(file.openLineFile(name), 0);
  std::string_view line;
  for (size_t pos = 0; pos < bytes.size();) {
    Expected want = lineAt(bytes, pos);
    ASSERT_TRUE(file.nextLine(line)) << "at " << pos;
    ASSERT_EQ(line, want.line) << "at " << pos;
    ASSERT_EQ(file.position(), want.next) << "at " << pos;
    ASSERT_EQ(file.lineContinues(), want.continues) << "at " << pos;
    pos = static_cast<size_t>(want.next);
  }
  ASSERT_FALSE(file.nextLine(line));
  ASSERT_EQ(file.readError(), 0);

  std::mt19937 rng(1234);
  auto below = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
  ASSERT_EQ(file.seekLineFile(0, 0), 0);
  size_t pos = 0;
  std::vector<size_t> starts;  // lines read so far, to jump back to
  for (int step = 0; step < steps; ++step) {
    size_t choice = below(10);
    if (choice < 5) {
      for (size_t n = 1 + below(5); n > 0; --n) {
        if (pos == bytes.size()) {
          ASSERT_FALSE(file.nextLine(line)) << "step " << step;
          break;
        }
        Expected want = lineAt(bytes, pos);
        ASSERT_TRUE(file.nextLine(line)) << "step " << step;
        ASSERT_EQ(line, want.line) << "step " << step << " at " << pos;
        ASSERT_EQ(file.position(), want.next) << "step " << step << " at " << pos;
        starts.push_back(pos);
        pos = static_cast<size_t>(want.next);
      }
      continue;
    }
    size_t target;
    if (choice < 7 && !starts.empty()) {
      target = starts[starts.size() - 1 - below(std::min<size_t>(starts.size(), 30))];
      ASSERT_EQ(file.seekLineFile(static_cast<int64_t>(target), 0), 0);
    } else if (choice < 9) {
      size_t ahead = pos + below(6000);
      target = std::min(bytes.size(), ahead >= 3000 ? ahead - 3000 : 0);
      ASSERT_EQ(file.seekLineFile(static_cast<int64_t>(target) - static_cast<int64_t>(pos), 1), 0);
    } else {
      target = below(bytes.size() + 1);
      ASSERT_EQ(file.seekLineFile(static_cast<int64_t>(bytes.size() - target), 2), 0);
    }
    ASSERT_EQ(file.position(), static_cast<int64_t>(target)) << "step " << step;
    pos = target;
  }
  EXPECT_EQ(file.closeLineFile(), 0);
}

TEST(LineFileTest, SeeksBackAndForthMatchAStraightReading) {
  // Mixed line ends, stretches with no CR at all (as in most logs), long
  // lines cut into pieces, over several buffers.
  std::mt19937 rng(1234);
  auto below = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
  std::string bytes;
  while (bytes.size() < 5 * LineFile::kBufferSize / 2) {
    bool lfOnly = bytes.size() / 40000 % 2 == 1;
    size_t length = below(20) == 0 ? 1000 + below(1500) : below(300);
    for (size_t i = 0; i < length; ++i) bytes += static_cast<char>('a' + below(26));
    size_t end = lfOnly ? 1 : below(3);
    bytes += end == 0 ? "\r\n" : end == 1 ? "\n" : "\r";
  }
  checkAgainstStraightReading(bytes, LineFile::kBufferSize, 20000, "mixed");
}

// Files made to put line ends at every place the reader treats apart: each
// byte of a 64-byte block (a CR LF pair across two blocks too), around the
// end of the window, the refill and the end of the file; the first CR after
// a long stretch without one; bytes that are a CR or LF but for their high
// bit. Each is read through buffers from the smallest a window allows up.
TEST(LineFileTest, AwkwardFilesAtEveryBufferSizeMatchAStraightReading) {
  auto linesOfEveryLength = [](size_t from, size_t to, const std::string& end) {
    std::string bytes;
    for (size_t n = from; n <= to; ++n) {
      for (size_t i = 0; i < n; ++i) bytes += static_cast<char>('a' + (n + i) % 26);
      bytes += end;
    }
    return bytes;
  };
  std::string lfLines = linesOfEveryLength(0, 150, "\n");
  std::string late = lfLines + lfLines + "cr here\r\n" + lfLines + "lone\rcr";
  std::string odd;
  for (int i = 0; i < 400; ++i) {
    odd += std::string("a\x8a\x8d") + std::string(1, '\0') + "\t" + std::to_string(i);
    odd += i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\n\r";
  }
  const struct {
    const char* what;
    std::string bytes;
  } files[] = {
      {"LF lines of every length", lfLines},
      {"CR LF lines of every length", linesOfEveryLength(0, 150, "\r\n")},
      {"CR lines of every length", linesOfEveryLength(0, 150, "\r")},
      {"LF lines about a window long", linesOfEveryLength(940, 1090, "\n")},
      {"CR LF lines about a window long", linesOfEveryLength(950, 1080, "\r\n")},
      {"a CR only after long stretches", late},
      {"near line ends and NUL", odd},
      {"a line of three windows", lfLines + std::string(3100, 'x') + "\r\n" + lfLines},
      {"empty lines", std::string(700, '\n') + std::string(500, '\r') + "\r\n\r\n\n\r"},
      {"ends in CR", lfLines + "last\r"},
      {"last line without end", lfLines + "last"},
  };
  const size_t bufferSizes[] = {LineFile::kWindow + 1, 1089, 1500, 2048, 4099,
                                LineFile::kBufferSize};
  for (const auto& f : files) {
    for (size_t size : bufferSizes) checkAgainstStraightReading(f.bytes, size, 3000, f.what);
  }
}

TEST(LineFileTest, SeesLinesAppendedAfterTheEnd) {
  test::TempDir dir;
  std::string name = dir.write("grow.log", "one\n");
  LineFile file;
  ASSERT_EQ(file.openLineFile(name), 0);
  std::string_view line;
  ASSERT_TRUE(file.nextLine(line));
  EXPECT_FALSE(file.nextLine(line));
  test::writeFile(name, "one\ntwo\n");
  ASSERT_TRUE(file.nextLine(line));
  EXPECT_EQ(line, "two");
}

TEST(LineFileTest, FailuresGiveTheSystemsCode) {
  LineFile file;
  EXPECT_EQ(file.openLineFile("/nonexistent-dir/none.txt"), ENOENT);
  std::string_view line;
  EXPECT_FALSE(file.nextLine(line));
  EXPECT_EQ(file.readError(), EBADF);

  // Nor does a file that fails to open show the lines of the one before.
  test::TempDir dir;
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "line " + std::to_string(i) + "\n";
  ASSERT_EQ(file.openLineFile(dir.write("f.log", text)), 0);
  ASSERT_TRUE(file.nextLine(line));
  EXPECT_EQ(file.openLineFile("/nonexistent-dir/none.txt"), ENOENT);
  EXPECT_FALSE(file.nextLine(line));
  EXPECT_EQ(file.readError(), EBADF);
}

// A read that fails part-way ends the lines with the system's code; the
// lines before it were whole, and the end of a file is no error.
TEST(LineFileTest, AReadErrorPartWayIsToldApartFromTheEnd) {
  test::TempDir dir;
  std::string text;
  for (int i = 0; i < 60000; ++i) text += "line " + std::to_string(i) + "\n";
  const std::string name = dir.write("bad.log", text);
  test::FaultyFiles files;
  files.readFault = {"bad.log", int64_t(LineFile::kBufferSize) + 1000, EIO};
  LineFile file(files);
  ASSERT_EQ(file.openLineFile(name), 0);
  std::string_view line;
  int64_t lines = 0;
  std::string last;
  while (file.nextLine(line)) {
    ++lines;
    last = line;
  }
  EXPECT_EQ(file.readError(), EIO);
  EXPECT_GT(lines, 1000);
  EXPECT_LT(lines, 60000);
  EXPECT_EQ(last, "line " + std::to_string(lines - 1));
}

}  // namespace
}  // namespace norvek
