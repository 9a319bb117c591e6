/*
 * Checks which log lines and dates a set of statistics wants, around a wanted day that the fixture
 * sets in `run`. The tests fill the shared list of statistics, then ask for the first and last
 * wanted date of a log family, or let markWanted set the `wanted` flags for one line's date and
 * time. inTimeWindow answers the same question for a single statistic, and two tests hold it and
 * markWanted to the same table of expected results. List and run settings live as long as one
 * test, so a test clears the list where earlier statistics must not count.
 */
#include "logs/wanted_range.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "config/statistic_list.h"
#include "support/dates.h"
#include "support/reporter.h"
#include "support/run_settings.h"
#include "test_run.h"

namespace norvek {
namespace {

// The window test of one statistic, written plainly: the oracle for
// markWanted, which works out once per line what all statistics share. On
// a week hit `weekPos` becomes the position of the date in the week.
bool inTimeWindow(const Statistic& statistic, const Date& curDate, const TimeOfDay& curTime,
                  const RunSettings& run, int& weekPos) {
  switch (statistic.art.time) {
    case StatTime::Day: return curDate == run.wanted();
    case StatTime::Week:
      for (size_t i = 0; i < run.weekTable.size(); ++i) {
        if (run.weekTable[i] == curDate) {
          // Positions count from 1: with 5.3.2001 wanted the table starts at 27.2., so 1.3. at
          // index 2 gives 3. On a miss `weekPos` keeps the caller's value.
          weekPos = static_cast<int>(i) + 1;
          return true;
        }
      }
      return false;
    case StatTime::Month: return curDate.month == run.month && curDate.year == run.year;
    case StatTime::Year: return curDate.year == run.year;
    case StatTime::LastN: {
      // A full list wants only what is later than its oldest entry.
      const LastCallEntry* oldest = statistic.lastCalls.earliestFiled();
      // Full means more than lastCount entries: with lastCount 10 and ten calls filed any date
      // still passes, even 0.0.0, and the eleventh call switches the comparison on. An empty list
      // has no oldest entry, hence the null test first.
      if (oldest == nullptr || statistic.lastCalls.count() <= statistic.lastCount) return true;
      const Date oldestDate{oldest->day, oldest->month, oldest->year};
      // The time counts only on the same date, and strictly: the oldest entry's own second is not
      // wanted.
      if (curDate != oldestDate) return curDate > oldestDate;
      return curTime > TimeOfDay{oldest->hour, oldest->minute, oldest->second};
    }
    case StatTime::All: return true;
  }
  return false;
}

struct Kind {
  StatModus modus;
  StatTime time;
  int lastCount = 0;
};

class WantedRangeTest : public ::testing::Test {
 protected:
  // The week ending on this day starts on 27.2.2001, so the week and month windows overlap but
  // neither contains the other.
  WantedRangeTest() { setWanted(5, 3, 2001); }

  void setWanted(int day, int month, int year) { test::setWanted(run, day, month, year); }

  // Tests keep the returned references across later calls of add, so an entry must not move while
  // it is listed.
  Statistic& add(const Kind& k) {
    Statistic& s = *statistics.add();
    s.art.modus = k.modus;
    s.art.time = k.time;
    s.lastCount = k.lastCount;
    return s;
  }

