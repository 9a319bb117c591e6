#include "logs/stat_closing.h"

#include <algorithm>
#include <numeric>

#include "support/dates.h"

namespace norvek {

void closeCounters(StatCounters& c, StatTime time, const Date& wanted, int dayCount) {
  auto peak = [](auto first, auto last) { return std::max<int32_t>(1, *std::max_element(first, last)); };
  c.maxHour = peak(c.hourConnects.begin(), c.hourConnects.end());
  c.maxDay = peak(c.dayConnects.begin() + 1, c.dayConnects.end());
  c.maxMonth = peak(c.monthConnects.begin() + 1, c.monthConnects.end());

  c.avgHour = std::accumulate(c.hourConnects.begin(), c.hourConnects.end(), 0.0);
  c.avgDay = std::accumulate(c.dayConnects.begin() + 1, c.dayConnects.end(), 0.0);

  // A wanted month outside 1..12 cannot get past the date checks of the
  // run; the guard only keeps a division by zero out of the way.
  int monthDays = wanted.month >= 1 && wanted.month <= 12 ? daysInMonth(wanted.month, wanted.year) : 30;
  switch (time) {
    case StatTime::Day:
      c.avgHour /= 24;
      break;
    case StatTime::Week:
      c.avgHour = c.avgHour / 7 / 24;
      c.avgDay /= 7;
      break;
    case StatTime::Month:
      c.avgHour = c.avgHour / monthDays / 24;
      c.avgDay = double(wanted.month >= 1 && wanted.month <= 12 ? c.monthConnects[wanted.month] : 0) /
                 monthDays;
      break;
    case StatTime::Year: {
      double days = 337 + daysInMonth(2, wanted.year);
      c.avgHour = c.avgHour / days / 24;
      c.avgDay = c.yearConnects / days;
      break;
    }
    case StatTime::All:
      if (dayCount != 0) {
        c.avgHour = c.avgHour / dayCount / 24;
        c.avgDay = double(c.yearConnects) / dayCount;
      } else {
        c.avgHour = c.avgDay = 0;
      }
      break;
    default:  // last N: the sums stay
      break;
  }
  c.avgMonth = c.yearConnects / 12.0;
}

int dayCountBetween(const Date& first, const Date& last) {
  // Both ends count: a window of one day has one day to divide by.
  if (!validDate(first) || !validDate(last)) return 0;
  const int days = dayNumber(last.day, last.month, last.year) -
                   dayNumber(first.day, first.month, first.year) + 1;
  return days > 0 ? days : 0;
}

int closeStatistics(StatisticList& statistics, const Date& wanted, const Date& firstSeen,
                     const Date& lastSeen) {
  int dayCount = dayCountBetween(firstSeen, lastSeen);
  for (auto& statistic : statistics) {
    closeCounters(statistic->counters, statistic->art.time, wanted, dayCount);
  }
  return dayCount;
}

}  // namespace norvek
