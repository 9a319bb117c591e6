// End to end: the real program over a small request log of each layout,
// every frequest report compared byte for byte with the expected file
// beside the log.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "test_util.h"

namespace norvek::test {
namespace {

const std::string kFixtures = std::string(NORVEK_SOURCE_DIR) + "/tests/fixtures/requests/";

struct RequestRun {
  const char* cfg;
  std::vector<const char*> inputs;
  std::vector<const char*> reports;
};

void PrintTo(const RequestRun& run, std::ostream* os) { *os << run.cfg; }

class FrequestFiles : public ::testing::TestWithParam<RequestRun> {};

TEST_P(FrequestFiles, MatchExpected) {
  const RequestRun& run = GetParam();
  TempDir dir;
  dir.write(run.cfg, readFile(kFixtures + run.cfg));
  for (const char* name : run.inputs) dir.write(name, readFile(kFixtures + name));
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
    Requests, FrequestFiles,
    ::testing::Values(
        // Word shift, excluded and included files, a Linux path.
        RequestRun{"mxbuck.cfg", {"mxbuck.log"}, {"mxbuck-day.txt", "mxbuck-all.txt"}},
        // New Year in a log without years; output switches and list lengths.
        RequestRun{"maxfreq.cfg", {"maxfreq.log"}, {"maxfreq-year.txt", "maxfreq-all.txt"}},
        // 52 requests in the week: the oldest two drop out of the last 50.
        RequestRun{"frq.cfg", {"frq.log", "frq.msd"}, {"frq-week.txt"}},
        // The lines MxBuck writes when it starts carry no date: the log
        // keeps its year.
        RequestRun{"mxstart.cfg", {"mxstart.log"}, {"mxstart-all.txt"}},
        // Days and times the calendar does not have, in both kinds of log.
        RequestRun{"realdates.cfg",
                   {"realdates-maxfreq.log", "realdates-calls.log", "realdates.msd"},
                   {"realdates-freq.txt", "realdates-mailer.txt"}}),
    [](const ::testing::TestParamInfo<RequestRun>& info) {
      std::string name = info.param.cfg;
      return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace norvek::test
