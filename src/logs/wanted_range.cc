#include "logs/wanted_range.h"

#include <algorithm>
#include <string>

#include "config/statistic_list.h"
#include "support/dates.h"
#include "support/debug_log.h"
#include "support/reporter.h"
#include "support/run_settings.h"

namespace norvek {

namespace {

constexpr Date kEarliest{1, 1, 0};
constexpr Date kLatest{31, 12, 65000};

const char* familyName(LogFamily kind) { return kind == LogFamily::Mailer ? "mailer" : "request"; }

Date firstDateOf(StatTime time, const RunSettings& run) {
  switch (time) {
    case StatTime::Day: return run.wanted();
    case StatTime::Week: return run.weekTable[0];
    case StatTime::Month: return Date{1, run.month, run.year};
    case StatTime::Year: return Date{1, 1, run.year};
    default: return kEarliest;
  }
}

Date lastDateOf(StatTime time, const RunSettings& run) {
  switch (time) {
    case StatTime::Day: return run.wanted();
    case StatTime::Week: return run.weekTable[6];
    case StatTime::Month: return Date{daysInMonth(run.month, run.year), run.month, run.year};
    case StatTime::Year: return Date{31, 12, run.year};
    default: return kLatest;
  }
}

// The trace names the highest window code, which decides the date in most
// runs. The date itself is the widest over every window present: a week
// that began in the month (or year) before must not lose its first days
// because a month (or year) statistic also exists.
Date wantedDate(const char* what, bool first, LogFamily kind, const StatisticList& statistics,
                const RunSettings& run, Reporter& reporter) {
  reporter.writeLog(4, lkEnter, std::string(what) + " (" + familyName(kind) + ").");
  int highest = 0;
  bool any = false;
  Date result;
  for (const auto& statistic : statistics) {
    if (!servesFamily(*statistic, kind)) continue;
    highest = std::max(highest, static_cast<int>(statistic->art.time));
    Date d = first ? firstDateOf(statistic->art.time, run) : lastDateOf(statistic->art.time, run);
    result = !any ? d : (first ? std::min(result, d) : std::max(result, d));
    any = true;
  }
  if (!any) result = first ? firstDateOf(StatTime::Day, run) : lastDateOf(StatTime::Day, run);
  reporter.writeLog(4, lkItem, "highest art.time: " + std::to_string(highest));
  reporter.writeLog(4, lkLeave,
                    "got: " + std::to_string(result.day) + "." + std::to_string(result.month) +
                        "." + std::to_string(result.year));
  return result;
}

void widen(Date& first, Date& last, const Date& date) {
  if (date < first) first = date;
  if (date > last) last = date;
}

// A line before the first date line of a log has no date to count.
void widenDatesSeen(LogFamily kind, const Date& curDate, RunSettings& run) {
  if (curDate.day == 0) return;
  if (kind == LogFamily::Request) {
    widen(run.requestFirstDate, run.requestLastDate, curDate);
  } else {
    widen(run.mailerFirstDate, run.mailerLastDate, curDate);
  }
}

// Once more than N calls were filed, only what is later than the earliest
// of them can still change the report.
bool lastNWants(const Statistic& statistic, const Date& curDate, const TimeOfDay& curTime) {
  const LastCallEntry* oldest = statistic.lastCalls.earliestFiled();
  if (oldest == nullptr || statistic.lastCalls.count() <= statistic.lastCount) return true;
  Date oldestDate{oldest->day, oldest->month, oldest->year};
  if (curDate != oldestDate) return curDate > oldestDate;
  return curTime > TimeOfDay{oldest->hour, oldest->minute, oldest->second};
}

}  // namespace

bool servesFamily(const Statistic& statistic, LogFamily kind) {
  return (statistic.art.modus == StatModus::Freq) == (kind == LogFamily::Request);
}

Date getFirstWantedDate(LogFamily kind, const StatisticList& statistics, const RunSettings& run,
                        Reporter& reporter) {
  return wantedDate("getFirstWantedDate", true, kind, statistics, run, reporter);
}

Date firstWindowDate(LogFamily kind, const StatisticList& statistics, const RunSettings& run) {
  Date result = firstDateOf(StatTime::Day, run);
  bool any = false;
  for (const auto& statistic : statistics) {
    const StatTime time = statistic->art.time;
    if (!servesFamily(*statistic, kind) || time == StatTime::LastN || time == StatTime::All) continue;
    const Date d = firstDateOf(time, run);
    result = any ? std::min(result, d) : d;
    any = true;
  }
  return result;
}

Date getLastWantedDate(LogFamily kind, const StatisticList& statistics, const RunSettings& run,
                       Reporter& reporter) {
  return wantedDate("getLastWantedDate", false, kind, statistics, run, reporter);
}

int weekPosition(const Date& date, const RunSettings& run) {
  for (size_t i = 0; i < run.weekTable.size(); ++i) {
    if (run.weekTable[i] == date) return static_cast<int>(i) + 1;
  }
  return 0;
}

// What depends on the line alone is worked out once for all statistics;
// the tests hold this against a plain window test per statistic.
bool markWanted(LogFamily kind, StatisticList& statistics, const Date& curDate,
                const TimeOfDay& curTime, RunSettings& run, int& weekPos) {
  if (curDate.day != 0) {
    if (kind == LogFamily::Request) widen(run.requestSeenFirst, run.requestSeenLast, curDate);
    else widen(run.mailerSeenFirst, run.mailerSeenLast, curDate);
  }
  weekPos = weekPosition(curDate, run);
  const bool dayHit = curDate == run.wanted();
  const bool monthHit = curDate.month == run.month && curDate.year == run.year;
  const bool yearHit = curDate.year == run.year;
  bool any = false, anyAll = false;
  for (auto& entry : statistics) {
    Statistic& statistic = *entry;
    bool wanted = false;
    if (servesFamily(statistic, kind)) {
      switch (statistic.art.time) {
        case StatTime::Day: wanted = dayHit; break;
        case StatTime::Week: wanted = weekPos != 0; break;
        case StatTime::Month: wanted = monthHit; break;
        case StatTime::Year: wanted = yearHit; break;
        case StatTime::LastN: wanted = lastNWants(statistic, curDate, curTime); break;
        case StatTime::All: wanted = anyAll = true; break;
      }
    }
    statistic.wanted = wanted;
    any = any || wanted;
  }
  if (anyAll) widenDatesSeen(kind, curDate, run);
  return any;
}

bool markLastNWanted(LogFamily kind, StatisticList& statistics, const Date& curDate,
                     const TimeOfDay& curTime) {
  bool any = false;
  for (auto& entry : statistics) {
    Statistic& statistic = *entry;
    if (statistic.art.time == StatTime::LastN && servesFamily(statistic, kind)) {
      statistic.wanted = lastNWants(statistic, curDate, curTime);
    }
    any = any || statistic.wanted;
  }
  return any;
}

std::string noSessionNote(const Statistic& statistic, const RunSettings& run) {
  const StatTime time = statistic.art.time;
  if (time == StatTime::LastN || time == StatTime::All) return {};
  const bool freq = servesFamily(statistic, LogFamily::Request);
  const int32_t counted = freq ? statistic.requests.requestConnects : statistic.counters.connects;
  const Date& seenFirst = freq ? run.requestSeenFirst : run.mailerSeenFirst;
  const Date& seenLast = freq ? run.requestSeenLast : run.mailerSeenLast;
  if (counted != 0 || seenFirst > seenLast) return {};
  const Date first = firstDateOf(time, run), last = lastDateOf(time, run);
  // A quiet day among the logs' days is no mistake; a window beside all
  // of them is, most often a wrong CREATE= year or wanted date.
  if (last >= seenFirst && first <= seenLast) return {};
  std::string window = dateTextLong(first);
  if (last != first) window += "-" + dateTextLong(last);
  return "no session in " + window + "; the logs cover " + dateTextLong(seenFirst) + "-" +
         dateTextLong(seenLast);
}

}  // namespace norvek
