/*
 * Writes a ReportData out as CSV, JSON or an HTML page. writeMachineReport collects the data once,
 * has one of csvOf, jsonOf and htmlOf build the whole text in memory, then passes it to the report
 * line by line. Cells reach the text through cellText or jsonCell, which bring names to UTF-8, and
 * the quoting of the format comes after that. The writers look only at the table's fields, such as
 * its chart and alert columns, and never at the mode.
 */
#include "reports/report_formats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/cp437.h"

namespace norvek {
namespace {

// Accepts a text only if it is valid to its last byte; a single bad sequence rejects it all. Empty
// text passes.
bool isUtf8(std::string_view text) {
  while (!text.empty()) {
    if (static_cast<unsigned char>(text[0]) < 0x80) {
      text.remove_prefix(1);
      continue;
    }
    auto c = firstUtf8Char(text);
    if (!c) return false;
    text.remove_prefix(c->length);
  }
  return true;
}

// Shortest text that reads back as the same double; whole numbers
// without a point.
std::string numberText(double value) {
  if (!std::isfinite(value)) return "0";
  char text[40];
  // %g chooses an exponent when the precision is short of the whole
  // digits (100 at one digit is "1e+02"); spreadsheets read plain decimals
  // more widely, so a longer precision is tried first.
  for (int precision = 1; precision <= 17; ++precision) {
    // For 37.5 the tries are "4e+01", "38" and "37.5"; the third reads back as the same value and
    // ends the loop.
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    if (std::strtod(text, nullptr) == value && !std::strchr(text, 'e')) break;
  }
  std::string out(text);
  // Still an exponent after 17 digits, as with 1e20, so the number is written out in full with two
  // decimals.
  if (out.find('e') != std::string::npos) {
    std::snprintf(text, sizeof text, "%.2f", value);
    out = text;
  }
  return out;
}

// A cell without a value becomes an empty string, which leaves a blank field in CSV and an empty
// cell in HTML.
std::string cellText(const DataCell& cell) {
  if (auto* n = std::get_if<int64_t>(&cell)) return std::to_string(*n);
  if (auto* d = std::get_if<double>(&cell)) return numberText(*d);
  if (auto* s = std::get_if<std::string>(&cell)) return utf8Text(*s);
  return std::string();
}

// Keeps numbers as numbers and turns a missing value into null. Text has to be valid UTF-8 here,
// because the library's dump throws on anything else.
nlohmann::ordered_json jsonCell(const DataCell& cell) {
  if (auto* n = std::get_if<int64_t>(&cell)) return *n;
  if (auto* d = std::get_if<double>(&cell)) return std::isfinite(*d) ? *d : 0.0;
  if (auto* s = std::get_if<std::string>(&cell)) return utf8Text(*s);
  return nullptr;
}

std::string htmlEscaped(std::string_view text) {
  std::string out;
  for (char c : utf8Text(text)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      // Quotes are escaped as well, since the result is also placed inside attributes such as
      // aria-label and class.
      case '"': out += "&quot;"; break;
      default:
        // Control bytes have no place in a page; they could only come
        // from a damaged log.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') out += ' ';
        else out += c;
    }
  }
  return out;
}

// Gives a bar its length. Text and empty cells count as 0 and draw no bar.
double cellNumber(const DataCell& cell) {
  if (auto* n = std::get_if<int64_t>(&cell)) return static_cast<double>(*n);
  if (auto* d = std::get_if<double>(&cell)) return std::isfinite(*d) ? *d : 0.0;
  return 0;
}

// A horizontal bar chart: one bar per row, its label on the left and its
// value on the right, scaled to the largest.
std::string svgChart(const DataTable& t) {
  constexpr int kRow = 18, kLabel = 160, kBars = 420, kValue = 90;
  // 18 pixels a row and 4 for the margins: the twelve months of a year make 220.
  const int height = kRow * static_cast<int>(t.rows.size()) + 4;
  double top = 0;
  // Starting from 0 means that a table of zeros leaves top at 0, and the test below then avoids
  // dividing by it.
  for (const auto& row : t.rows) top = std::max(top, cellNumber(row[size_t(t.chartValue)]));
  std::string svg = "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    std::to_string(kLabel + kBars + kValue) + "\" height=\"" +
                    std::to_string(height) + "\" role=\"img\" aria-label=\"" +
                    htmlEscaped(t.title) + "\">\n";
  int y = 2;
  for (const auto& row : t.rows) {
    const double value = cellNumber(row[size_t(t.chartValue)]);
    // With a largest value of 120, a row of 30 gets 30 / 120 * 420 = 105 pixels.
    const int width = top > 0 ? static_cast<int>(std::lround(value / top * kBars)) : 0;
    svg += "<text x=\"" + std::to_string(kLabel - 6) + "\" y=\"" + std::to_string(y + 13) +
           "\" text-anchor=\"end\">" + htmlEscaped(cellText(row[size_t(t.chartLabel)])) +
           "</text>";
    svg += "<rect x=\"" + std::to_string(kLabel) + "\" y=\"" + std::to_string(y + 2) +
           "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(kRow - 4) +
           "\"/>";
    // The value stands 4 pixels past the end of its bar; kValue reserves room for it beside the
    // longest one.
    svg += "<text x=\"" + std::to_string(kLabel + width + 4) + "\" y=\"" +
           std::to_string(y + 13) + "\">" + htmlEscaped(cellText(row[size_t(t.chartValue)])) +
           "</text>\n";
    y += kRow;
  }
  return svg + "</svg>\n";
}

std::string htmlTable(const DataTable& t) {
  std::string html = "<table>\n<thead><tr>";
  for (const auto& c : t.columns) html += "<th>" + htmlEscaped(c) + "</th>";
  html += "</tr></thead>\n<tbody>\n";
  for (const auto& row : t.rows) {
    // The sign is tested before the cast, because -1 as a size_t would be a huge index.
    const bool alert = t.alertColumn >= 0 && size_t(t.alertColumn) < row.size() &&
                       cellText(row[size_t(t.alertColumn)]) == t.alertValue;
    html += alert ? "<tr class=\"" + htmlEscaped(t.alertValue) + "\">" : std::string("<tr>");
    for (size_t i = 0; i < row.size(); ++i) {
      const DataCell& cell = row[i];
      // Anything but text is aligned right, empty cells included, so gaps stay within a number
      // column.
      const bool number = !std::holds_alternative<std::string>(cell);
      html += number                              ? "<td class=\"n\">"
              : static_cast<int>(i) == t.marksColumn ? "<td class=\"m\">"
                                                     : "<td>";
      // The word in bold marks the row where a print loses the colour.
      if (alert && static_cast<int>(i) == t.alertColumn) {
        html += "<strong>" + htmlEscaped(cellText(cell)) + "</strong></td>";
      } else {
        html += htmlEscaped(cellText(cell)) + "</td>";
      }
    }
    html += "</tr>\n";
  }
  return html + "</tbody>\n</table>\n";
}

// The selectors depend on names written elsewhere: n, m and chart by the functions above, failing
// by the alert value of the health table. The pre rule keeps blanks among the marks, without which
// the slots would shift.
constexpr std::string_view kStyle =
    "body{font-family:sans-serif;margin:1.5em;color:#111;background:#fff}"
    "h1{font-size:1.4em}h2{font-size:1.1em;margin-top:1.5em}"
    "table{border-collapse:collapse;margin:.5em 0}"
    "th,td{border:1px solid #999;padding:.15em .5em}th{background:#eee;text-align:left}"
    "td.n{text-align:right;font-variant-numeric:tabular-nums}"
    "td.m{font-family:monospace;white-space:pre}"
    "tr.failing td{background:#fbdcdc}tr.failing strong{color:#a00}"
    "svg.chart rect{fill:#2a6fb0}svg.chart text{font:12px sans-serif;fill:#111}"
    "@media print{svg.chart rect{fill:#555}h2{break-after:avoid}}";

}  // namespace

