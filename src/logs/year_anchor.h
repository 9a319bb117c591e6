// CREATE=FILE: the year of a log whose lines carry none, taken from the
// log's newest content. A rotated log's file is made, copied, restored or
// compressed long after its first line was written, so its birth time says
// nothing about its lines; its last change, though, is when its last line
// was written (gzip keeps that time in its header).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "logs/log_clock.h"
#include "platform/platform.h"
#include "support/date.h"
#include "support/line_file.h"
#include "support/reporter.h"

namespace norvek {

struct YearAnchor {
  int shift = 0;  // years to add to the count the clock began with
  Date lastDate;  // of the last dated line, shifted; day 0: no date found
};

// Applies a reader's date rule to one line on `clock`; true on a date line
// whose date was taken.
using DateRuleOf = std::function<bool(std::string_view line, LogClock& clock)>;

// The last dated line belongs to the year of `newest`, or to the year
// before when its month is later than that time's month; the earlier lines
// take their years from the month wraps between them and the last one.
// `lines` hands out the log's lines, in order, until it returns false;
// `clock` stands where the first of them begins.
YearAnchor anchorYear(const std::function<bool(std::string_view&)>& lines, LogClock& clock,
                      const DateRuleOf& dateRule, const DateTime& newest);

// Takes line warnings and says nothing: the lines are read again, and
// warned about, when the log itself is read.
class QuietLines : public LineWarnings {
 public:
  void lineWarning(std::string_view) override {}
};

// Where an index of the log already counted the years: its first and last
// dates and where the last one begins. Only the lines from there are read.
struct CountedYears {
  Date first;
  Date last;
  int64_t lastOffset = 0;
};

struct FileYear {
  int createYear = 0;
  // The years the index counted are not those of the anchor (the file's
  // time changed): its entries name the wrong years.
  bool countedWrong = false;
};

// The year of the first lines of the log `name`, open in `file`, which is
// read through and put back at its start. The debug log tells which time
// the year was anchored on; a log whose lines would then lie in the future
// is warned about (`kind` begins the warning).
FileYear yearOfLogFile(LineFile& file, const std::string& name, const MsdDefinition& msd,
                       const DateRuleOf& dateRule, const CountedYears* counted, Reporter& rep,
                       std::string_view kind);

}  // namespace norvek
