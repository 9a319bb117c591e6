#include "logs/log_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace norvek {
namespace {

class Recorded : public LineWarnings {
 public:
  void lineWarning(std::string_view text) override { texts.emplace_back(text); }
  std::vector<std::string> texts;
};

// "DD Mon YY HH:MM:SS text" with a date in every line.
MsdDefinition everyLine(int timeLength = 8) {
  MsdDefinition msd;
  msd.dateInEachLine = true;
  msd.dateDay = DayPart{1, "", 0};
  msd.dateMonth = DatePart{4, 3, "", 0};
  msd.dateYear = DatePart{8, 2, "", 0};
  msd.time = DatePart{11, static_cast<uint8_t>(timeLength), "", 0};
  return msd;
}

// Date lines marked "DATE" (times at column 11 of every line).
MsdDefinition dateLines() {
  MsdDefinition msd = everyLine(5);
  msd.dateInEachLine = false;
  msd.identDateLine.signs = {Sign{0, "DATE"}};
  return msd;
}

struct ClockTest {
  explicit ClockTest(MsdDefinition m) : msd(std::move(m)) {}
  ClockContext ctx() { return ClockContext{msd, 2001, warnings, log, false}; }
  MsdDefinition msd;
  Recorded warnings;
  DebugLog log{[] { return DateTime{}; }};
  LogClock clock;
};

TEST(LogClock, DateLines) {
  struct Case {
    const char* line;
    Date date;
    const char* warning;  // several are parted by "|"
  } cases[] = {
      {"05 Mar 01 10:00:00", {5, 3, 2001}, ""},
      {"05 mar 98 10:00:00", {5, 3, 1998}, ""},  // two-digit years near 2001
      {"05 Mar 49 10:00:00", {5, 3, 2049}, ""},
      {"05 Mar 51 10:00:00", {5, 3, 1951}, ""},
      {"05 MAR 01 10:00:00", {5, 3, 2001}, ""},
      // A line with any part that does not parse sets nothing: two writers
      // at once leave torn lines such as "115".
      {"32 Mar 01 10:00:00", {7, 6, 1999}, "Cannot parse day"},
      {"xx Mar 01 10:00:00", {7, 6, 1999}, "Cannot parse day"},
      {"05 Xyz 01 10:00:00", {7, 6, 1999}, "Cannot parse month"},
      {"05 Mar x1 10:00:00", {7, 6, 1999}, "Cannot parse year, ignore"},
      // One line, one fault: the first part that does not parse is told.
      {"115", {7, 6, 1999}, "Cannot parse month"},
      {"xx Xyz x1 10:00:00", {7, 6, 1999}, "Cannot parse day"},
      // Only days the calendar has.
      {"00 Mar 01 10:00:00", {7, 6, 1999}, "Cannot parse day"},
      {"31 Apr 01 10:00:00", {7, 6, 1999}, "Date does not exist: 31.04.2001"},
      {"30 Feb 00 10:00:00", {7, 6, 1999}, "Date does not exist: 30.02.2000"},
      {"29 Feb 01 10:00:00", {7, 6, 1999}, "Date does not exist: 29.02.2001"},
      {"29 Feb 00 10:00:00", {29, 2, 2000}, ""},
      {"31 Dec 01 10:00:00", {31, 12, 2001}, ""},
      {"05 Mar 01", {7, 6, 1999}, ""},
      {"05 Mar 01 1", {7, 6, 1999}, ""},
      {"05 Mar 01 10:75:00", {7, 6, 1999}, ""},
  };
  for (const auto& c : cases) {
    ClockTest t(everyLine());
    t.clock.curDate = Date{7, 6, 1999};
    t.clock.applyDateRule(c.line, t.ctx());
    EXPECT_EQ(t.clock.curDate, c.date) << c.line;
    std::vector<std::string> expected;
    for (std::string_view rest = c.warning; !rest.empty();) {
      size_t bar = std::min(rest.find('|'), rest.size());
      expected.emplace_back(rest.substr(0, bar));
      rest.remove_prefix(std::min(bar + 1, rest.size()));
    }
    EXPECT_EQ(t.warnings.texts, expected) << c.line;
  }
}

TEST(LogClock, NumericMonthBeyondTheCalendar) {
  MsdDefinition msd = everyLine();
  msd.dateMonth = DatePart{4, 2, "", 0};
  ClockTest t(msd);
  t.clock.applyDateRule("05 03  01 10:00:00", t.ctx());
  EXPECT_EQ(t.clock.curDate, (Date{5, 3, 2001}));
  t.clock.applyDateRule("06 13  01 10:00:00", t.ctx());
  EXPECT_EQ(t.clock.curDate, (Date{5, 3, 2001}));
  EXPECT_EQ(t.warnings.texts, std::vector<std::string>{"Cannot parse month"});
}

// Which kind of date line each is: a date the calendar lacks is told
// apart from one that does not parse, for the readers count nothing on it.
TEST(LogClock, ImpossibleDatesAreNeitherTakenNorUnreadable) {
  ClockTest t(everyLine());
  t.clock.reset(t.msd, 0);
  EXPECT_EQ(t.clock.applyDateRule("31 Apr 01 10:00:00", t.ctx()), DateLine::Impossible);
  EXPECT_EQ(t.clock.curDate, (Date{0, 0, 0}));
  EXPECT_EQ(t.clock.applyDateRule("31 Xyz 01 10:00:00", t.ctx()), DateLine::Unreadable);
  EXPECT_EQ(t.clock.applyDateRule("30 Apr 01 10:00:00", t.ctx()), DateLine::Read);
  EXPECT_EQ(t.clock.applyDateRule("31 Apr 01 10:00:00", t.ctx()), DateLine::Impossible);
  EXPECT_EQ(t.clock.curDate, (Date{30, 4, 2001}));
}

TEST(LogClock, YearlessLogsTurnOverAtNewYear) {
  MsdDefinition msd = everyLine();
  msd.dateYear.reset();
  ClockTest t(msd);
  t.clock.reset(msd, 2002);
  for (const char* line : {"30 Dec    10:00:00", "31 Dec    10:00:00", "01 Jan    10:00:00",
                           "02 Jan    10:00:00"}) {
    t.clock.applyDateRule(line, t.ctx());
  }
  EXPECT_EQ(t.clock.curDate, (Date{2, 1, 2003}));
  // 29 February in the year the months have counted to: 2004 has it.
  t.clock.reset(msd, 2003);
  for (const char* line : {"01 Dec    10:00:00", "29 Feb    10:00:00"}) {
    t.clock.applyDateRule(line, t.ctx());
  }
  EXPECT_EQ(t.clock.curDate, (Date{29, 2, 2004}));
  t.clock.reset(msd, 2002);
  EXPECT_EQ(t.clock.applyDateRule("01 Dec    10:00:00", t.ctx()), DateLine::Read);
  EXPECT_EQ(t.clock.applyDateRule("29 Feb    10:00:00", t.ctx()), DateLine::Impossible);
  EXPECT_EQ(t.clock.curDate, (Date{1, 12, 2002}));
  EXPECT_EQ(t.clock.switchYearMonth, 12);
  EXPECT_EQ(t.warnings.texts, std::vector<std::string>{"Date does not exist: 29.02.2003"});
}

TEST(LogClock, Times) {
  struct Case {
    int length;
    const char* line;
    TimeOfDay time;
    const char* warning;
  } cases[] = {
      {8, "05 Mar 01 10:20:30", {10, 20, 30}, ""},
      {5, "05 Mar 01 10:20", {10, 20, 0}, ""},
      {4, "05 Mar 01 1020", {10, 20, 0}, ""},
      {6, "05 Mar 01 102030", {10, 20, 30}, ""},
      // Times the day does not have are not taken.
      {5, "05 Mar 01 25:10", {0, 0, 0}, "Time does not exist: 25:10"},
      {5, "05 Mar 01 24:00", {0, 0, 0}, "Time does not exist: 24:00"},
      {5, "05 Mar 01 12:60", {0, 0, 0}, "Time does not exist: 12:60"},
      {5, "05 Mar 01 23:60", {0, 0, 0}, "Time does not exist: 23:60"},
      {8, "05 Mar 01 99:99:99", {0, 0, 0}, "Time does not exist: 99:99:99"},
      {8, "05 Mar 01 10:20:60", {0, 0, 0}, "Time does not exist: 10:20:60"},
      {5, "05 Mar 01 23:59", {23, 59, 0}, ""},
      {5, "05 Mar 01 ab:10", {1, 10, 0}, "Cannot parse hour, will use 1 instead"},
      {5, "05 Mar 01 -1:10", {1, 10, 0}, "Cannot parse hour, will use 1 instead"},
      {5, "05 Mar 01 10:x", {10, 1, 0}, "Cannot parse minutes, will use 1 instead"},
      {8, "05 Mar 01 10:20:yy", {10, 20, 1}, "Cannot parse seconds, will use 1 instead"},
      // Fields that are no two digits but still a number.
      {5, "05 Mar 01  7:05", {7, 5, 0}, ""},
      {5, "05 Mar 01 +7: 5", {7, 5, 0}, ""},
      {5, "05 Mar 01 10:2", {10, 2, 0}, ""},
      {5, "05 Mar 01 1/:05", {1, 5, 0}, "Cannot parse hour, will use 1 instead"},
      {5, "05 Mar 01 10:0:", {10, 1, 0}, "Cannot parse minutes, will use 1 instead"},
      {8, "05 Mar", {1, 1, 1}, "Cannot parse hour, will use 1 instead"},
  };
  for (const auto& c : cases) {
    ClockTest t(everyLine(c.length));
    const bool taken = t.clock.applyTimeRule(c.line, t.ctx());
    EXPECT_EQ(taken, std::string_view(c.warning).find("does not exist") == std::string_view::npos)
        << c.line;
    EXPECT_EQ(t.clock.curtime, c.time) << c.line;
    ASSERT_FALSE(t.warnings.texts.empty() && *c.warning) << c.line;
    if (*c.warning) {
      EXPECT_EQ(t.warnings.texts.front(), c.warning) << c.line;
    }
  }
}

// Dates only on date lines: an hour lower than the last one is the next
// day, and a date line that changes the day starts the day's time anew.
// A TIME part given by an anchor text is read where the anchor puts it.
TEST(LogClock, TimeAfterAnAnchor) {
  MsdDefinition msd = everyLine();
  msd.time = DatePart{0, 5, "at ", 3};
  ClockTest t(msd);
  t.clock.applyTimeRule("call from 2:240/5 at 12:34 ok", t.ctx());
  EXPECT_EQ(t.clock.curtime, (TimeOfDay{12, 34, 0}));
  t.clock.applyTimeRule("no anchor here", t.ctx());
  EXPECT_EQ(t.clock.curtime, (TimeOfDay{1, 1, 0}));
  EXPECT_EQ(t.warnings.texts, (std::vector<std::string>{"Cannot parse hour, will use 1 instead",
                                                        "Cannot parse minutes, will use 1 instead"}));
}

TEST(LogClock, MidnightWithAndWithoutDateLines) {
  ClockTest t(dateLines());
  t.clock.applyDateRule("30 Dec 02           DATE", t.ctx());
  t.clock.applyTimeRule("30 Dec 02 23:40", t.ctx());
  t.clock.applyDateRule("31 Dec 02           DATE", t.ctx());
  t.clock.applyTimeRule("xx xxx xx 00:30", t.ctx());
  t.clock.applyDateRule("xx xxx xx 00:40 other line", t.ctx());
  EXPECT_EQ(t.clock.curDate, (Date{31, 12, 2002}));
  t.clock.applyTimeRule("xx xxx xx 23:50", t.ctx());
  t.clock.applyTimeRule("xx xxx xx 00:10", t.ctx());
  EXPECT_EQ(t.clock.curDate, (Date{31, 12, 2002}));
  t.clock.applyDateRule("xx xxx xx 00:15 other line", t.ctx());
  EXPECT_EQ(t.clock.curDate, (Date{1, 1, 2003}));
  EXPECT_EQ(t.clock.curtime, (TimeOfDay{0, 0, 0}));
  EXPECT_EQ(t.clock.lastHour, 0);
}

// A month name read again after the day rolled over into the next month
// is still its own month: the name looked up last answers with the month
// it named, not with the clock's.
TEST(LogClock, AMonthNameKeepsItsMonthAcrossARollOver) {
  ClockTest t(dateLines());
  // Past midnight, then a line that is no date line: the next day.
  auto passMidnight = [&] {
    t.clock.applyTimeRule("xx xxx xx 23:50", t.ctx());
    t.clock.applyTimeRule("xx xxx xx 00:10", t.ctx());
    t.clock.applyDateRule("xx xxx xx 00:10 other line", t.ctx());
  };
  t.clock.applyDateRule("31 Jan 02           DATE", t.ctx());
  passMidnight();
  ASSERT_EQ(t.clock.curDate, (Date{1, 2, 2002}));
  EXPECT_EQ(t.clock.applyDateRule("15 Jan 02           DATE", t.ctx()), DateLine::Read);
  EXPECT_EQ(t.clock.curDate, (Date{15, 1, 2002}));
  passMidnight();
  t.clock.curDate = Date{1, 2, 2002};  // as an index entry may set it
  EXPECT_EQ(t.clock.applyDateRule("31 Jan 02           DATE", t.ctx()), DateLine::Read);
  EXPECT_EQ(t.clock.curDate, (Date{31, 1, 2002}));
  EXPECT_EQ(t.warnings.texts, std::vector<std::string>{});
}

// An hour that does not parse is used as 1 for its line only: the next
// time is compared with the hour read before it, not with the repair.
TEST(LogClock, ARepairedHourTurnsNoDay) {
  MsdDefinition msd = everyLine(5);
  msd.dateInEachLine = false;
  msd.identDateLine.signs = {Sign{0, "DATE"}};
  ClockTest t(msd);
  t.clock.applyDateRule("30 Dec 02           DATE", t.ctx());
  for (const char* line : {"xx xxx xx 00:03", "xx xxx xx xx:04", "xx xxx xx 00:05"}) {
    t.clock.applyTimeRule(line, t.ctx());
    t.clock.applyDateRule(line, t.ctx());
  }
  EXPECT_EQ(t.clock.curDate, (Date{30, 12, 2002}));
  EXPECT_EQ(t.clock.curtime, (TimeOfDay{0, 5, 0}));
  // Midnight is still seen across a repaired hour.
  for (const char* line : {"xx xxx xx 23:50", "xx xxx xx xx:55", "xx xxx xx 00:05"}) {
    t.clock.applyTimeRule(line, t.ctx());
    t.clock.applyDateRule(line, t.ctx());
  }
  EXPECT_EQ(t.clock.curDate, (Date{31, 12, 2002}));
}

TEST(LogClock, NextDay) {
  struct Case {
    Date from, to;
  } cases[] = {
      {{28, 2, 2000}, {29, 2, 2000}}, {{28, 2, 2001}, {1, 3, 2001}},
      {{31, 12, 2001}, {1, 1, 2002}}, {{30, 4, 2001}, {1, 5, 2001}},
      {{0, 0, 2001}, {0, 0, 2001}},   {{5, 3, 0}, {5, 3, 0}},
  };
  for (const auto& c : cases) {
    Date d = c.from;
    nextDay(d);
    EXPECT_EQ(d, c.to) << c.from.day << "." << c.from.month << "." << c.from.year;
  }
}

// The digits test of a line's time never takes a time that readableTime
// would not, and takes every time of two-digit hour and minute that it
// would.
TEST(LogClock, TheTimeDigitsTestTakesOnlyReadableTimes) {
  const char* const times[] = {"00:00:00", "23:59:59", "24:00:00", "23:60:00", "19:59:59", "20:00:00",
                               "09:09:09", "9:09:09",  " 9:09:09", "09: 9:09", "+9:09:09", "-1:09:09",
                               "0x:10:00", "10:x0:00", "/0:10:00", "10::0:00", "10:0:",    "2400",
                               "2359",     "0960",     "1",        "",         "12:5",     "12:59"};
  const struct {
    int timeLength;
    const char* kept;
  } layouts[] = {{4, "1000"}, {5, "10:00"}, {6, "100000"}, {8, "10:00:00"}};
  for (const auto& [timeLength, kept] : layouts) {
    ClockTest t(everyLine(timeLength));
    ASSERT_EQ(t.clock.applyDateRule("05 Mar 01 " + std::string(kept) + " kept", t.ctx()), DateLine::Read);
    const LogClock::SameDate& same = t.clock.sameDate;
    ASSERT_GE(same.hourAt, 0);
    for (const char* time : times) {
      const std::string line = "05 Mar 01 " + std::string(time) + "          ";
      if (line.size() < same.reach) continue;
      const std::string_view text = datePartText(line, *t.msd.time);
      const bool readable = readableTime(text, timeLength);
      const bool twoDigitsEach = text.size() >= 4 && std::isdigit(text[0]) && std::isdigit(text[1]) &&
                                 std::isdigit(text[timeLength == 5 || timeLength == 8 ? 3 : 2]) &&
                                 std::isdigit(text[timeLength == 5 || timeLength == 8 ? 4 : 3]);
      EXPECT_EQ(same.timeReadable(line), readable && twoDigitsEach)
          << "length " << timeLength << ": '" << time << "'";
    }
  }
}

// The kept date bytes and the time's digits tested through the 16-byte
// window answer as the byte-by-byte tests do, for any byte changed inside
// or beside it; also where the day's bytes are the hour's.
TEST(LogClock, TheDateWindowTestsAsByteByByte) {
  MsdDefinition dayInTheHour = everyLine(8);
  dayInTheHour.dateDay = DayPart{11, "", 0};
  const struct {
    MsdDefinition msd;
    const char* kept;
  } layouts[] = {{everyLine(5), "05 Mar 01 10:00 [123] some text"},
                 {everyLine(8), "05 Mar 01 10:00:00 [123] some text"},
                 {everyLine(8), "05 Mar 01 23:59:00 [123] some text"},
                 {dayInTheHour, "05 Mar 01 10:00:00 [123] some text"}};
  std::mt19937 random(11);
  for (const auto& [msd, keptText] : layouts) {
    ClockTest t(msd);
    const std::string kept = keptText;
    ASSERT_EQ(t.clock.applyDateRule(kept, t.ctx()), DateLine::Read) << kept;
    const LogClock::SameDate& same = t.clock.sameDate;
    ASSERT_TRUE(same.windowed);
    for (int round = 0; round < 4000; ++round) {
      std::string line = kept.substr(0, same.reach + random() % (kept.size() - same.reach + 1));
      for (int changes = random() % 3; changes > 0; --changes) {
        line[random() % line.size()] = static_cast<char>("0123456789: Mx/"[random() % 15]);
      }
      EXPECT_EQ(same.takes(line), same.sameKeyByBytes(line) && same.timeReadable(line)) << line;
    }
  }
}

// A line whose date bytes equal the last read line's is not read again.
// Whatever happens between lines (times, a session's time taken back, a
// new log, a date set from outside), the clock must end exactly as one
// that reads every line in full.
TEST(LogClock, SameDateBytesChangeNothingAReadWouldNot) {
  MsdDefinition withYear = everyLine();
  MsdDefinition yearless = everyLine(5);
  yearless.dateYear.reset();
  MsdDefinition numeric = everyLine(6);
  numeric.dateMonth = DatePart{4, 2, "", 0};
  // hhmm; and a time too short for a whole minute, whose bytes the kept
  // date bytes hold instead.
  MsdDefinition fourDigits = everyLine(4);
  MsdDefinition cut = everyLine(3);
  const char* const days[] = {"01", "02", "31", "28", "xx"};
  const char* const names[] = {"Jan", "jan", "Feb", "Dec", "Xyz", "12", "01", "Ja"};
  const char* const years[] = {"01", "02", "99", "x1"};
  // Times that the digits test takes, and times it must leave to the rule:
  // out of the day, blanks and signs that the number reader may take, cut.
  const char* const times[] = {"00:00:00", "10:20:30", "10:2x:30", "10:20:3x", "23:59:59", "1:2", "ab", "102030",
                               "1", "10:2", "10:20:3", "24:00:00", "23:60:00", "99:99:99", "19:59:00",
                               " 9:05:00", "09: 5:00", "+9:05:00", "-1:05:00", "9 :05:00", "2359", "0960"};
  const char* const tails[] = {"", " [12] text", " x", "\t"};
  std::mt19937 random(5);
  auto pick = [&](const auto& list) { return std::string(list[random() % std::size(list)]); };
  for (const MsdDefinition* msd : {&withYear, &yearless, &numeric, &fourDigits, &cut}) {
    for (int round = 0; round < 40; ++round) {
      ClockTest kept(*msd), fresh(*msd);
      kept.clock.reset(*msd, 2001);
      fresh.clock.reset(*msd, 2001);
      std::string parts[] = {"01", "Jan", "01", "10:20:30"};
      for (int step = 0; step < 60; ++step) {
        // Mostly the last line's date again, its time often another.
        switch (random() % 8) {
          case 0: parts[0] = pick(days); break;
          case 1: parts[1] = pick(names); break;
          case 2: parts[2] = pick(years); break;
          case 3: case 4: case 5: parts[3] = pick(times); break;
          default: break;
        }
        std::string line = parts[0] + " " + parts[1] + " " + parts[2] + " " + parts[3] + pick(tails);
        if (random() % 10 == 0) line = line.substr(0, random() % (line.size() + 1));
        switch (random() % 12) {
          case 0: {
            const auto seconds = int32_t(random() % 90000);
            kept.clock.correctTimeBackwards(seconds, kept.ctx());
            fresh.clock.correctTimeBackwards(seconds, fresh.ctx());
            break;
          }
          case 1:
            kept.clock.curDate = fresh.clock.curDate = Date{2, 1, 2001};
            break;
          case 2:
            kept.clock.reset(*msd, 2003);
            fresh.clock.reset(*msd, 2003);
            break;
          default:
            break;
        }
        fresh.clock.forgetSameDate();
        const DateLine a = kept.clock.applyDateRule(line, kept.ctx());
        const DateLine b = fresh.clock.applyDateRule(line, fresh.ctx());
        ASSERT_EQ(a, b) << line;
        if (a != DateLine::Unreadable) {
          kept.clock.applyTimeRule(line, kept.ctx());
          fresh.clock.applyTimeRule(line, fresh.ctx());
        }
        ASSERT_EQ(kept.clock.curDate, fresh.clock.curDate) << line;
        ASSERT_EQ(kept.clock.curtime, fresh.clock.curtime) << line;
        ASSERT_EQ(kept.clock.lastHour, fresh.clock.lastHour) << line;
        ASSERT_EQ(kept.clock.switchYearMonth, fresh.clock.switchYearMonth) << line;
        ASSERT_EQ(kept.clock.lastMonthName, fresh.clock.lastMonthName) << line;
        ASSERT_EQ(kept.clock.lastMonthLength, fresh.clock.lastMonthLength) << line;
        ASSERT_EQ(kept.warnings.texts, fresh.warnings.texts) << line;
      }
    }
  }
  // The shortcut is taken at all, and never for parts found by an anchor.
  ClockTest t(withYear);
  t.clock.applyDateRule("05 Mar 01 10:00:00 one", t.ctx());
  EXPECT_EQ(t.clock.sameDate.msd, &t.msd);
  t.clock.applyTimeRule("05 Mar 01 10:00:00 one", t.ctx());
  EXPECT_EQ(t.clock.applyDateRule("05 Mar 01 10:00:59 two", t.ctx()), DateLine::Read);
  EXPECT_EQ(t.clock.curtime, (TimeOfDay{10, 0, 0}));
  MsdDefinition anchored = everyLine();
  anchored.time = DatePart{0, 8, "01 ", 3};
  ClockTest u(anchored);
  u.clock.applyDateRule("05 Mar 01 10:00:00 one", u.ctx());
  EXPECT_EQ(u.clock.curDate, (Date{5, 3, 2001}));
  EXPECT_EQ(u.clock.sameDate.msd, nullptr);
}

TEST(LogClock, CorrectTimeBackwards) {
  ClockTest t(everyLine());
  t.clock.curDate = Date{5, 3, 2001};
  t.clock.curtime = TimeOfDay{10, 15, 0};
  t.clock.correctTimeBackwards(600, t.ctx());
  EXPECT_EQ(t.clock.curtime, (TimeOfDay{10, 5, 0}));
  t.clock.curtime = TimeOfDay{0, 5, 0};
  t.clock.lastHour = 7;
  t.clock.correctTimeBackwards(600, t.ctx());
  EXPECT_EQ(t.clock.curtime, (TimeOfDay{0, 0, 0}));
  EXPECT_EQ(t.clock.curDate, (Date{5, 3, 2001}));
  EXPECT_EQ(t.clock.lastHour, 0);
}

}  // namespace
}  // namespace norvek
