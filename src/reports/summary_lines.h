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

// A share in percent with one decimal: 13 of 178 -> "7.3"; "0.0" of none.
std::string percentText(int64_t part, int64_t whole);

// Bytes moved over the seconds they took, as "12.34k/s" (`fine`) or
// "12k/s"; "0b/s" without a duration.
std::string throughputText(int64_t bytes, int64_t seconds, bool kbyteOnly, bool fine);
std::string throughputText(const StatCounters& counters, bool kbyteOnly, bool fine);

// label + COLON + " " + value.
std::string valueLine(const ReportContext& ctx, std::string_view label, std::string_view value);

}  // namespace norvek
