// The four connect graphs of the mailer statistic: sessions over the hours
// of the day, the days of the week, the days of the month and the months.
// Each writes its title, rows, base line and axis lines to the report;
// the caller writes the empty line before it.
#pragma once

#include "reports/report_context.h"

namespace norvek {

void writeHourGraph(ReportContext& ctx);
void writeWeekdayGraph(ReportContext& ctx);
void writeDayGraph(ReportContext& ctx);
void writeMonthGraph(ReportContext& ctx);

}  // namespace norvek
