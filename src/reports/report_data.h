// A statistic's numbers without their drawing: what the CSV, JSON and
// HTML forms of a report are written from. One function per mode fills
// it; the writers know no mode.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "reports/report_context.h"

namespace norvek {

// A value of a report: nothing, a whole number, a number with decimals or
// a text (a name, an ISO 8601 date or time).
using DataCell = std::variant<std::monostate, int64_t, double, std::string>;

struct DataTable {
  std::string name;  // the key of the table in JSON, its part in CSV
  std::string title;  // the heading over its HTML table and chart
  std::vector<std::string> columns;
  std::vector<std::vector<DataCell>> rows;
  // Drawn as a bar chart: column `chartLabel` names the bars, column
  // `chartValue` gives their lengths; -1 draws none.
  int chartLabel = -1;
  int chartValue = -1;
  // A column of marks, one character per time slot, shown in a fixed-width
  // font; -1 for none.
  int marksColumn = -1;
  // Rows whose column `alertColumn` holds the word `alertValue` stand out
  // on the HTML page (the word is their class); -1 for none.
  int alertColumn = -1;
  std::string alertValue = {};
};

struct ReportData {
  std::string title;  // the headline of the text report
  std::string mode, direction, window;  // modusName, dirName (empty for freq), window name
  std::string firstDate, lastDate;  // the window, ISO 8601 dates; empty when unknown
  std::string generated;             // ISO 8601 time of the run, with its offset
  std::vector<std::pair<std::string, DataCell>> summary;
  std::vector<DataTable> tables;
  // The summary is a table of its own in CSV for reports whose tables
  // are not records of one kind (the mailer statistic).
  bool summaryInCsv = false;
};

// The numbers of the current statistic of `ctx`.
ReportData reportDataOf(ReportContext& ctx);

// "2026-12-14", "2026-12-14T08:05:09": ISO 8601, the log's local time.
std::string isoDate(const Date& date);
std::string isoDateTime(const Date& date, const TimeOfDay& time);
// "2026-12-16T21:05:00+01:00": a moment of the run with its zone's offset,
// "+00:00" in UTC (never "Z", so that the text has one length).
std::string isoStamp(const DateTime& moment);

}  // namespace norvek
