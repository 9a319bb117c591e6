// End to end: REPORT_CHARSET UTF-8 writes the same reports as code page 437
// does, only in another character set. The code page 437 reports are
// decoded by the C library's iconv, not by the program's own table.
#include <iconv.h>

#include <gtest/gtest.h>

#include <string>

#include "test_util.h"

namespace norvek::test {
namespace {

const std::string kFixtures = std::string(NORVEK_SOURCE_DIR) + "/tests/fixtures/reports/";

std::string cp437ToUtf8ByIconv(const std::string& text) {
  iconv_t cd = iconv_open("UTF-8", "CP437");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "<no iconv for CP437>";
  std::string in = text;
  std::string out(text.size() * 4, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1)) return "<iconv failed>";
  out.resize(out.size() - outLeft);
  return out;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

const char kStatistics[] =
    "MAILERLOG calls.log MSDFILE=./calls.msd\n"
    "GRAPHIC_HEIGHT 2\n"
    "STATISTIC MAILER INOUT MONTH month.txt\n"
    "STATISTIC MAILER IN WEEK week.txt\n";

// Runs the configuration and returns its two reports, joined.
std::string reports(const std::string& cfg) {
  TempDir dir;
  for (const char* name : {"calls.log", "calls.msd"}) dir.write(name, readFile(kFixtures + name));
  dir.write("x.cfg", cfg);
  RunResult r = runProgram("norvek", {"-CFG:x.cfg", "-DAY:6", "-MONTH:3", "-YEAR:2000"}, dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  return dir.read("month.txt") + dir.read("week.txt");
}

TEST(ReportCharsetTest, Utf8ReportsReadLikeCodePage437Ones) {
  // "März", the "ä" as code page 437 writes it.
  const std::string cp437 = reports(std::string(kStatistics) +
                                    "LANGDEF\n  MONTHNAME 3 M\x84rz\n  DAYS Tage\nENDLANGDEF\n");
  ASSERT_NE(cp437.find("M\x84rz 2000"), std::string::npos) << cp437;
  ASSERT_NE(cp437.find("\xC4\xC4\xC4"), std::string::npos);
  const std::string decoded = cp437ToUtf8ByIconv(cp437);

  struct Case {
    const char* name;
    std::string cfg;
    std::string expected;
  } cases[] = {
      // The keyword after the blocks it concerns.
      {"code page 437 texts",
       std::string(kStatistics) +
           "LANGDEF\n  MONTHNAME 3 M\x84rz\n  DAYS Tage\nENDLANGDEF\nREPORT_CHARSET UTF-8\n",
       decoded},
      // A configuration saved by a UTF-8 editor.
      {"UTF-8 texts",
       "report_charset utf-8\n" + std::string(kStatistics) +
           "LANGDEF\n  MONTHNAME 3 M\xC3\xA4rz\n  DAYS Tage\nENDLANGDEF\n"
           "OUTPUTDEF\n  HORIZLINE \xE2\x94\x80\nENDOUTPUTDEF\n",
       decoded},
      // A rule character that code page 437 does not have.
      {"heavy rules",
       "REPORT_CHARSET UTF-8\n" + std::string(kStatistics) +
           "LANGDEF\n  MONTHNAME 3 M\xC3\xA4rz\n  DAYS Tage\nENDLANGDEF\n"
           "OUTPUTDEF\n  HORIZLINE \xE2\x94\x81\nENDOUTPUTDEF\n",
       replaceAll(decoded, "\xE2\x94\x80", "\xE2\x94\x81")},
  };
  for (const Case& c : cases) EXPECT_EQ(reports(c.cfg), c.expected) << c.name;
}

}  // namespace
}  // namespace norvek::test
