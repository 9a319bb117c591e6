// The summary lines: connects per hour, speed, durations, costs and data,
// the block that the mailer, line, system, link, top, cost and last caller
// statistics share. Also the value-line pieces the bodies build labels
// and values with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reports/report_context.h"

namespace norvek {

// The summary block for the current statistic, every line after `indent`
// blanks.
void writeSummaryLines(ReportContext& ctx, int indent);

// "01:02:05" for 3725 seconds, "01d 01:01:01" for 90061.
std::string elapsedTimeText(int64_t seconds);

// Hundredths as currency: 1234 -> "12.34eur".
std::string moneyText(double hundredths, std::string_view currency);

// The label of an average: the text in 25 characters, then "(/)".
std::string averageLabel(const ReportContext& ctx, std::string_view text);

// label + COLON + " " + value.
std::string valueLine(const ReportContext& ctx, std::string_view label, std::string_view value);

}  // namespace norvek
