// The CSV, JSON and HTML forms of a report, written from its numbers
// (ReportData). Every text comes out as UTF-8: a name from a log that is
// not well-formed UTF-8 is taken as code page 437, the character set of
// FidoNet.
#pragma once

#include <string>
#include <string_view>

#include "reports/report_data.h"

namespace norvek {

// RFC 4180: a header row, CRLF line ends, fields with a comma, quote or
// line end quoted. One table is written as it is; several become one table
// whose first column "part" names the table and whose columns are those
// of all of them, in order of first use.
std::string csvOf(const ReportData& data);

// One object: "statistic", "generated", "summary" and one array of row
// objects per table. Numbers as numbers.
std::string jsonOf(const ReportData& data);

// One HTML5 page that needs nothing from outside: title and window, the
// summary, a bar chart in inline SVG per chart table and every table.
std::string htmlOf(const ReportData& data);

// The text as UTF-8: kept when it already is, else read as code page 437.
std::string utf8Text(std::string_view text);

// A CSV field, quoted when it must be.
std::string csvField(std::string_view text);

// The current statistic of `ctx` in `format` (CSV, JSON or HTML), written
// through ctx.reportLine.
void writeMachineReport(ReportContext& ctx, ReportFormat format);

}  // namespace norvek
