/*
 * Checks the year given to the first lines of a log that has no years in its dates. The helper
 * `anchor` writes a log to a temporary directory, runs yearOfLogFile on it with file times chosen
 * by the test, and folds the debug log line, a console warning and the countedWrong flag into one
 * string. The tests compare that string and the year, first for logs read from their start, then
 * for logs with an index that already counted the years.
 */
#include "logs/year_anchor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_util.h"

namespace norvek {
namespace {

// "DD Mon HH:MM text": a date in every line, no year.
MsdDefinition withoutYears() {
  MsdDefinition msd;
  msd.dateInEachLine = true;
  // In "30 Dec 10:00 a" the day stands at column 1 and the three letters of the month at column 4.
  msd.dateDay = DayPart{1, "", 0};
  msd.dateMonth = DatePart{4, 3, "", 0};
  return msd;
}

class TimedPlatform : public test::FakePlatform {
 public:
  std::optional<FileTimes> times;
  // Answers for any name with what the test stored, so the real times of the temporary file play
  // no part.
  std::optional<FileTimes> fileTimes(const std::string&) override { return times; }
};

struct Anchored {
  int createYear;
  std::string said;  // the debug log's line, or the warning
};

class YearAnchorTest : public ::testing::Test {
 protected:
  Anchored anchor(const std::string& text, const FileTimes& times, const CountedYears* counted = nullptr,
                  int64_t* endAt = nullptr) {
    platform.times = times;
    const std::string name = dir.write("binkd", text);
    LineFile file;
    EXPECT_EQ(file.openLineFile(name), 0);
    QuietLines quiet;
    const MsdDefinition msd = withoutYears();
    auto rule = [&](std::string_view line, LogClock& clock) {
      return clock.applyDateRule(line, ClockContext{msd, 2026, quiet, rep.log(), false}) ==
             DateLine::Read;
    };
    const std::string logName = dir.file("debug.log");
    // yearOfLogFile writes its CREATE=FILE line at level 2, so the log is opened with that level.
    rep.openLogfile(logName, true, 2);
    rep.releaseLog();
    FileYear year = yearOfLogFile(file, name, msd, rule, counted, rep, "MailerLogFile");
    if (endAt) *endAt = file.position();
    rep.log().closeLogfile();
    std::string said = test::readFile(logName);
    // Drops what precedes the message. Without a CREATE=FILE line find returns npos and substr
    // throws, so the test fails here.
    said = said.substr(said.find("CREATE=FILE"));
    said = said.substr(0, said.find('\n'));
    // The temporary path is not known beforehand, so a fixed mark replaces it. The warning is
    // appended after this loop and still holds the path.
    for (size_t p; (p = said.find(name)) != std::string::npos;) said.replace(p, name.size(), "<log>");
    if (!platform.fakeConsole.plain.empty()) said += " | " + platform.fakeConsole.plain.back();
    if (year.countedWrong) said += " | counted wrong";
    return Anchored{year.createYear, said};
  }

