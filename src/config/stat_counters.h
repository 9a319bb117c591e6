// The counters a statistic collects while sessions are credited, and the
// peaks and averages the closing step derives from them.
#pragma once

#include <array>
#include <cstdint>

namespace norvek {

struct StatCounters {
  int32_t connects = 0;
  // Sessions credited to a mailer or link statistic with a week window.
  int32_t weekConnects = 0;
  // Index 1..12; counted only in the wanted year (or for an all window).
  std::array<int32_t, 13> monthConnects{};
  // Index 1..31 by day of month; for mailer and link statistics with a week
  // window, 1..7 by the position of the day in the week table.
  std::array<int32_t, 32> dayConnects{};
  std::array<int32_t, 24> hourConnects{};
  // Sessions counted together with monthConnects.
  int32_t yearConnects = 0;

  // Set by the closing step: the largest of 1 and the slots.
  int32_t maxHour = 0, maxDay = 0, maxMonth = 0;
  double avgHour = 0, avgDay = 0, avgMonth = 0;

  // Sums over the credited sessions. 64-bit: a year of traffic overflows
  // 32-bit byte sums long before anything else.
  double spdSum = 0;     // connect speeds / 1000
  int64_t secSum = 0;    // seconds
  int64_t costOwnSum = 0, costOSum = 0;  // hundredths
  int64_t sntSum = 0, rcvdSum = 0;       // bytes

  // Outcomes by direction (index: 0 in, 1 out, 2 unknown); the two add up
  // to connects.
  std::array<int32_t, 3> okSessions{}, failedSessions{};
  // Calls that never became a session.
  int32_t failedCalls = 0;
  int64_t filesIn = 0, filesOut = 0;
  // Bytes and seconds of the sessions with a duration: their ratio is the
  // average throughput.
  int64_t timedBytes = 0, timedSeconds = 0;

  int32_t okTotal() const { return okSessions[0] + okSessions[1] + okSessions[2]; }
  int32_t failedTotal() const { return failedSessions[0] + failedSessions[1] + failedSessions[2]; }
};

}  // namespace norvek
