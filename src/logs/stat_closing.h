// The closing step after the last mailer log: peaks and averages derived
// from what crediting left in each statistic's counters.
#pragma once

#include "config/stat_counters.h"
#include "config/statistic.h"
#include "config/statistic_list.h"
#include "support/date.h"

namespace norvek {

// Peaks and averages of one statistic. `dayCount` is the number of days from
// the first to the last date the all windows saw (0 for a single day).
void closeCounters(StatCounters& counters, StatTime time, const Date& wanted, int dayCount);

// Days from `first` to `last`, each taken as day number (0 for a date the
// day numbers do not cover), so no dates seen gives 0.
int dayCountBetween(const Date& first, const Date& last);

// Every statistic of the run, after the last mailer log (also when no log
// could be read). The dates are the first and last ones the all windows saw.
// Returns `dayCount`, which the reports of all windows show.
int closeStatistics(StatisticList& statistics, const Date& wanted, const Date& firstSeen,
                     const Date& lastSeen);

}  // namespace norvek
