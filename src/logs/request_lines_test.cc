/*
 * Runs tables of log lines and paths through the date, content and file name functions and
 * compares each result with an expected text. Two render overloads turn a result into a single
 * string, so one comparison covers all its fields, including those that should have stayed at
 * their defaults. The input is streamed into each table expectation to tell which row failed.
 */
#include "logs/request_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/numbers.h"

namespace norvek {
namespace {

// "kind path size speed" in one line, so that a failing case names all.
std::string render(const RequestLine& r) {
  // Indexed by the enum's value, so the names must stand in the order of RequestLine::Kind; a kind
  // added there needs its name here, or the index runs past the array.
  static const char* kKinds[] = {"nothing", "file", "speed", "connect"};
  return std::string(kKinds[static_cast<int>(r.kind)]) + " '" + std::string(r.path) + "' " + intText(r.size) +
         " " + intText(r.speed);
}

struct ContentCase {
  const char* line;
  const char* expected;
};

TEST(RequestLines, MxBuckContent) {
  // In the usual row word 6 is "12345)" and word 7 the path. A bare "(Sende" is still a file,
  // since an empty word 6 is none of the excluded ones. 99999999999 does not fit 32 bits and is
  // expected as 0, not as the largest value. The speed is the line's last word, so a line ending
  // in "OurAka" offers that word itself and reads as 0.
  const ContentCase cases[] = {
      {"+ 06.03.00 10:00:05 MXB (Sende 12345) C:\\FILES\\NODELIST.Z99",
       "file 'C:\\FILES\\NODELIST.Z99' 12345 0"},
      // "Magic" takes path and size one word further right.
      {"+ 06.03.00 10:00:09 MXB (Sende Magic 2000) D:\\PUB\\files.lst",
       "file 'D:\\PUB\\files.lst' 2000 0"},
      {"+ 06.03.00 10:00:10 MXB (Sende SendMail) C:\\MAIL\\1.PKT", "nothing '' 0 0"},
      {"+ 06.03.00 10:00:10 MXB (Sende RequestMail) C:\\MAIL\\1.PKT", "nothing '' 0 0"},
      {"+ 06.03.00 10:00:11 MXB (Sende TIC-File 500) C:\\TIC\\X.TIC", "nothing '' 0 0"},
      {"+ 06.03.00 10:00:11 MXB (Sende BBS-File 500) C:\\BBS\\X.ZIP", "nothing '' 0 0"},
      // Sizes that are not numbers, or negative, read as 0.
      {"+ 06.03.00 10:00:05 MXB (Sende big) C:\\A.ZIP", "file 'C:\\A.ZIP' 0 0"},
      {"+ 06.03.00 10:00:05 MXB (Sende -5) C:\\A.ZIP", "file 'C:\\A.ZIP' 0 0"},
      {"+ 06.03.00 10:00:05 MXB (Sende 99999999999) C:\\A.ZIP", "file 'C:\\A.ZIP' 0 0"},
      // Missing words: an empty path and size.
      {"+ 06.03.00 10:00:05 MXB (Sende", "file '' 0 0"},
      {"+ 06.03.00 10:00:05 MXB (sende 12) C:\\A.ZIP", "nothing '' 0 0"},
      {"+ 06.03.00 10:00:01 MXB OurAka 2:240/5 CONNECT 33600", "speed '' 0 33600"},
      {"+ 06.03.00 10:00:01 MXB OurAka", "speed '' 0 0"},
      {"+ 06.03.00 10:00:00 MXB Request from 2:240/2 Begin", "connect '' 0 0"},
      {"+ 06.03.00 10:00:00 MXB Request from 2:240/2 begin", "nothing '' 0 0"},
      {"", "nothing '' 0 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(render(mxBuckContent(c.line)), c.expected) << c.line;
}

TEST(RequestLines, MaxFreqContent) {
  // The bracket rows separate shape from content: "12000" without its opening bracket or "bytes"
  // without its closing one makes the line nothing, while "(x bytes)" has the right shape and
  // remains a file, with size 0. The bare "Xfertime:" row has no word 9 and must give speed 0.
  const ContentCase cases[] = {
      {"> 31 Dec 23:58:30 MAXF Found C:\\FILES\\OLD.ZIP (1000 bytes)",
       "file 'C:\\FILES\\OLD.ZIP' 1000 0"},
      // The size word must begin with "(" and the next word end with ")".
      {"> 01 Jan 00:01:30 MAXF Found C:\\NODEDIFF.A99 12000 bytes)", "nothing '' 0 0"},
      {"> 01 Jan 00:01:30 MAXF Found C:\\NODEDIFF.A99 (12000 bytes", "nothing '' 0 0"},
      {"> 01 Jan 00:01:30 MAXF Found C:\\NODEDIFF.A99 (x bytes)", "file 'C:\\NODEDIFF.A99' 0 0"},
      {"> 01 Jan 00:01:30 MAXF found C:\\NODEDIFF.A99 (1 bytes)", "nothing '' 0 0"},
      {"> 31 Dec 23:59:10 MAXF Xfertime: 10s at /9600", "speed '' 0 9600"},
      {"> 31 Dec 23:59:10 MAXF Xfertime:", "speed '' 0 0"},
      {"> 31 Dec 23:58:00 MAXF Begin request from 2:240/7", "connect '' 0 0"},
      {"> 31 Dec 23:58:00 MAXF", "nothing '' 0 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(render(maxFreqContent(c.line)), c.expected) << c.line;
}

TEST(RequestLines, FileNameOfPath) {
  struct Case {
    const char* path;
    const char* cut83;  // norvek
    const char* other;  // norvek-win and norvek-2, before the cut at 12
  };
  const std::string longName(200, 'a');
  // ".profile" has its first dot at the front, so the cut form is an empty stem plus four
  // characters, ".PRO". In the last row the literal is broken after \xE1 because the "e" that
  // follows would otherwise be taken as another hex digit; the bytes above 0x7F are expected to
  // pass through unchanged.
  const Case cases[] = {
      {"C:\\FILES\\NODELIST.Z99", "NODELIST.Z99", "NODELIST.Z99"},
      {"C:NODELIST.Z99", "NODELIST.Z99", "NODELIST.Z99"},
      {"/home/pub/VeryLongFileName.tar.gz", "VERYLONG.TAR", "VERYLONGFILENAME.TAR.GZ"},
      {"nodelist", "NODELIST", "NODELIST"},
      {"d:\\x\\archive_2000", "ARCHIVE_", "ARCHIVE_2000"},
      {"a/b\\c:.profile", ".PRO", ".PROFILE"},
      {"C:\\FILES\\", "", ""},
      {"", "", ""},
      {"C:\\FILES\\Gr\xFC\xE1""e.txt", "GR\xFC\xE1""E.TXT", "GR\xFC\xE1""E.TXT"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(requestFileName(c.path, true), c.cut83) << c.path;
    EXPECT_EQ(requestFileName(c.path, false), c.other) << c.path;
  }
  // Without a dot only the stem limit applies, leaving 8 of the 200 letters. The other form keeps
  // all 200, as the cut at 12 belongs to countRequest.
  EXPECT_EQ(requestFileName("C:\\" + longName, true), "AAAAAAAA");
  EXPECT_EQ(requestFileName("C:\\" + longName, false).size(), 200u);
}

// "day|month|year|time" as the layout finds them; the year as "-" for a
// layout without one.
std::string render(const DateTexts& t) {
  // The dash keeps a layout without a year apart from a year that was looked for and found empty,
  // as in "06|03||/8".
  return std::string(t.day) + "|" + std::string(t.month) + "|" +
         (t.hasYear ? std::string(t.year) : std::string("-")) + "|" + std::string(t.time) + "/" +
         intText(t.timeLength);
}

// The texts are expected raw, even where they make no date. "6.3.00" is cut at offsets 0, 3 and 6
// into "6.", ".0" and nothing, and "MxBuck" in the banner row gives "Mx" and "uc" the same way.
// "Mai" and "mar" pass as they stand, since only the length of a month is tested.
TEST(RequestLines, DateTextsOfTheFixedWordLayouts) {
  struct Case {
    bool mxBuck;
    const char* line;
    const char* expected;
  } cases[] = {
      {true, "+ 06.03.00 10:00:05 MXB x", "06|03|00|10:00:05/8"},
      {true, "+ 6.3.00 1:2:3", "6.|.0||1:2:3/8"},
      {true, "+ 06.03", "06|03||/8"},
      // A line that is no dated line: no day at all.
      {true, "------------ MxBuck started ------------", "Mx|uc||started/8"},
      {true, "+", "|||/8"},
      {false, "> 06 Mar 14:07:00 MAXF Begin", "06|Mar|-|14:07:00/8"},
      {false, "> 06 mar 14:07:00", "06|mar|-|14:07:00/8"},
      // Only three letters name a month.
      {false, "> 02 January 01:00:00 x", "02||-|01:00:00/8"},
      {false, "> 01 Mai 01:00:00 x", "01|Mai|-|01:00:00/8"},
      {false, "> x6 Mar", "x6|Mar|-|/8"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(render(c.mxBuck ? mxBuckDateTexts(c.line) : maxFreqDateTexts(c.line)), c.expected)
        << c.line;
  }
}

}  // namespace
}  // namespace norvek
