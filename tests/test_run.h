// The run-wide objects the reader, report and configuration tests stand
// on: a fake platform, a reporter and a spinner over it, and one
// configuration. Header only, so that the fuzz targets share it too (with
// `platform.fakeConsole.record = false` for long runs).
#pragma once

#include <string>
#include <vector>

#include "config/config.h"
#include "fake_platform.h"
#include "support/dates.h"
#include "support/reporter.h"
#include "support/spinner.h"
#include "test_util.h"

namespace norvek::test {

// The wanted date and the week that ends with it, as the run sets them.
inline void setWanted(RunSettings& settings, int day, int month, int year) {
  settings.day = day;
  settings.month = month;
  settings.year = year;
  int n = dayNumber(day, month, year);
  for (int i = 0; i < 7; ++i) settings.weekTable[size_t(i)] = dateOfDayNumber(n - 6 + i);
}

struct TestRun {
  TestRun() = default;
  TestRun(const TestRun&) = delete;
  TestRun& operator=(const TestRun&) = delete;

  void setWanted(int day, int month, int year) { test::setWanted(settings, day, month, year); }

  FakePlatform platform;
  Reporter rep{platform, "Norvek"};
  Spinner spinner{rep.messages()};
  Config config;
  // Short names for the parts the tests set up most.
  StatisticList& statistics = config.statistics;
  CfgSettings& cfg = config.cfg;
  RunSettings& settings = config.settings;
  PatternTrees& patterns = config.patterns;
};

// A TestRun with a temporary directory and a debug log at level 4 in it,
// for the log reader tests (not for the fuzz targets: it needs
// test_util.cc).
struct TracedRun : TestRun {
  TracedRun() { rep.openLogfile(dir.file("debug.log"), true, 4); }

  // The debug log lines that contain `part`, from that text on.
  // Closes the debug log: call it once reading is over.
  std::vector<std::string> traced(const std::string& part) {
    rep.log().closeLogfile();
    return logLinesWith(readFile(dir.file("debug.log")), part);
  }
  // The warnings shown, without their stamps.
  std::vector<std::string> warnings() {
    rep.log().closeLogfile();
    std::vector<std::string> found;
    for (const std::string& line : reportedLines(readFile(dir.file("debug.log")))) {
      if (line.starts_with("WARNING: ")) found.push_back(line.substr(9));
    }
    return found;
  }

  TempDir dir;
};

}  // namespace norvek::test
