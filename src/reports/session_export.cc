#include "reports/session_export.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "reports/report_data.h"
#include "reports/report_formats.h"
#include "support/text.h"

namespace norvek {
namespace {

// The column names of both layouts, CSV header and JSON keys, in the order
// of SessionFields.
constexpr const char* kColumns[] = {
    "date",      "time",     "direction",        "address",        "system",
    "sysop",     "line",     "duration_seconds", "bytes_received", "bytes_sent",
    "speed_bps", "cost_own", "cost_other"};

// The fields of a session, in the order of the CSV columns.
struct SessionFields {
  std::string date, time, direction, address, system, sysop;
  int64_t line, duration, received, sent, speed;
  double costOwn, costOther;
};

SessionFields fieldsOf(const SessionRecord& s, const Date& date, const TimeOfDay& time) {
  const std::string stamp = isoDateTime(date, time);
  return SessionFields{
      stamp.substr(0, 10),
      stamp.substr(11),
      s.io == kIoIn ? "in" : s.io == kIoOut ? "out" : "unknown",
      utf8Text(s.aka),
      utf8Text(s.systemName),
      utf8Text(s.sysopName),
      s.tasknr,
      s.sec,
      s.rcvd,
      s.snt,
      std::isfinite(s.spd) ? std::llround(s.spd * 1000) : 0,
      static_cast<double>(s.costOwn) / 100,
      static_cast<double>(s.costO) / 100,
  };
}

std::string costText(double amount) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", amount);
  return text;
}

}  // namespace

bool SessionExport::jsonLines(std::string_view name) {
  return name.size() >= 6 && upperCase(name.substr(name.size() - 6)) == ".JSONL";
}

std::string SessionExport::csvHeader() {
  std::string header;
  for (const char* column : kColumns) header += (header.empty() ? "" : ",") + std::string(column);
  return header;
}

std::string SessionExport::csvRow(const SessionRecord& session, const Date& date,
                                  const TimeOfDay& time) {
  const SessionFields f = fieldsOf(session, date, time);
  std::string row = f.date + "," + f.time + "," + f.direction + "," + csvField(f.address) + "," +
                    csvField(f.system) + "," + csvField(f.sysop);
  for (int64_t n : {f.line, f.duration, f.received, f.sent, f.speed}) row += "," + std::to_string(n);
  return row + "," + costText(f.costOwn) + "," + costText(f.costOther);
}

std::string SessionExport::jsonLine(const SessionRecord& session, const Date& date,
                                    const TimeOfDay& time) {
  const SessionFields f = fieldsOf(session, date, time);
  nlohmann::ordered_json j;
  size_t column = 0;
  for (const std::string* text : {&f.date, &f.time, &f.direction, &f.address, &f.system, &f.sysop}) {
    j[kColumns[column++]] = *text;
  }
  for (int64_t n : {f.line, f.duration, f.received, f.sent, f.speed}) j[kColumns[column++]] = n;
  for (double amount : {f.costOwn, f.costOther}) j[kColumns[column++]] = amount;
  return j.dump();
}

int SessionExport::open(const std::string& name) {
  json_ = jsonLines(name);
  if (int rc = file_.open(name); rc != 0) return rc;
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
  if (file_.isOpen()) file_.close(&pending);
}

}  // namespace norvek
