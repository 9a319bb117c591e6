// Calendar dates and times of day as the program compares and stores them.
#pragma once

#include <compare>

namespace norvek {

struct Date {
  int day = 0, month = 0, year = 0;
  // By year, then month, then day.
  friend constexpr auto operator<=>(const Date& a, const Date& b) {
    if (auto c = a.year <=> b.year; c != 0) return c;
    if (auto c = a.month <=> b.month; c != 0) return c;
    return a.day <=> b.day;
  }
  friend constexpr bool operator==(const Date&, const Date&) = default;
};

// Where the first date seen of a log family starts: later than any real
// date, so that the first date read replaces it; a year still at 32767
// after reading means no date was seen.
inline constexpr Date kLaterThanAnyDate{100, 100, 32767};

struct TimeOfDay {
  int hour = 0, minute = 0, second = 0;
  friend constexpr auto operator<=>(const TimeOfDay&, const TimeOfDay&) = default;
};

}  // namespace norvek
