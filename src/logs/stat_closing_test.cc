/*
 * Checks the closing arithmetic against figures worked out by hand. One small set of counters is
 * closed under the different windows, and a table of date pairs is run through the day count.
 * closeCounters writes peaks and averages into the object it is given, so each window case starts
 * from a fresh copy.
 */
#include "logs/stat_closing.h"

#include <gtest/gtest.h>

#include "support/dates.h"

namespace norvek {
namespace {

// The two hours add up to 48, the same total as the day, month and year counters, so an expected
// average is 48 over the window's divisor. The connects sit in month 2, which is why a March
// window averages 0 per day.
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
  // With no connects the largest entry is 0, and the floor of 1 takes over.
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
  // 48 / 24 hours gives 2; a day window leaves the day sum undivided, and 48 / 12 months gives 4.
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
      {StatTime::All, {5, 3, 2001}, 1, 48.0 / 24, 48},  // logs of a single day
      {StatTime::All, {5, 3, 2001}, 0, 0, 0},           // no date seen
      {StatTime::LastN, {5, 3, 2001}, 9, 48, 48},
  };
  for (const auto& t : cases) {
    StatCounters c = sample();
    // Only the All window reads dayCount: the 9 passed with LastN must leave both sums at 48.
    closeCounters(c, t.time, t.wanted, t.dayCount);
    EXPECT_DOUBLE_EQ(c.avgHour, t.avgHour) << int(t.time) << " " << t.wanted.month;
    EXPECT_DOUBLE_EQ(c.avgDay, t.avgDay) << int(t.time) << " " << t.wanted.month;
  }
}

// Both ends count: one day is 1, a whole year its 365 or 366 days.
TEST(StatClosing, DayCountOfDatesSeen) {
  const struct {
    Date first, last;
    int days;
  } cases[] = {
      {{5, 3, 2001}, {5, 3, 2001}, 1},
      {{28, 2, 2000}, {1, 3, 2000}, 3},
      {{1, 1, 1999}, {31, 12, 1999}, 365},
      {{1, 1, 2000}, {31, 12, 2000}, 366},
      {{1, 1, 2000}, {5, 3, 2000}, 65},
      // Nothing seen: the unset marks give no span, nor does a range
      // that ends before it starts.
      {{0, 0, 0}, {0, 0, 0}, 0},
      {{5, 3, 2001}, {4, 3, 2001}, 0},
      {{0, 0, 2000}, {5, 3, 2000}, 0},
  };
  // 28.2. to 1.3.2000 gives 3 because the leap day lies between; a year without day and month is
  // no valid date and gives 0.
  for (const auto& c : cases) {
    EXPECT_EQ(dayCountBetween(c.first, c.last), c.days)
        << dateTextLong(c.first) << " to " << dateTextLong(c.last);
  }
}

}  // namespace
}  // namespace norvek
