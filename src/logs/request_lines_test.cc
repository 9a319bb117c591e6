#include "logs/request_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/numbers.h"

namespace norvek {
namespace {

class Recorded : public LineWarnings {
 public:
  std::vector<std::string> texts;
  void lineWarning(std::string_view text) override { texts.emplace_back(text); }
};

// "kind path size speed" in one line, so that a failing case names all.
std::string render(const RequestLine& r) {
  static const char* kKinds[] = {"nothing", "file", "speed", "connect"};
  return std::string(kKinds[r.kind]) + " '" + std::string(r.path) + "' " + intText(r.size) +
         " " + intText(r.speed);
}

struct ContentCase {
  const char* line;
  const char* expected;
};

TEST(RequestLines, MxBuckContent) {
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
    const char* dos;    // norvek
    const char* other;  // norvek-win and norvek-2, before the cut at 12
  };
  const std::string longName(200, 'a');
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
    EXPECT_EQ(requestFileName(c.path, true), c.dos) << c.path;
    EXPECT_EQ(requestFileName(c.path, false), c.other) << c.path;
  }
  EXPECT_EQ(requestFileName("C:\\" + longName, true), "AAAAAAAA");
  EXPECT_EQ(requestFileName("C:\\" + longName, false).size(), 200u);
}

std::string dateTime(const LogClock& clock) {
  const Date& d = clock.curDate;
  const TimeOfDay& t = clock.curtime;
  return intText(d.day) + "." + intText(d.month) + "." + intText(d.year) + " " + intText(t.hour) +
         ":" + intText(t.minute) + ":" + intText(t.second);
}

TEST(RequestLines, MxBuckDateAndTime) {
  struct Case {
    const char* line;
    const char* expected;
    const char* warnings;
  };
  // Each line after 07.03.1999 12:00:00.
  const Case cases[] = {
      {"+ 06.03.00 10:00:05 x", "6.3.2000 10:0:5", ""},
      {"+ 31.12.99 23:59:59 x", "31.12.1999 23:59:59", ""},
      // Run in 2026: 76 is 1976, 75 is 2075.
      {"+ 01.01.76 00:00:00 x", "1.1.1976 0:0:0", ""},
      {"+ 01.01.75 00:00:00 x", "1.1.2075 0:0:0", ""},
      {"+ 00.13.00 10:00:05 x", "7.3.2000 10:0:5", "Cannot parse day|Cannot parse month|"},
      {"+ 32.xx.00 10:00:05 x", "7.3.2000 10:0:5", "Cannot parse day|Cannot parse month|"},
      // A part that is no number reads as 0, the year too.
      {"+ 06.03.?? 1a:-1:5 x", "6.3.2000 0:0:5", ""},
      {"+", "7.3.2000 0:0:0", "Cannot parse day|Cannot parse month|"},
      // No range check on the time: it only orders the requests.
      {"+ 06.03.00 99:99:99", "6.3.2000 99:99:99", ""},
  };
  for (const auto& c : cases) {
    LogClock clock;
    clock.curDate = Date{7, 3, 1999};
    clock.curtime = TimeOfDay{12, 0, 0};
    Recorded warnings;
    mxBuckDateTime(c.line, clock, 2026, warnings);
    std::string shown;
    for (const auto& w : warnings.texts) shown += w + "|";
    EXPECT_EQ(dateTime(clock), c.expected) << c.line;
    EXPECT_EQ(shown, c.warnings) << c.line;
  }
}

TEST(RequestLines, MaxFreqYearTurnsOnceAtNewYear) {
  DebugLog log([] { return DateTime{}; });
  Recorded warnings;
  LogClock clock;
  clock.curDate = Date{0, 0, 1999};
  const char* lines[] = {
      "> 30 Nov 10:00:00 x",  // 1999
      "> 31 Dec 23:58:00 x",  // 1999
      "> 01 Jan 00:01:00 x",  // 2000
      "> 01 jan 00:02:00 x",  // month names in any case
      "> 02 January 01:00:00 x",  // not a month name: the month stays
      "> 00 Feb 02:00:00 x",  // the day stays
      "> 03 Mar 03:00:00 x",
  };
  std::vector<std::string> seen;
  for (const char* line : lines) {
    maxFreqDateTime(line, clock, warnings, log, false);
    seen.push_back(dateTime(clock));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"30.11.1999 10:0:0", "31.12.1999 23:58:0",
                                            "1.1.2000 0:1:0", "1.1.2000 0:2:0", "2.1.2000 1:0:0",
                                            "2.2.2000 2:0:0", "3.3.2000 3:0:0"}));
  EXPECT_EQ(warnings.texts, std::vector<std::string>{"Cannot parse day"});
}

TEST(RequestLines, MaxFreqLineWithoutMonthLeavesTheYear) {
  DebugLog log([] { return DateTime{}; });
  Recorded warnings;
  LogClock clock;
  clock.curDate = Date{0, 0, 1999};
  // A log that begins with a line without a month name: month 0 is not
  // lower than anything, so the year stays.
  maxFreqDateTime("> 05 ??? 10:00:00 x", clock, warnings, log, false);
  maxFreqDateTime("> 06 Jan 10:00:00 x", clock, warnings, log, false);
  EXPECT_EQ(dateTime(clock), "6.1.1999 10:0:0");
}

}  // namespace
}  // namespace norvek
