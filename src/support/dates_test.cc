/*
 * Checks the calendar functions against hand-picked edge cases and against std::chrono as an
 * independent reference. Day numbers and weekdays are compared for each day of the supported
 * calendar, so a slip in the integer formulas shows at the first day it affects. Seconds, year
 * completion and stamps are tested by examples on both sides of their limits.
 */
#include "support/dates.h"

#include <gtest/gtest.h>

#include <chrono>

namespace norvek {
namespace {

namespace chr = std::chrono;

// The chrono types for day and month take unsigned values, hence the casts; callers pass real
// dates only.
chr::sys_days civil(int d, int m, int y) {
  return chr::sys_days(chr::year(y) / chr::month(unsigned(m)) / chr::day(unsigned(d)));
}

TEST(DatesTest, DaysInMonthAndValidDate) {
  // 1900 and 2100 are divisible by 100 but not by 400, so they have no leap day, while 2000 has
  // one.
  EXPECT_EQ(daysInMonth(2, 1900), 28);
  EXPECT_EQ(daysInMonth(2, 2000), 29);
  EXPECT_EQ(daysInMonth(2, 2024), 29);
  EXPECT_EQ(daysInMonth(2, 2100), 28);
  EXPECT_EQ(daysInMonth(4, 2026), 30);
  EXPECT_EQ(daysInMonth(12, 2026), 31);
  EXPECT_EQ(daysInMonth(13, 2026), 0);
  EXPECT_EQ(daysInMonth(0, 2026), 0);

  struct Case {
    int d, m, y;
    bool valid;
  } cases[] = {
      {1, 1, 1900, true},   {31, 12, 2078, true}, {1, 1, 2079, false},
      {31, 12, 1899, false}, {29, 2, 2000, true},  {29, 2, 1900, false},
      {31, 4, 2026, false},  {0, 5, 2026, false},  {1, 0, 2026, false},
      {1, 13, 2026, false},
  };
  for (const auto& c : cases) EXPECT_EQ(validDate(c.d, c.m, c.y), c.valid) << c.d << "." << c.m << "." << c.y;
}

TEST(DatesTest, DayNumbers) {
  EXPECT_EQ(dayNumber(1, 1, 1900), 0);
  EXPECT_EQ(dayNumber(1, 2, 1900), 31);
  EXPECT_EQ(dayNumber(28, 2, 1900), 58);
  EXPECT_EQ(dayNumber(1, 3, 1900), 59);
  EXPECT_EQ(dayNumber(1, 1, 1970), 25567);
  EXPECT_EQ(dayNumber(31, 12, 2078), kLastDayNumber);
  // An invalid date gives 0, the same number as 1 January 1900, so the result alone does not tell
  // them apart.
  EXPECT_EQ(dayNumber(30, 2, 2026), 0);
  EXPECT_EQ(dayNumber(1, 1, 2079), 0);
  EXPECT_EQ(dateOfDayNumber(kLastDayNumber + 1), (Date{0, 0, 0}));
  EXPECT_EQ(dateOfDayNumber(-1), (Date{0, 0, 0}));

  // Every day of the calendar: consecutive numbers, the right date, and
  // back again.
  const chr::sys_days base = civil(1, 1, 1900);
  // Day 0 is included. The assertions stop at the first wrong day instead of reporting each one
  // after it.
  for (int n = 0; n <= kLastDayNumber; ++n) {
    Date date = dateOfDayNumber(n);
    chr::year_month_day expected{base + chr::days(n)};
    ASSERT_EQ(date, (Date{int(unsigned(expected.day())), int(unsigned(expected.month())),
                          int(expected.year())}))
        << n;
    ASSERT_EQ(dayNumber(date), n) << n;
  }
}

TEST(DatesTest, DaysBetween) {
  EXPECT_EQ(daysBetween(100, 100), 0);
  EXPECT_EQ(daysBetween(100, 107), 7);
  EXPECT_EQ(daysBetween(107, 100), -1);
}

TEST(DatesTest, Seconds) {
  // The first valid moment is 0, which is why "no valid value" has to be a negative number.
  EXPECT_EQ(secondsOf(1, 1, 1970, 0, 0, 0), 0);
  EXPECT_EQ(secondsOf(31, 12, 1969, 23, 59, 59), -1);
  EXPECT_EQ(secondsOf(31, 2, 2020, 0, 0, 0), -1);
  EXPECT_EQ(secondsOf(2, 1, 1970, 1, 2, 3), 86400 + 3723);
  // A day number in place of the date.
  EXPECT_EQ(secondsOf(25568, 0, 0, 0, 0, 1), 86401);
  EXPECT_EQ(secondsOf(25566, 0, 0, 0, 0, 1), -1);
  EXPECT_EQ(secondsOf(kLastDayNumber + 1, 0, 0, 0, 0, 0), -1);
  // Past the 32-bit limit.
  EXPECT_EQ(secondsOf(19, 1, 2038, 3, 14, 8), int64_t(2147483648));
  // The reference counts to midnight; 86399 seconds more reach 23:59:59.
  EXPECT_EQ(secondsOf(31, 12, 2078, 23, 59, 59),
            chr::duration_cast<chr::seconds>(civil(31, 12, 2078).time_since_epoch()).count() +
                86399);

  const DateTime moments[] = {
      {2020, 6, 15, 23, 59, 59}, {1970, 1, 1, 0, 0, 0},     {2000, 2, 29, 12, 0, 1},
      {2038, 1, 19, 3, 14, 8},   {2078, 12, 31, 23, 59, 59},
  };
  // The round trip is compared as text, which covers all six fields and makes a failure readable.
  for (const auto& m : moments) EXPECT_EQ(stampLong(dateTimeOf(secondsOf(m))), stampLong(m));
  // Here -1 is an ordinary moment, one second before 1970, although secondsOf returns it for "no
  // valid value".
  EXPECT_EQ(stampLong(dateTimeOf(-1)), "31.12.1969 23:59:59");

  EXPECT_EQ(secondsBetween(DateTime{2026, 3, 5, 23, 59, 0}, DateTime{2026, 3, 6, 0, 1, 0}), 120);
  EXPECT_EQ(secondsBetween(Date{5, 3, 2026}, TimeOfDay{10, 0, 0}, Date{5, 3, 2026},
                           TimeOfDay{9, 0, 0}),
            -3600);
}

TEST(DatesTest, DayOfWeek) {
  EXPECT_EQ(dayOfWeek(1, 1, 2000), 6);
  EXPECT_EQ(dayOfWeek(15, 12, 2026), 2);
  EXPECT_EQ(dayOfWeek(29, 2, 2000), 2);
  // Month 13 gives 0, which is also the code of Sunday.
  EXPECT_EQ(dayOfWeek(1, 13, 2000), 0);
  const chr::sys_days base = civil(1, 1, 1900);
  for (int n = 0; n <= kLastDayNumber; ++n) {
    Date d = dateOfDayNumber(n);
    // c_encoding counts from Sunday as 0, like dayOfWeek.
    ASSERT_EQ(dayOfWeek(d), int(chr::weekday(base + chr::days(n)).c_encoding())) << n;
  }
}

TEST(DatesTest, FullYear) {
  // The cases sit on both edges of the window. In 2001, 50 is 49 years ahead and stays 2050, while
  // 51 would be 50 ahead and becomes 1951.
  struct Case {
    int yy, current, expected;
  } cases[] = {
      {75, 2026, 2075}, {76, 2026, 1976}, {26, 2026, 2026}, {0, 2026, 2000},
      {99, 2026, 1999}, {29, 2080, 2129}, {30, 2080, 2030}, {99, 2001, 1999},
      {51, 2001, 1951}, {50, 2001, 2050}, {50, 2000, 1950}, {49, 2000, 2049},
  };
  for (const auto& c : cases) {
    int y = fullYear(c.yy, c.current);
    EXPECT_EQ(y, c.expected) << c.yy << " in " << c.current;
    EXPECT_GE(y, c.current - 50);
    EXPECT_LE(y, c.current + 49);
  }
}

TEST(DatesTest, Stamps) {
  DateTime m{2026, 3, 5, 7, 4, 9};
  EXPECT_EQ(stampShort(m), "05.03.26 07:04:09");
  EXPECT_EQ(stampLong(m), "05.03.2026 07:04:09");
  EXPECT_EQ(stampShort(DateTime{2005, 12, 31, 23, 59, 59}), "31.12.05 23:59:59");
  // 2100 modulo 1000 is 100, and two digits are the least width, not a cut.
  EXPECT_EQ(stampShort(DateTime{2100, 1, 1, 0, 0, 0}), "01.01.100 00:00:00");
}

}  // namespace
}  // namespace norvek