// Text that is not valid UTF-8 is taken as code page 437 as a whole, so a lone byte 0x81 becomes
// "ü". A second pass changes nothing, which is why htmlEscaped can take the output of cellText.
std::string utf8Text(std::string_view text) {
  if (isUtf8(text)) return std::string(text);
  return cp437ToUtf8(text);
}

// Quotes are added only where a comma, a quote or a line break would split the field. Inner quotes
// are doubled: say "hi" becomes "say ""hi""".
std::string csvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Puts the tables into one sheet under a single header, made of their columns in order of first
// appearance. A day's mailer report without link groups has the header
// part,key,value,hour,connects, and its hour rows leave key and value blank.
std::string csvOf(const ReportData& data) {
  std::vector<const DataTable*> tables;
  // Declared outside the condition because the list of tables keeps a pointer to it until the end.
  DataTable summary{"summary", "", {"key", "value"}, {}, -1, -1};
  if (data.summaryInCsv) {
    for (const auto& [key, value] : data.summary) summary.rows.push_back({key, value});
    tables.push_back(&summary);
  }
  for (const auto& t : data.tables) tables.push_back(&t);

  const bool parts = tables.size() > 1;
  std::vector<std::string> columns;
  if (parts) columns.push_back("part");
  for (const DataTable* t : tables) {
    for (const auto& c : t->columns) {
      // Tables that use the same column name share one column, as "connects" does for months and
      // hours.
      if (std::find(columns.begin(), columns.end(), c) == columns.end()) columns.push_back(c);
    }
  }
  const auto line = [](const std::vector<std::string>& fields) {
    std::string text;
    for (size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) text += ',';
      text += csvField(fields[i]);
    }
    return text + "\r\n";
  };
  std::string csv = line(columns);
  for (const DataTable* t : tables) {
    // Where each of the table's columns stands in the whole.
    std::vector<size_t> at;
    for (const auto& c : t->columns) {
      at.push_back(size_t(std::find(columns.begin(), columns.end(), c) - columns.begin()));
    }
    for (const auto& row : t->rows) {
      // Starts with a blank for each column of the sheet; the row then fills the places its own
      // table owns.
      std::vector<std::string> fields(columns.size());
      if (parts) fields[0] = t->name;
      for (size_t i = 0; i < row.size() && i < at.size(); ++i) fields[at[i]] = cellText(row[i]);
      csv += line(fields);
    }
  }
  return csv;
}

