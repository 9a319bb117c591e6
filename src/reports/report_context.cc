/*
 * Hands the switch test to the namespace function that the member's name hides.
 */
#include "reports/report_context.h"

#include "config/statistic_defs.h"

namespace norvek {

bool ReportContext::switchOn(OutputSwitch sw) { return norvek::switchOn(current(), cfg, sw); }

}  // namespace norvek
