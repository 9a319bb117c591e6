#include "support/run_settings.h"

#include "support/dates.h"

namespace norvek {

void setYesterday(RunSettings& run, const DateTime& today) {
  if (today.day >= 2) {
    run.day = today.day - 1;
    run.month = today.month;
    run.year = today.year;
  } else if (today.month >= 2) {
    run.month = today.month - 1;
    run.year = today.year;
    run.day = daysInMonth(run.month, run.year);
  } else {
    run.day = 31;
    run.month = 12;
    run.year = today.year - 1;
  }
}

}  // namespace norvek
