/*
 * Fills in the seven dates that end with the run's date and formats a duration as clock text.
 */
#include "driver/run_steps.h"

#include "support/dates.h"
#include "support/numbers.h"

namespace norvek {

void fillWeekTable(RunSettings& s) {
  for (int j = 1; j <= 7; ++j) {
    int d = s.day - 7 + j;
    Date& e = s.weekTable[j - 1];
    if (d > 0) {
      e = Date{d, s.month, s.year};
    } else {
      // d is zero or negative here and counts back from the end of the previous month: for 3 March
      // 2024, j = 1 gives d = -3, and 29 - 3 is 26 February.
      int month = s.month <= 1 ? 12 : s.month - 1;
      int year = s.month <= 1 ? s.year - 1 : s.year;
      e = Date{daysInMonth(month, year) + d, month, year};
    }
  }
}

std::string runTimeText(int64_t s) {
  if (s >= 3600) {
    return twoDigits(static_cast<int>(s / 3600)) + ":" + twoDigits(static_cast<int>(s % 3600 / 60)) +
           ":" + twoDigits(static_cast<int>(s % 60));
  }
  return twoDigits(static_cast<int>(s / 60)) + ":" + twoDigits(static_cast<int>(s % 60));
}

}  // namespace norvek
