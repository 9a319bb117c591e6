// The body of the link health report: one row per system with its
// sessions by direction and outcome, failed calls, success ratio, bytes,
// files and throughput, and under it when it last worked, how its last
// attempt ended and why it failed most often; the worst first. For a link
// group the members without a session or a failed call in the window come
// first, as "not seen" with the date of their last session the run read.
// Then the failure reasons of the window with their counts.
#pragma once

#include "reports/report_context.h"

namespace norvek {

void writeHealthStatistic(ReportContext& ctx);

}  // namespace norvek