  test::TempDir dir;
  TimedPlatform platform;
  Reporter rep{platform, "Norvek"};
};

// The clock starts counting in the newest content's year, and the shift corrects it afterwards. In
// the first case 30 Dec counts as 2026 and 01 Jan as 2027; the last line belongs to 2026, so the
// shift is -1 and the log begins in 2025. With two wraps the count ends in 2028, the shift is -2
// and the result 2024.
TEST_F(YearAnchorTest, TheLastDatedLineBelongsToTheYearOfTheNewestContent) {
  const DateTime jan4{2026, 1, 4, 10, 0, 0};
  const std::string newYear = "30 Dec 10:00 a\n31 Dec 23:50 b\n01 Jan 00:10 c\n";
  struct Case {
    const char* what;
    std::string text;
    FileTimes times;
    Anchored expected;
  } cases[] = {
      {"New Year inside the log, born later", newYear, FileTimes{DateTime{2026, 12, 1, 0, 0, 0}, jan4, {}},
       {2025,
        "CREATE=FILE: 2025 for '<log>': its last dated line is of 01.01.2026, by its "
        "modification time (04.01.2026 10:00:00)"}},
      {"the last month after the time's month: the year before", "20 Dec 10:00 a\n",
       FileTimes{{}, jan4, {}},
       {2025,
        "CREATE=FILE: 2025 for '<log>': its last dated line is of 20.12.2025, by its "
        "modification time (04.01.2026 10:00:00)"}},
      {"two wraps", "05 Nov 10:00 a\n01 Jan 10:00 b\n01 Mar 10:00 c\n02 Feb 10:00 d\n",
       FileTimes{{}, DateTime{2026, 2, 3, 0, 0, 0}, {}},
       {2024,
        "CREATE=FILE: 2024 for '<log>': its last dated line is of 02.02.2026, by its "
        "modification time (03.02.2026 00:00:00)"}},
      {"compressed: the header's time, not the file's", newYear,
       FileTimes{{}, DateTime{2027, 6, 1, 0, 0, 0}, jan4},
       {2025,
        "CREATE=FILE: 2025 for '<log>': its last dated line is of 01.01.2026, by the time in "
        "its gzip header (04.01.2026 10:00:00)"}},
      {"no dated line", "no date here\n", FileTimes{{}, jan4, {}},
       {2026, "CREATE=FILE: 2026 for '<log>' from its modification time (04.01.2026 10:00:00): no dated line"}},
      // The clock says 5 March 2026: a file time behind its lines shows.
      {"lines after today", "30 Dec 10:00 a\n31 Dec 23:50 b\n", FileTimes{{}, DateTime{2026, 12, 30, 0, 0, 0}, {}},
       {2026,
        "CREATE=FILE: 2026 for '<log>': its last dated line is of 31.12.2026, by its "
        "modification time (30.12.2026 00:00:00) | MailerLogFile '<log>': CREATE=FILE dates its last "
        "lines 31.12.2026, after today; is the file's time right?"}},
  };
  for (const Case& c : cases) {
    // The helper appends the last console line it finds, so a warning from one case would show up
    // in the next.
    platform.fakeConsole.plain.clear();
    Anchored got = anchor(c.text, c.times);
    if (auto p = got.said.find(dir.file("binkd")); p != std::string::npos) {
      got.said.replace(p, dir.file("binkd").size(), "<log>");
    }
    EXPECT_EQ(got.createYear, c.expected.createYear) << c.what;
    EXPECT_EQ(got.said, c.expected.said) << c.what;
  }
}

// With an index, the years up to its last date are counted already: only
// the lines from there are read, and an index that counted other years
// than the file's time gives now is told.
TEST_F(YearAnchorTest, AnIndexSparesReadingTheLogAgain) {
  const std::string text = "30 Dec 10:00 a\n31 Dec 23:50 b\n01 Jan 00:10 c\n02 Jan 08:00 d\n";
  const int64_t lastOffset = static_cast<int64_t>(text.find("02 Jan"));
  const FileTimes times{{}, DateTime{2026, 1, 4, 10, 0, 0}, {}};
  // Counting resumes at 2.1.2026 and the last line confirms that year, so the shift is 0 and the
  // index's first year, 2025, stands.
  CountedYears right{Date{30, 12, 2025}, Date{2, 1, 2026}, lastOffset};
  int64_t at = -1;
  Anchored got = anchor(text, times, &right, &at);
  EXPECT_EQ(got.createYear, 2025);
  EXPECT_EQ(at, 0);  // put back at its start
  // The same index counted one year too low: its last date falls in 2025, the file's time says
  // 2026, so the shift of 1 turns 2024 into 2025 and sets countedWrong.
  CountedYears shifted{Date{30, 12, 2024}, Date{2, 1, 2025}, lastOffset};
  got = anchor(text, times, &shifted);
  EXPECT_EQ(got.createYear, 2025);
  EXPECT_NE(got.said.find("| counted wrong"), std::string::npos) << got.said;
}

}  // namespace
}  // namespace norvek
