// The body of the last caller statistic: the calls of the window one per
// line, grouped by day under a header with the weekday and date, each day
// closed by a subtotal (and, over both directions, the day's ratio of
// incoming to outgoing calls); the table is centred on the page. Crediting
// leaves the counters of this mode empty: the body fills them from the
// calls it lists, so that the totals and summary lines describe exactly
// those calls.
#pragma once

#include <vector>

#include "reports/report_context.h"

namespace norvek {

void writeLastCallerStatistic(ReportContext& ctx);

// The calls the statistic lists, in the list's order: for a last-N window
// the latest N (`ascending` is ASCENDINGLASTCALLSTATS).
std::vector<const LastCallEntry*> listedCalls(const Statistic& statistic, bool ascending);

}  // namespace norvek
