// The body of the mailer statistic: the total, the link groups, the
// connect averages, the summary lines and the connect graphs.
#pragma once

#include <cstdint>
#include <string>

#include "reports/report_context.h"

namespace norvek {

void writeMailerStatistic(ReportContext& ctx);

// The connects-per-month line (window year) and the connects-per-day line
// (every window but day), under switch CD; the tables write them too.
void writeConnectAverages(ReportContext& ctx);

// T, the sessions of the statistic's window: the base of the total line
// and of the link group percentages.
int32_t windowTotal(const Statistic& statistic, const RunSettings& settings);

// linkConnects × 100 / total, rounded; 0 for a total of 0. Not held to a
// byte: a group whose members match the same session twice may pass 255 %.
int64_t linkPercent(int32_t linkConnects, int32_t total);

}  // namespace norvek
