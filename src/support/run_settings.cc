/*
 * Sets the wanted date, whole from today's date or one part at a time from text, each part
 * range-checked without regard to the others.
 */
#include "support/run_settings.h"

#include "support/dates.h"
#include "support/numbers.h"

namespace norvek {

void setYesterday(RunSettings& run, const DateTime& today) {
  if (today.day >= 2) {
    run.day = today.day - 1;
    run.month = today.month;
    run.year = today.year;
  } else if (today.month >= 2) {
    run.month = today.month - 1;
    run.year = today.year;
    // Needs the month and year set just above: 1 March 2024 gives 29 February.
    run.day = daysInMonth(run.month, run.year);
  } else {
    run.day = 31;
    run.month = 12;
    run.year = today.year - 1;
  }
}

bool setWantedPart(RunSettings& run, WantedPart part, std::string_view text) {
  if (part == WantedPart::Year) {
    int32_t n = 0;
    // Year 0 is accepted, so failure is told by tryLong's result, not by a 0.
    if (!tryLong(text, n) || n < -32768 || n > 32767) return false;
    run.year = n;
    return true;
  }
  const int n = valInt(text);
  const int last = part == WantedPart::Day ? 31 : 12;
  if (n < 1 || n > last) return false;
  (part == WantedPart::Day ? run.day : run.month) = n;
  return true;
}

}  // namespace norvek
