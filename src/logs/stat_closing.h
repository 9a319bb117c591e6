// The closing step after the last mailer log: peaks and averages derived
// from what crediting left in each statistic's counters.
#pragma once

#include "config/stat_counters.h"
#include "config/statistic.h"
#include "config/statistic_list.h"
#include "support/date.h"

namespace norvek {

// Peaks and averages of one statistic. `dayCount` is the number of days from
// the first to the last date the all windows saw, both included (1 for a
// single day, 0 when none was seen).
void closeCounters(StatCounters& counters, StatTime time, const Date& wanted, int dayCount);

// Days from `first` to `last`, both included: 1 for a single day, 365 or
// 366 for a whole year. 0 when either is no date the day numbers cover
// (no date seen) or `last` lies before `first`.
int dayCountBetween(const Date& first, const Date& last);

// Every statistic of the run, after the last mailer log (also when no log
// could be read). The dates are the first and last ones the all windows saw.
// Returns `dayCount`, which the reports of all windows show.
int closeStatistics(StatisticList& statistics, const Date& wanted, const Date& firstSeen,
                     const Date& lastSeen);

}  // namespace norvek
