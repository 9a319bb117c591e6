// Building one statistic: announcing it, re-creating its output file, the
// four-line report header, the body of its mode and the closing line.
#pragma once

#include <string>

#include "reports/report_context.h"

namespace norvek {

// Builds statistic `index` (1..count) of the list from start to end. Called
// once per statistic, in definition order, after all logs are read and
// the counters are closed. A report that cannot be created is an error;
// with -DONTSTOP the statistic is skipped and the run goes on.
void buildStatistic(ReportContext& ctx, int index);

// Every counter of the statistic back to 0 (the link group counters and
// the lists are cleared when the statistic is defined).
void clearStatisticCounters(Statistic& statistic);

// "├ day.txt   (mailer,in,day)": the console line that announces statistic
// `index` of `count`.
std::string progressLine(const Statistic& statistic, int index, int count,
                         int maxOutputNameLength);

// The headline of the current statistic, before any cut: its title, the
// direction note, a link group and the date part in the report language.
std::string headline(ReportContext& ctx);

// The header lines and the empty line that follows them in most reports.
void writeReportHeader(ReportContext& ctx);

}  // namespace norvek
