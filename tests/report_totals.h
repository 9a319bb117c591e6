// The summary figures of a mailer report, for end-to-end tests that
// compare them with figures counted by hand from a fixture log.
#pragma once

#include <ostream>
#include <sstream>
#include <string>

namespace norvek::test {

// The three summary lines of a mailer report with OUTPUT CG DG GG.
struct Totals {
  std::string connects;
  std::string duration;
  std::string data;  // sent / received
};

inline bool operator==(const Totals& a, const Totals& b) {
  return a.connects == b.connects && a.duration == b.duration && a.data == b.data;
}

inline std::ostream& operator<<(std::ostream& os, const Totals& t) {
  return os << "{" << t.connects << ", " << t.duration << ", " << t.data << "}";
}

// The value after ": " of the report line that begins with `label`.
inline std::string valueOf(const std::string& report, const std::string& label) {
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, label.size(), label) == 0) return line.substr(line.find(": ") + 2);
  }
  return "(no line '" + label + "')";
}

inline Totals totalsOf(const std::string& report) {
  return {valueOf(report, "total connects"), valueOf(report, "duration             (total)"),
          valueOf(report, "sent/received  ")};
}

}  // namespace norvek::test
