#include "logs/stat_closing.h"

#include <gtest/gtest.h>

namespace norvek {
namespace {

StatCounters sample() {
  StatCounters c;
  c.hourConnects[3] = 10;
  c.hourConnects[20] = 38;
  c.dayConnects[5] = 48;
  c.monthConnects[2] = 48;
  c.yearConnects = 48;
  return c;
}

TEST(StatClosing, PeaksAreAtLeastOne) {
  StatCounters c;
  closeCounters(c, StatTime::Day, Date{5, 3, 2001}, 0);
  EXPECT_EQ(c.maxHour, 1);
  EXPECT_EQ(c.maxDay, 1);
  EXPECT_EQ(c.maxMonth, 1);
  EXPECT_EQ(c.avgHour, 0);

  c = sample();
  closeCounters(c, StatTime::Day, Date{5, 3, 2001}, 0);
  EXPECT_EQ(c.maxHour, 38);
  EXPECT_EQ(c.maxDay, 48);
  EXPECT_EQ(c.maxMonth, 48);
  EXPECT_DOUBLE_EQ(c.avgHour, 2.0);
  EXPECT_DOUBLE_EQ(c.avgDay, 48.0);
  EXPECT_DOUBLE_EQ(c.avgMonth, 4.0);
}

TEST(StatClosing, AveragesByWindow) {
  struct Case {
    StatTime time;
    Date wanted;
    int dayCount;
    double avgHour, avgDay;
  } cases[] = {
      {StatTime::Week, {5, 3, 2001}, 0, 48.0 / 7 / 24, 48.0 / 7},
      {StatTime::Month, {5, 2, 2000}, 0, 48.0 / 29 / 24, 48.0 / 29},  // leap February
      {StatTime::Month, {5, 3, 2001}, 0, 48.0 / 31 / 24, 0},          // nothing in March
      {StatTime::Year, {5, 3, 2001}, 0, 48.0 / 365 / 24, 48.0 / 365},
      {StatTime::Year, {5, 3, 2000}, 0, 48.0 / 366 / 24, 48.0 / 366},
      {StatTime::All, {5, 3, 2001}, 4, 48.0 / 4 / 24, 48.0 / 4},
      {StatTime::All, {5, 3, 2001}, 0, 0, 0},  // logs of a single day
      {StatTime::LastN, {5, 3, 2001}, 9, 48, 48},
  };
  for (const auto& t : cases) {
    StatCounters c = sample();
    closeCounters(c, t.time, t.wanted, t.dayCount);
    EXPECT_DOUBLE_EQ(c.avgHour, t.avgHour) << int(t.time) << " " << t.wanted.month;
    EXPECT_DOUBLE_EQ(c.avgDay, t.avgDay) << int(t.time) << " " << t.wanted.month;
  }
}

TEST(StatClosing, DayCountOfDatesSeen) {
  EXPECT_EQ(dayCountBetween(Date{5, 3, 2001}, Date{5, 3, 2001}), 0);
  EXPECT_EQ(dayCountBetween(Date{28, 2, 2000}, Date{1, 3, 2000}), 2);
  // Nothing seen: the unset marks give no span.
  EXPECT_EQ(dayCountBetween(Date{0, 0, 0}, Date{0, 0, 0}), 0);
}

}  // namespace
}  // namespace norvek
