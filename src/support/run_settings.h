// The run-wide settings that belong to the run itself rather than to the
// configuration: the wanted date, the week ending with it, counters of the
// run and the dates the logs were seen to cover.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "support/date.h"

namespace norvek {

struct RunSettings {
  // The date the statistics are made for.
  int day = 0, month = 0, year = 0;
  // The seven days ending with the wanted date; weekTable[6] is the wanted
  // date itself (index 0 is six days earlier).
  std::array<Date, 7> weekTable{};
  int64_t linesRead = 0;
  int maxOutputNameLength = 0;
  std::string exeDir;  // ends in "/"
  std::string cfgFileName = "!DEFAULTCFGFILE!";
  // -SESSIONS:<file>: where every credited session is listed; empty for
  // no list.
  std::string sessionsFile;
  // --check-msd <msd file> <log file> (-CHECKMSD:<msd file> <log file>):
  // the run only shows what the definition makes of the log.
  std::string checkMsdFile;
  std::string checkLogFile;
  // The configuration file's folder (empty or ending in "/"): its relative
  // names are taken from there.
  std::string cfgDir;
  bool mailerLogsNeeded = false;
  bool requestLogsNeeded = false;
  // -NOWAIT: give up at once when another run is writing into an output
  // folder, instead of waiting for it.
  bool noWait = false;
  DateTime startTime, endTime;

  // First and last dates seen by the statistics over all.
  Date mailerFirstDate = kLaterThanAnyDate, mailerLastDate{0, 0, 0};
  Date requestFirstDate = kLaterThanAnyDate, requestLastDate{0, 0, 0};
  // The dates of every session (request) the logs were seen to hold, in a
  // window or not.
  Date mailerSeenFirst = kLaterThanAnyDate, mailerSeenLast{0, 0, 0};
  Date requestSeenFirst = kLaterThanAnyDate, requestSeenLast{0, 0, 0};

  Date wanted() const { return Date{day, month, year}; }
};

// The day before today, as YESTERDAY and -YESTERDAY set it.
void setYesterday(RunSettings& run, const DateTime& today);

enum class WantedPart { Day, Month, Year };

// One part of the wanted date as DAY/MONTH/YEAR and -DAY:/-MONTH:/-YEAR:
// give it: a day 1..31 or a month 1..12 (text that is no number reads as
// 0), a year any whole number of 16 bits. False, and nothing set, when the
// text is out of range; the callers word their own messages.
bool setWantedPart(RunSettings& run, WantedPart part, std::string_view text);

}  // namespace norvek
