// Which dates the statistics want: the overall first and last dates a kind
// of log must be read for (to seek through the index and to stop early),
// and the per-line window test that sets each statistic's `wanted` flag.
#pragma once

#include <string>

#include "support/date.h"

namespace norvek {

class Reporter;
class StatisticList;
struct RunSettings;
struct Statistic;

// Mailer logs serve every mode except freq; request logs serve freq.
enum class LogFamily { Mailer, Request };

// The dates computed before the logs are read. The last dates are only
// computed with SKIPEND.
struct WantedDates {
  Date mailerFirst, mailerLast;
  Date requestFirst, requestLast;

  const Date& first(LogFamily kind) const { return kind == LogFamily::Mailer ? mailerFirst : requestFirst; }
  const Date& last(LogFamily kind) const { return kind == LogFamily::Mailer ? mailerLast : requestLast; }
};

bool servesFamily(const Statistic& statistic, LogFamily kind);

// The earliest date any statistic of the kind wants; 1.1.0 with a last-N
// or all window.
Date getFirstWantedDate(LogFamily kind, const StatisticList& statistics, const RunSettings& run,
                        Reporter& reporter);
// The earliest date a window of known dates (day, week, month, year) of
// the kind wants, leaving last-N and all windows aside; the wanted day
// when there is none.
Date firstWindowDate(LogFamily kind, const StatisticList& statistics, const RunSettings& run);
// The latest date any statistic of the kind wants; 31.12.65000 with a
// last-N or all window.
Date getLastWantedDate(LogFamily kind, const StatisticList& statistics, const RunSettings& run,
                       Reporter& reporter);

// Position 1..7 of the date in weekTable, 0 when it is not in the week.
int weekPosition(const Date& date, const RunSettings& run);

// For a statistic of a day, week, month or year window that counted
// nothing while the logs of its kind held sessions, all outside its window:
// "no session in <window>; the logs cover <first>-<last>". Empty otherwise.
std::string noSessionNote(const Statistic& statistic, const RunSettings& run);

// Per line: sets the `wanted` flag of every statistic of the kind whose
// window holds the position, clears all others; true when any is set.
// Widens the dates seen of the family when a window over all is served.
// `weekPos` is the position of curDate in the week (0 outside it), kept
// for crediting.
bool markWanted(LogFamily kind, StatisticList& statistics, const Date& curDate,
                const TimeOfDay& curTime, RunSettings& run, int& weekPos);
// The same at another time of the date markWanted ran for last, or after
// calls were filed since: only the last-N windows can answer otherwise,
// so only their flags are set anew. True when any statistic is wanted.
bool markLastNWanted(LogFamily kind, StatisticList& statistics, const Date& curDate,
                     const TimeOfDay& curTime);

}  // namespace norvek