  test::FakePlatform platform;
  Reporter reporter{platform, "Norvek"};
  RunSettings run;
  StatisticList statistics;
};

// The expected range spans the windows of the statistics that belong to the family. Freq does not
// widen a Mailer range, and Mailer does not widen a Request range, which then falls back to the
// wanted day itself. All and LastN open the range to 1.1.0 up to 31.12.65000.
TEST_F(WantedRangeTest, FirstAndLastWantedDates) {
  using M = StatModus;
  using T = StatTime;
  struct Case {
    std::vector<Kind> kinds;
    LogFamily family;
    Date first, last;
  } cases[] = {
      {{{M::Mailer, T::Day}}, LogFamily::Mailer, {5, 3, 2001}, {5, 3, 2001}},
      {{{M::Top, T::Year}, {M::Mailer, T::Day}}, LogFamily::Mailer, {1, 1, 2001}, {31, 12, 2001}},
      {{{M::Mailer, T::Week}}, LogFamily::Mailer, {27, 2, 2001}, {5, 3, 2001}},
      {{{M::Line, T::Month}}, LogFamily::Mailer, {1, 3, 2001}, {31, 3, 2001}},
      // The week began in February: its days must be read as well.
      {{{M::Mailer, T::Week}, {M::System, T::Month}}, LogFamily::Mailer, {27, 2, 2001},
       {31, 3, 2001}},
      {{{M::Cost, T::All}, {M::Mailer, T::Day}}, LogFamily::Mailer, {1, 1, 0}, {31, 12, 65000}},
      {{{M::Last, T::LastN, 10}}, LogFamily::Mailer, {1, 1, 0}, {31, 12, 65000}},
      {{{M::Freq, T::Year}, {M::Mailer, T::Day}}, LogFamily::Mailer, {5, 3, 2001}, {5, 3, 2001}},
      {{{M::Freq, T::Year}, {M::Mailer, T::Day}}, LogFamily::Request, {1, 1, 2001},
       {31, 12, 2001}},
      {{{M::Mailer, T::All}}, LogFamily::Request, {5, 3, 2001}, {5, 3, 2001}},
  };
  for (const Case& c : cases) {
    statistics.clear();
    for (const Kind& k : c.kinds) add(k);
    EXPECT_EQ(getFirstWantedDate(c.family, statistics, run, reporter), c.first)
        << c.kinds.size() << " statistics, first " << static_cast<int>(c.kinds[0].time);
    EXPECT_EQ(getLastWantedDate(c.family, statistics, run, reporter), c.last)
        << c.kinds.size() << " statistics, first " << static_cast<int>(c.kinds[0].time);
  }

  statistics.clear();
  setWanted(10, 2, 2000);
  add({StatModus::Mailer, StatTime::Month});
  EXPECT_EQ(getLastWantedDate(LogFamily::Mailer, statistics, run, reporter), (Date{29, 2, 2000}));
  // The first week of a year reaches into the year before.
  setWanted(3, 1, 2001);
  // The Month statistic from above is still listed. Year alone would start on 1.1.2001, but the
  // week ending 3.1.2001 starts on 28.12.2000, and the earliest start must win.
  add({StatModus::Top, StatTime::Year});
  add({StatModus::Mailer, StatTime::Week});
  EXPECT_EQ(getFirstWantedDate(LogFamily::Mailer, statistics, run, reporter),
            (Date{28, 12, 2000}));
}

// Both calls see the same list but different families: Mailer leaves out Freq, so Week (1) is
// highest and gives 27.2.2001; Request leaves out Mailer, so Month (2) is highest and gives
// 31.3.2001.
TEST_F(WantedRangeTest, TracesTheComputation) {
  test::TempDir dir;
  const std::string logName = dir.file("debug.log");
  reporter.openLogfile(logName, true, 4);
  add({StatModus::Mailer, StatTime::Week});
  add({StatModus::Freq, StatTime::Month});
  getFirstWantedDate(LogFamily::Mailer, statistics, run, reporter);
  getLastWantedDate(LogFamily::Request, statistics, run, reporter);
  reporter.log().closeLogfile();
  std::string log = test::readFile(logName);
  log = log.substr(log.find('\n') + 1);  // after the start line
  EXPECT_EQ(log,
            "(4)  getFirstWantedDate (mailer).\n"
            "(4)  \xC3 highest art.time: 1\n"
            "(4)  \xC0 got: 27.2.2001\n"
            "(4)  getLastWantedDate (request).\n"
            "(4)  \xC3 highest art.time: 2\n"
            "(4)  \xC0 got: 31.3.2001\n");
}

TEST_F(WantedRangeTest, WindowTest) {
  struct Case {
    StatTime time;
    Date cur;
    bool wanted;
    int weekPos;  // -1: left as it was
  } cases[] = {
      {StatTime::Day, {5, 3, 2001}, true, -1},
      {StatTime::Day, {4, 3, 2001}, false, -1},
      {StatTime::Day, {0, 0, 0}, false, -1},
      {StatTime::Week, {27, 2, 2001}, true, 1},
      {StatTime::Week, {1, 3, 2001}, true, 3},
      {StatTime::Week, {5, 3, 2001}, true, 7},
      {StatTime::Week, {26, 2, 2001}, false, -1},
      {StatTime::Week, {6, 3, 2001}, false, -1},
      {StatTime::Month, {31, 3, 2001}, true, -1},
      {StatTime::Month, {28, 2, 2001}, false, -1},
      {StatTime::Month, {5, 3, 2000}, false, -1},
      {StatTime::Year, {1, 1, 2001}, true, -1},
      {StatTime::Year, {31, 12, 2000}, false, -1},
      {StatTime::All, {0, 0, 0}, true, -1},
      {StatTime::All, {1, 1, 1990}, true, -1},
  };
  for (const Case& c : cases) {
    Statistic s;
    s.art.time = c.time;
    // -1 is no position in a week, so it shows whether inTimeWindow wrote one at all.
    int weekPos = -1;
    EXPECT_EQ(inTimeWindow(s, c.cur, {12, 0, 0}, run, weekPos), c.wanted)
        << static_cast<int>(c.time) << " " << c.cur.day << "." << c.cur.month;
    EXPECT_EQ(weekPos, c.weekPos) << c.cur.day << "." << c.cur.month;
    // The per-line form works some of the test out once for all statistics.
    statistics.clear();
    Statistic& listed = add({StatModus::Mailer, c.time});
    EXPECT_EQ(markWanted(LogFamily::Mailer, statistics, c.cur, {12, 0, 0}, run, weekPos),
              c.wanted);
    EXPECT_EQ(listed.wanted, c.wanted);
    // On a miss markWanted sets the position to 0 where inTimeWindow leaves it alone, hence the
    // max: for 26.2. the table says -1 and 0 is expected here.
    if (c.time == StatTime::Week) {
      EXPECT_EQ(weekPos, std::max(c.weekPos, 0)) << c.cur.day;
    }
  }
}

TEST_F(WantedRangeTest, LastNWantsOnlyNewerCallsOnceTheListIsFull) {
  Statistic s;
  s.art = {StatModus::Last, StatDir::InOut, StatTime::LastN};
  s.lastCount = 10;
  for (int hour = 1; hour <= 10; ++hour) {
    s.lastCalls.addLastCall({.name = "2:240/5", .date = {5, 3, 2001}, .time = {hour, 0, 0}},
                            false);
  }
  int weekPos = 0;
  EXPECT_TRUE(inTimeWindow(s, {1, 1, 1999}, {0, 0, 0}, run, weekPos));
  EXPECT_TRUE(inTimeWindow(s, {0, 0, 0}, {0, 0, 0}, run, weekPos));
  // The 11th call: from now on only what is later than the last entry,
  // the oldest call at 01:00 of 5.3.2001.
  s.lastCalls.addLastCall({.name = "2:240/5", .date = {5, 3, 2001}, .time = {11, 0, 0}},
                          false);
  // The limit is exclusive: 01:00:00 is the oldest entry itself and fails, 01:00:01 passes. The
  // date 0.0.0, wanted while the list was not yet full, is now earlier than the oldest call.
  struct Case {
    Date date;
    TimeOfDay time;
    bool wanted;
  } cases[] = {
      {{5, 3, 2001}, {1, 0, 0}, false}, {{5, 3, 2001}, {1, 0, 1}, true},
      {{4, 3, 2001}, {23, 0, 0}, false}, {{6, 3, 2001}, {0, 0, 0}, true},
      {{0, 0, 0}, {0, 0, 0}, false},     {{1, 1, 2002}, {0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(inTimeWindow(s, c.date, c.time, run, weekPos), c.wanted)
        << c.date.day << "." << c.date.month << " " << c.time.hour << ":" << c.time.second;
    statistics.clear();
    Statistic& listed = add({StatModus::Last, StatTime::LastN, 10});
    // `s` is not in the list, so clear leaves its calls alone and they can be copied for each row.
    listed.lastCalls = s.lastCalls;
    markWanted(LogFamily::Mailer, statistics, c.date, c.time, run, weekPos);
    EXPECT_EQ(listed.wanted, c.wanted) << c.date.day << "." << c.date.month;
  }
}

// Another time of the same date, or calls filed since: the last-N flags
// set anew leave every flag as markWanted would at that time.
TEST_F(WantedRangeTest, LastNFlagsAloneSetAnewAsMarkWantedWould) {
  Statistic& few = add({StatModus::Last, StatTime::LastN, 2});
  Statistic& more = add({StatModus::Last, StatTime::LastN, 5});
  add({StatModus::Mailer, StatTime::Day});
  add({StatModus::Freq, StatTime::LastN, 1});
  add({StatModus::System, StatTime::Week});
  std::mt19937 random(7);
  auto anyTime = [&] { return TimeOfDay{int(random() % 24), int(random() % 60), int(random() % 3)}; };
  auto flags = [&] {
    std::string shown;
    for (const auto& st : statistics) shown += st->wanted ? '1' : '0';
    return shown;
  };
  for (int round = 0; round < 300; ++round) {
    // 4 to 6 March surround the wanted day: the Day window holds on the 5th only, the Week window
    // on the 4th and 5th.
    const Date date{int(random() % 3) + 4, 3, 2001};
    const TimeOfDay before = anyTime(), after = anyTime();
    int weekPos = 0;
    // Must run first, for the same date: markLastNWanted gets no run settings, so it relies on the
    // Day and Week flags set here.
    markWanted(LogFamily::Mailer, statistics, date, before, run, weekPos);
    if (random() % 2) {
      Statistic& filedTo = random() % 2 ? few : more;
      filedTo.lastCalls.addLastCall({.name = "2:240/5", .date = date, .time = anyTime()}, false);
    }
    const bool anew = markLastNWanted(LogFamily::Mailer, statistics, date, after);
    const std::string anewFlags = flags();
    EXPECT_EQ(markWanted(LogFamily::Mailer, statistics, date, after, run, weekPos), anew) << round;
    EXPECT_EQ(flags(), anewFlags) << round;
  }
}

TEST_F(WantedRangeTest, MarkWantedAndTheDatesSeen) {
  Statistic& mailerAll = add({StatModus::Mailer, StatTime::All});
  Statistic& day = add({StatModus::System, StatTime::Day});
  Statistic& freqAll = add({StatModus::Freq, StatTime::All});
  Statistic& week = add({StatModus::Link, StatTime::Week});
  int weekPos = 0;

  EXPECT_TRUE(markWanted(LogFamily::Mailer, statistics, {4, 3, 2001}, {}, run, weekPos));
  EXPECT_TRUE(mailerAll.wanted);
  EXPECT_FALSE(day.wanted);
  EXPECT_FALSE(freqAll.wanted);
  EXPECT_TRUE(week.wanted);
  EXPECT_EQ(weekPos, 6);

  // Mailer All wants the date 0.0.0, yet it must not count as a date seen: the first date below is
  // 9.1.1999.
  EXPECT_TRUE(markWanted(LogFamily::Mailer, statistics, {0, 0, 0}, {}, run, weekPos));
  EXPECT_TRUE(markWanted(LogFamily::Mailer, statistics, {9, 1, 1999}, {}, run, weekPos));
  EXPECT_FALSE(week.wanted);
  EXPECT_EQ(weekPos, 0);
  EXPECT_EQ(run.mailerFirstDate, (Date{9, 1, 1999}));
  EXPECT_EQ(run.mailerLastDate, (Date{4, 3, 2001}));
  // With no Request line seen, these are the starting values: a first date later than real ones
  // and a last date before them, so the first line seen replaces both, as 7.7.2000 does below.
  EXPECT_EQ(run.requestFirstDate, (Date{100, 100, 32767}));
  EXPECT_EQ(run.requestLastDate, (Date{0, 0, 0}));

  EXPECT_TRUE(markWanted(LogFamily::Request, statistics, {7, 7, 2000}, {}, run, weekPos));
  EXPECT_FALSE(mailerAll.wanted);
  EXPECT_TRUE(freqAll.wanted);
  EXPECT_EQ(run.requestFirstDate, (Date{7, 7, 2000}));
  EXPECT_EQ(run.requestLastDate, (Date{7, 7, 2000}));

  statistics.clear();
  add({StatModus::Mailer, StatTime::Day});
  EXPECT_FALSE(markWanted(LogFamily::Mailer, statistics, {4, 3, 2001}, {}, run, weekPos));
}

}  // namespace
}  // namespace norvek
