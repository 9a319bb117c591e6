// End to end: every statistic mode in every window it has, with and without
// the costs column, over logs whose sums outgrow their columns. No report
// line may pass column 79 (one byte is one column in code page 437).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "test_util.h"

namespace norvek::test {
namespace {

const std::string kFixtures = std::string(NORVEK_SOURCE_DIR) + "/tests/fixtures/";

struct Mode {
  const char* keyword;
  std::vector<const char*> windows;
  bool direction;  // takes IN, OUT or INOUT
};

const Mode kModes[] = {
    {"MAILER", {"DAY", "WEEK", "MONTH", "YEAR", "ALL"}, true},
    {"LINE", {"DAY", "WEEK", "MONTH", "YEAR"}, true},
    {"SYSTEM", {"DAY", "WEEK", "MONTH", "YEAR"}, true},
    {"LINK:N240", {"DAY", "WEEK", "MONTH", "YEAR"}, true},
    {"TOP", {"DAY", "WEEK", "MONTH", "YEAR", "ALL"}, true},
    {"COST", {"DAY", "WEEK", "MONTH", "YEAR", "ALL"}, true},
    {"LAST", {"DAY", "WEEK", "MONTH", "YEAR", "ALL", "20"}, true},
    {"FREQ", {"DAY", "WEEK", "MONTH", "YEAR", "ALL"}, false},
};

// Every switch but the costs column: a statistic that names its switches
// shows only those.
const char* const kWithoutCosts = "LG SD DG DD KG KD GG GD CG CD GR";

TEST(ReportWidths, NoLinePassesColumn79) {
  TempDir dir;
  dir.write("calls.msd", readFile(kFixtures + "reports/calls.msd"));
  dir.write("calls.log", readFile(kFixtures + "reports/calls.log"));
  dir.write("wide.log", readFile(kFixtures + "tables/wide.log"));
  dir.write("mxbuck.log", readFile(kFixtures + "requests/mxbuck.log"));
  std::ostringstream cfg;
  cfg << "MAILERLOG calls.log MSDFILE=./calls.msd\n"
         "MAILERLOG wide.log MSDFILE=./calls.msd\n"
         "REQUESTLOG mxbuck.log TYPE=MXBUCK\n"
         "LINKGROUP \"Net 240\" N240\n  MEMBER 2:240/\nENDGROUP\n";
  std::vector<std::string> reports;
  for (const Mode& mode : kModes) {
    for (const char* window : mode.windows) {
      for (bool costs : {true, false}) {
        const std::string name = "r" + std::to_string(reports.size()) + ".txt";
        cfg << "STATISTIC " << mode.keyword << (mode.direction ? " INOUT " : " ") << window << " "
            << name << (costs ? "" : std::string(" ") + kWithoutCosts) << "\n";
        reports.push_back(name + ": " + mode.keyword + " " + window +
                          (costs ? "" : " without costs"));
      }
    }
  }
  dir.write("widths.cfg", cfg.str());
  const RunResult result = runProgram(
      "norvek", {"-CFG:./widths.cfg", "-DAY:6", "-MONTH:3", "-YEAR:2000"}, dir.path());
  ASSERT_EQ(result.exitCode, 0) << result.out;
  for (size_t i = 0; i < reports.size(); ++i) {
    const std::string text = dir.read("r" + std::to_string(i) + ".txt");
    EXPECT_FALSE(text.empty()) << reports[i];
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      EXPECT_LE(line.size(), 79u) << reports[i] << ", line " << number << ":\n" << line;
    }
  }
}

}  // namespace
}  // namespace norvek::test
