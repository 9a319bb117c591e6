// End to end: the real program over a small one-line mailer log, every
// report compared byte for byte with the expected file beside the log.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "test_util.h"

namespace norvek::test {
namespace {

const std::string kFixtures = std::string(NORVEK_SOURCE_DIR) + "/tests/fixtures/reports/";

struct ReportRun {
  const char* cfg;
  std::vector<const char*> reports;
};

void PrintTo(const ReportRun& run, std::ostream* os) { *os << run.cfg; }

class ReportFiles : public ::testing::TestWithParam<ReportRun> {};

TEST_P(ReportFiles, MatchExpected) {
  const ReportRun& run = GetParam();
  TempDir dir;
  for (const char* name : {"calls.log", "example.log", "calls.msd", run.cfg}) {
    dir.write(name, readFile(kFixtures + name));
  }
  // The wanted date is a monday in a leap year: the week starts on 29.02.
  RunResult result = runProgram(
      "norvek", {std::string("-CFG:./") + run.cfg, "-DAY:6", "-MONTH:3", "-YEAR:2000"},
      dir.path());
  EXPECT_EQ(result.exitCode, 0) << result.out;
  for (const char* report : run.reports) {
    EXPECT_EQ(dir.read(report), readFile(kFixtures + report + ".expected"))
        << run.cfg << ": " << report << "\n"
        << result.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mailer, ReportFiles,
    ::testing::Values(
        ReportRun{"main.cfg", {"day.txt", "week.txt", "month.txt", "year.txt", "all.txt"}},
        ReportRun{"nothing.cfg", {"nothing.txt", "graph.txt"}},
        ReportRun{"german.cfg", {"woche.txt"}}, ReportRun{"ascii.cfg", {"ascii.txt"}},
        // The hour graph of the worked example, from a real log.
        ReportRun{"example.cfg", {"example.txt"}}),
    [](const ::testing::TestParamInfo<ReportRun>& info) {
      std::string name = info.param.cfg;
      return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace norvek::test
