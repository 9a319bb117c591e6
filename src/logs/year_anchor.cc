#include "logs/year_anchor.h"

#include "support/dates.h"
#include "support/numbers.h"

namespace norvek {

YearAnchor anchorYear(const std::function<bool(std::string_view&)>& lines, LogClock& clock,
                      const DateRuleOf& dateRule, const DateTime& newest) {
  Date last;
  std::string_view line;
  while (lines(line)) {
    if (dateRule(line, clock)) last = clock.curDate;
  }
  YearAnchor anchor;
  if (last.day == 0) return anchor;
  const int lastYear = newest.year - (last.month > newest.month ? 1 : 0);
  anchor.shift = lastYear - last.year;
  anchor.lastDate = Date{last.day, last.month, lastYear};
  return anchor;
}

namespace {

std::string momentText(const DateTime& t) {
  return twoDigits(t.day) + "." + twoDigits(t.month) + "." + intText(t.year) + " " +
         twoDigits(t.hour) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second);
}

}  // namespace

FileYear yearOfLogFile(LineFile& file, const std::string& name, const MsdDefinition& msd,
                       const DateRuleOf& dateRule, const CountedYears* counted, Reporter& rep,
                       std::string_view kind) {
  Platform& platform = rep.platform();
  const DateTime now = platform.now();
  std::optional<FileTimes> times = platform.fileTimes(name);
  if (!times) {
    // Gone since it was opened: what is open is read, dated as its index
    // counted it or else as of today.
    int year = counted ? counted->first.year : now.year;
    rep.writeLog(2, lkItem, "CREATE=FILE: " + intText(year) + " for '" + name +
                                "': no time of the file");
    return FileYear{year, false};
  }
  const DateTime& newest = times->newestContent();
  // Counted from the newest year, or from the index's count: the wraps then
  // lie behind the start, and a count of leap days that differs from the
  // true one can only matter for a 29 February without a date line.
  LogClock clock;
  int base = newest.year;
  if (counted && file.seekLineFile(counted->lastOffset, 0) == 0) {
    base = counted->first.year;
    clock.reset(msd, base);
    clock.curDate = counted->last;
    clock.switchYearMonth = counted->last.month;
  } else {
    counted = nullptr;
    file.seekLineFile(0, 0);
    clock.reset(msd, base);
  }
  YearAnchor anchor = anchorYear([&file](std::string_view& line) { return file.nextLine(line); },
                                 clock, dateRule, newest);
  file.seekLineFile(0, 0);
  FileYear result{base + anchor.shift, counted != nullptr && anchor.shift != 0};
  if (anchor.lastDate.day == 0) result.createYear = newest.year;
  std::string why = times->stored ? "the time in its gzip header (" : "its modification time (";
  why += momentText(newest) + ")";
  if (anchor.lastDate.day == 0) {
    rep.writeLog(2, lkItem, "CREATE=FILE: " + intText(result.createYear) + " for '" + name +
                                "' from " + why + ": no dated line");
    return result;
  }
  rep.writeLog(2, lkItem, "CREATE=FILE: " + intText(result.createYear) + " for '" + name +
                              "': its last dated line is of " + dateTextLong(anchor.lastDate) +
                              ", by " + why);
  if (anchor.lastDate > Date{now.day, now.month, now.year}) {
    rep.showWarning(std::string(kind) + " '" + name + "': CREATE=FILE dates its last lines " +
                    dateTextLong(anchor.lastDate) + ", after today; is the file's time right?");
  }
  return result;
}

}  // namespace norvek
