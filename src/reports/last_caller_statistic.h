// The body of the last caller statistic: the calls of the window one per
// line, grouped by day under a header with the weekday and date, each day
// closed by a subtotal (and, over both directions, the day's ratio of
// incoming to outgoing calls); the table is centred on the page. Crediting
// leaves the counters of this mode empty: the body fills them from the
// calls it lists, so that the totals and summary lines describe exactly
// those calls.
#pragma once

#include "reports/report_context.h"

namespace norvek {

void writeLastCallerStatistic(ReportContext& ctx);

}  // namespace norvek
