// End to end: the real program over small one-line mailer logs, the line,
// system, link, top, cost and last caller reports compared byte for byte
// with the expected files beside the logs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "report_run.h"

namespace norvek::test {
namespace {

const std::string kFixtures = std::string(NORVEK_SOURCE_DIR) + "/tests/fixtures/tables/";
const std::string kMsd = std::string(NORVEK_SOURCE_DIR) + "/tests/fixtures/reports/calls.msd";

struct TableRun {
  const char* cfg;
  const char* log;
  std::vector<const char*> reports;
};

void PrintTo(const TableRun& run, std::ostream* os) { *os << run.cfg; }

class TableReports : public ::testing::TestWithParam<TableRun> {};

TEST_P(TableReports, MatchExpected) {
  const TableRun& run = GetParam();
  expectReports({kMsd, kFixtures + run.log, kFixtures + run.cfg}, run.cfg, run.reports,
                kFixtures);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TableReports,
    ::testing::Values(
        // The system table of the worked example, then the same day both ways.
        TableRun{"systems.cfg", "systems.log", {"system.txt", "inout.txt"}},
        TableRun{"tables.cfg", "tables.log", {"line.txt", "month.txt", "link.txt"}},
        TableRun{"rank.cfg", "rank.log", {"top.txt", "cost.txt"}},
        TableRun{"last.cfg", "last.log", {"last.txt", "lastin.txt"}},
        TableRun{"ascending.cfg", "last.log", {"last2.txt"}},
        // Sums too wide for their columns.
        TableRun{"wide.cfg", "wide.log", {"widesys.txt", "wideline.txt", "widecost.txt"}},
        TableRun{"linkday.cfg", "linkday.log", {"linkday.txt"}}),
    [](const ::testing::TestParamInfo<TableRun>& info) {
      std::string name = info.param.cfg;
      return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace norvek::test