// Table names become keys beside "statistic", "generated" and "summary", so a table must not take
// one of those names.
std::string jsonOf(const ReportData& data) {
  nlohmann::ordered_json j;
  // ordered_json stores its members in a vector, so a new key in j can move the others. This
  // reference, like the ones below, is finished with before the next key is added.
  auto& st = j["statistic"];
  st["mode"] = data.mode;
  if (!data.direction.empty()) st["direction"] = data.direction;
  st["window"] = data.window;
  const auto date = [](const std::string& iso) {
    return iso.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(iso);
  };
  st["first_date"] = date(data.firstDate);
  st["last_date"] = date(data.lastDate);
  st["title"] = utf8Text(data.title);
  j["generated"] = data.generated;
  // Set to an object at once so that an empty summary is written as {} and not as null; the tables
  // get [] in the same way.
  auto& summary = j["summary"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : data.summary) summary[key] = jsonCell(value);
  for (const auto& t : data.tables) {
    auto& rows = j[t.name] = nlohmann::ordered_json::array();
    for (const auto& row : t.rows) {
      nlohmann::ordered_json object = nlohmann::ordered_json::object();
      for (size_t i = 0; i < row.size() && i < t.columns.size(); ++i) {
        object[t.columns[i]] = jsonCell(row[i]);
      }
      rows.push_back(std::move(object));
    }
  }
  return j.dump(2) + "\n";
}

// Titles, keys and cells are escaped. Dates, the time stamp and table names go in as they are,
// since report_data.cc makes them from numbers and fixed words.
std::string htmlOf(const ReportData& data) {
  std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  html += "<title>" + htmlEscaped(data.title) + "</title>\n";
  html += "<style>" + std::string(kStyle) + "</style>\n</head>\n<body>\n";
  html += "<h1>" + htmlEscaped(data.title) + "</h1>\n";
  html += "<p class=\"window\">Window: " + htmlEscaped(data.window);
  if (!data.firstDate.empty()) {
    html += ", <time>" + data.firstDate + "</time> to <time>" + data.lastDate + "</time>";
  }
  html += ". Generated <time>" + data.generated + "</time>.</p>\n";
  html += "<h2>Summary</h2>\n<table class=\"summary\">\n<tbody>\n";
  for (const auto& [key, value] : data.summary) {
    html += "<tr><th>" + htmlEscaped(key) + "</th><td class=\"n\">" +
            htmlEscaped(cellText(value)) + "</td></tr>\n";
  }
  html += "</tbody>\n</table>\n";
  for (const auto& t : data.tables) {
    html += "<section id=\"" + t.name + "\">\n<h2>" + htmlEscaped(t.title) + "</h2>\n";
    // A table without rows gets no chart but keeps its heading and column names.
    if (t.chartLabel >= 0 && t.chartValue >= 0 && !t.rows.empty()) html += svgChart(t);
    html += htmlTable(t) + "</section>\n";
  }
  return html + "</body>\n</html>\n";
}

void writeMachineReport(ReportContext& ctx, ReportFormat format) {
  const ReportData data = reportDataOf(ctx);
  const std::string text = format == ReportFormat::Csv    ? csvOf(data)
                           : format == ReportFormat::Json ? jsonOf(data)
                                                          : htmlOf(data);
  // The lines as they are; the sink adds each line's end.
  std::string_view rest = text;
  // Takes one line per pass. The newline that ends the text leaves nothing behind it, so no blank
  // line follows, and a last line without one is still written whole.
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    ctx.reportLine(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
}

}  // namespace norvek
