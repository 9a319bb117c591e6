// The summary figures of a mailer report, for end-to-end tests that
// compare them with figures counted by hand from a fixture log.
#pragma once

#include <ostream>
#include <sstream>
#include <string>

#include "test_util.h"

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

// The all-time reports of one mailer log: the mailer statistic of each
// direction and the health report.
struct AllTimeReports {
  std::string in, out, inout, health;
};

// Runs the program over one log: `mailerLog` is what follows MAILERLOG,
// `switches` the OUTPUT line's switches. Every session must end where its
// mailer ends it, or the reader would read on to the end of the log for
// it and warn.
inline AllTimeReports readAllTimeReports(const TempDir& dir, const std::string& mailerLog,
                                         const std::string& switches) {
  dir.write("norvek.cfg", "MAILERLOG " + mailerLog + "\nOUTPUT " + switches +
                              "\n"
                              "STATISTIC MAILER IN ALL ./in.txt\n"
                              "STATISTIC MAILER OUT ALL ./out.txt\n"
                              "STATISTIC MAILER INOUT ALL ./inout.txt\n"
                              "STATISTIC HEALTH INOUT ALL ./health.txt\n");
  RunResult result = runProgram("norvek", {"-CFG:./norvek.cfg"}, dir.path());
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(result.out.find("WARNING"), std::string::npos) << result.out;
  return {dir.read("in.txt"), dir.read("out.txt"), dir.read("inout.txt"), dir.read("health.txt")};
}

}  // namespace norvek::test
