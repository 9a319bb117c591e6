// End to end: the real program over a small one-line mailer log, every
// report compared byte for byte with the expected file beside the log.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "report_run.h"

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
  std::vector<std::string> files;
  for (const char* name :
       {"calls.log", "example.log", "oneday.log", "fullyear.log", "calls.msd", run.cfg}) {
    files.push_back(kFixtures + name);
  }
  expectReports(files, run.cfg, run.reports, kFixtures);
}

INSTANTIATE_TEST_SUITE_P(
    Mailer, ReportFiles,
    ::testing::Values(
        ReportRun{"main.cfg", {"day.txt", "week.txt", "month.txt", "year.txt", "all.txt"}},
        ReportRun{"nothing.cfg", {"nothing.txt", "graph.txt"}},
        ReportRun{"german.cfg", {"woche.txt"}}, ReportRun{"ascii.cfg", {"ascii.txt"}},
        // The hour graph of the worked example, from a real log.
        ReportRun{"example.cfg", {"example.txt"}},
        // Windows of all days count both ends of their logs.
        ReportRun{"oneday.cfg", {"oneday.txt"}}, ReportRun{"fullyear.cfg", {"fullyear.txt"}}),
    [](const ::testing::TestParamInfo<ReportRun>& info) {
      std::string name = info.param.cfg;
      return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace norvek::test
