/*
 * Turns each credited session into one line, a CSV row or a JSON object. One table of columns
 * pairs each name with a function that yields a DataCell, and both layouts walk it in the same
 * order, so they differ only in how csvText and jsonValue render a cell. open picks the layout
 * from the file name and writes the CSV header, sessionCredited adds a line per session, and close
 * hands the file to the run's pending files.
 */
#include "reports/session_export.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include <nlohmann/json.hpp>

#include "reports/report_data.h"
#include "reports/report_formats.h"
#include "support/text.h"

namespace norvek {
namespace {

// A session as the export sees it: the record and when it was dated.
struct Credited {
  // A reference: a Credited is built for one line and must not outlive its record.
  const SessionRecord& s;
  const std::string stamp;  // ISO 8601 date and time
};

// The JSON library's dump throws on invalid UTF-8, so log text is converted before it enters a
// cell.
DataCell text(std::string_view t) { return DataCell(utf8Text(t)); }
DataCell whole(int64_t n) { return DataCell(n); }
// Money is the one kind of number with decimals here.
DataCell amount(int32_t hundredths) { return DataCell(static_cast<double>(hundredths) / 100); }

// The columns of both layouts, CSV header and JSON keys, with their values.
struct Column {
  const char* name;
  DataCell (*value)(const Credited&);
};
// The order here is the field order of both layouts, so a reader of the CSV that goes by position
// depends on it. With a stamp such as 2026-02-20T00:54:20, characters 0 to 9 are the date and the
// time starts at 11, past the separator.
constexpr Column kColumns[] = {
    {"date", [](const Credited& c) { return DataCell(c.stamp.substr(0, 10)); }},
    {"time", [](const Credited& c) { return DataCell(c.stamp.substr(11)); }},
    {"direction",
     [](const Credited& c) {
       return DataCell(std::string(c.s.io == kIoIn ? "in" : c.s.io == kIoOut ? "out" : "unknown"));
     }},
    {"address", [](const Credited& c) { return text(c.s.aka); }},
    {"system", [](const Credited& c) { return text(c.s.systemName); }},
    {"sysop", [](const Credited& c) { return text(c.s.sysopName); }},
    {"line", [](const Credited& c) { return whole(c.s.tasknr); }},
    {"duration_seconds", [](const Credited& c) { return whole(c.s.sec); }},
    {"bytes_received", [](const Credited& c) { return whole(c.s.rcvd); }},
    {"bytes_sent", [](const Credited& c) { return whole(c.s.snt); }},
    {"files_in", [](const Credited& c) { return whole(c.s.filesIn); }},
    {"files_out", [](const Credited& c) { return whole(c.s.filesOut); }},
    {"speed_bps",
     [](const Credited& c) { return whole(std::isfinite(c.s.spd) ? std::llround(c.s.spd * 1000) : 0); }},
    // Bytes both ways over the duration, as the throughput of the reports;
    // nothing for a session without one.
    {"throughput_bytes_per_second",
     [](const Credited& c) {
       if (c.s.sec <= 0) return DataCell();
       // The sum is made in double, so two large byte counts cannot overflow an integer. 179156
       // bytes in 13 seconds give 13781.2, rounded to 13781.
       const double bytes = static_cast<double>(c.s.rcvd) + static_cast<double>(c.s.snt);
       return whole(std::llround(bytes / c.s.sec));
     }},
    {"outcome", [](const Credited& c) { return DataCell(std::string(c.s.failed ? "failed" : "ok")); }},
    // The reports count a reason only against a failed session.
    {"reason",
     [](const Credited& c) {
       return c.s.failed && !c.s.reason.empty() ? text(c.s.reason) : DataCell();
     }},
    {"cost_own", [](const Credited& c) { return amount(c.s.costOwn); }},
    {"cost_other", [](const Credited& c) { return amount(c.s.costO); }},
};

// A cell without a value gives an empty field, where JSON has null. Money keeps two decimals here,
// 1.50, while JSON writes the number 1.5.
std::string csvText(const DataCell& cell) {
  if (auto* n = std::get_if<int64_t>(&cell)) return std::to_string(*n);
  if (auto* d = std::get_if<double>(&cell)) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", *d);
    return text;
  }
  if (auto* t = std::get_if<std::string>(&cell)) return csvField(*t);
  return std::string();
}

nlohmann::ordered_json jsonValue(const DataCell& cell) {
  if (auto* n = std::get_if<int64_t>(&cell)) return *n;
  if (auto* d = std::get_if<double>(&cell)) return *d;
  if (auto* t = std::get_if<std::string>(&cell)) return *t;
  return nullptr;
}

}  // namespace

bool SessionExport::jsonLines(std::string_view name) {
  // The length check keeps substr within the name; upperCase makes the match ignore case, so
  // "a.JsonL" counts too.
  return name.size() >= 6 && upperCase(name.substr(name.size() - 6)) == ".JSONL";
}

std::string SessionExport::csvHeader() {
  std::string header;
  for (const Column& column : kColumns) header += (header.empty() ? "" : ",") + std::string(column.name);
  return header;
}

std::string SessionExport::csvRow(const SessionRecord& session, const Date& date,
                                  const TimeOfDay& time) {
  const Credited c{session, isoDateTime(date, time)};
  std::string row;
  for (size_t i = 0; i < std::size(kColumns); ++i) {
    if (i > 0) row += ',';
    row += csvText(kColumns[i].value(c));
  }
  return row;
}

std::string SessionExport::jsonLine(const SessionRecord& session, const Date& date,
                                    const TimeOfDay& time) {
  const Credited c{session, isoDateTime(date, time)};
  nlohmann::ordered_json j;
  for (const Column& column : kColumns) j[column.name] = jsonValue(column.value(c));
  return j.dump();
}

int SessionExport::open(FileSystem& files, const std::string& name) {
  // Has to come before the header is written, since write chooses the line end by json_.
  json_ = jsonLines(name);
  if (int rc = file_.open(files, name); rc != 0) return rc;
  if (!json_) write(csvHeader());
  return 0;
}

void SessionExport::write(std::string_view line) {
  // A CSV line ends in CRLF, as RFC 4180 has it; the file adds the LF.
  if (json_) {
    file_.reportLine(line);
  } else {
    file_.reportLine(std::string(line) + "\r");
  }
}

void SessionExport::sessionCredited(const SessionRecord& session, const Date& date,
                                    const TimeOfDay& time) {
  write(json_ ? jsonLine(session, date, time) : csvRow(session, date, time));
}

void SessionExport::close(PendingFiles& pending) {
  // If no export was opened there is nothing to finish, and close does nothing.
  if (file_.isOpen()) file_.close(&pending);
}

}  // namespace norvek
