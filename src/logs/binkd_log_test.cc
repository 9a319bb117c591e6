// End to end: the shipped binkd definition (msd/binkd.msd) read by the
// real program over binkd logs written at several log levels, by old and
// new binkd versions, and over the bench generator's log. The expected
// figures are counted from the logs by hand (or, for the generated log, by
// a plain scan of its session lines), never taken from the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "report_totals.h"
#include "test_util.h"

namespace norvek::test {
namespace {

const std::string kSource = NORVEK_SOURCE_DIR;
const std::string kFixtures = kSource + "/tests/fixtures/binkd/";
const std::string kBinkdMsd = kSource + "/msd/binkd.msd";

// Reads `log` through the shipped definition into the all-time reports.
AllTimeReports readThroughBinkdMsd(const TempDir& dir, const std::string& log, int createYear) {
  return readAllTimeReports(
      dir, log + " MSDFILE=" + kBinkdMsd + " TASKNR=1 CREATE=" + std::to_string(createYear),
      "CG DG GG");
}

struct BinkdLog {
  const char* log;
  int createYear;
  Totals in, out, inout;
};

void PrintTo(const BinkdLog& c, std::ostream* os) { *os << c.log; }

// level4.log: a binkd 1.1 log at log level 4, two days. level3.log and
// level2.log are the same log as binkd writes it at log levels 3 and 2
// (without the lines marked " " and then also "-"); they must give exactly
// the same figures. Sessions, counted by hand from the session lines to
// the "done" lines:
//   14 Mar 09:10:00-09:10:40 out 2:5020/100  40s sent 1000+2500 rcvd 40000
//   14 Mar 10:00:00-10:02:30 in  2:240/5    150s rcvd 123456+7890 (two addr)
//   14 Mar 10:01:00-10:01:20 in  1:123/45    20s failed, inside the one above
//   14 Mar 11:30 call to 2:280/1 refused: no session
//   14 Mar 23:59:30-00:00:20 in  2:5020/77   50s sent 5000 (over midnight)
//   15 Mar 12:00:00-12:00:05 out 2:5020/7     5s failed (bad password)
//   15 Mar 18:30:00-18:31:00 in  2:5020/100.3 60s rcvd 1048576 sent 300+700
// in:    4 sessions, 280s, sent 6000, rcvd 1179922
// out:   2 sessions,  45s, sent 3500, rcvd 40000
// inout: 6 sessions, 325s, sent 9500, rcvd 1219922
//
// before2012.log: binkd 0.9 at log level 3 over New Year 2008/2009; its
// session lines name no direction ("session with <host> (<ip>)"), the
// "done (to" line marks the outgoing ones:
//   31 Dec 22:00:00-22:00:30 in  2:5020/9   30s rcvd 2000
//   31 Dec 23:59:50-00:00:40 out 2:5020/1   50s sent 800 rcvd 1500
//   01 Jan 00:00:10-00:00:15 in  2:5020/50   5s failed, inside the one above
//   01 Jan 09:00:00-09:01:00 out 2:5020/2   60s sent 1200000
// in: 2, 35s, 0 / 2000; out: 2, 110s, 1200800 / 1500; inout: 4, 145s.
const Totals kLevelIn{"4", "00:04:40", "6k / 1.18m"};
const Totals kLevelOut{"2", "00:00:45", "3.50k / 40k"};
const Totals kLevelInOut{"6", "00:05:25", "9.50k / 1.22m"};

class BinkdMsdFixtures : public ::testing::TestWithParam<BinkdLog> {};

TEST_P(BinkdMsdFixtures, CountsEverySession) {
  const BinkdLog& c = GetParam();
  TempDir dir;
  AllTimeReports r = readThroughBinkdMsd(dir, kFixtures + c.log, c.createYear);
  EXPECT_EQ(totalsOf(r.in), c.in) << r.in;
  EXPECT_EQ(totalsOf(r.out), c.out) << r.out;
  EXPECT_EQ(totalsOf(r.inout), c.inout) << r.inout;
}

INSTANTIATE_TEST_SUITE_P(
    Logs, BinkdMsdFixtures,
    ::testing::Values(BinkdLog{"level4.log", 2025, kLevelIn, kLevelOut, kLevelInOut},
                      BinkdLog{"level3.log", 2025, kLevelIn, kLevelOut, kLevelInOut},
                      BinkdLog{"level2.log", 2025, kLevelIn, kLevelOut, kLevelInOut},
                      BinkdLog{"before2012.log", 2008, {"2", "00:00:35", "0b / 2k"},
                               {"2", "00:01:50", "1.20m / 1.50k"},
                               {"4", "00:02:25", "1.20m / 3.50k"}}),
    [](const ::testing::TestParamInfo<BinkdLog>& info) {
      std::string name = info.param.log;
      return name.substr(0, name.find('.'));
    });

TEST(BinkdMsd, EveryLogLevelWritesTheSameReports) {
  TempDir dir;
  AllTimeReports level4 = readThroughBinkdMsd(dir, kFixtures + "level4.log", 2025);
  for (const char* log : {"level3.log", "level2.log"}) {
    AllTimeReports r = readThroughBinkdMsd(dir, kFixtures + log, 2025);
    EXPECT_EQ(r.in, level4.in) << log;
    EXPECT_EQ(r.out, level4.out) << log;
    EXPECT_EQ(r.inout, level4.inout) << log;
  }
}

// The bench generator's log: 35 days over New Year with two restarts,
// interleaved sessions, failed calls and failed sessions; also as binkd
// would write it at log levels 3 and 2. The expected counts come from a
// plain scan for the session lines.
TEST(BinkdMsd, CountsTheGeneratedLogAtEveryLevel) {
  if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  TempDir dir;
  std::string command = "python3 " + kSource + "/bench/gen_binkd_log.py " + dir.file("level4.log") +
                        " --days 35 --per-day 30 --start 2025-12-10 --seed 7";
  ASSERT_EQ(std::system(command.c_str()), 0);

  std::string level4 = dir.read("level4.log");
  std::string level3, level2;
  int in = 0, out = 0;
  std::istringstream lines(level4);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("] incoming session with ") != std::string::npos) ++in;
    if (line.find("] outgoing session with ") != std::string::npos) ++out;
    if (line.compare(0, 2, "  ") == 0) continue;  // debug lines: level 4 only
    level3 += line + "\n";
    if (line.compare(0, 2, "- ") == 0) continue;  // verbose lines: level 3 and up
    level2 += line + "\n";
  }
  ASSERT_GT(in, 400);
  ASSERT_GT(out, 300);
  dir.write("level3.log", level3);
  dir.write("level2.log", level2);

  for (const char* log : {"level4.log", "level3.log", "level2.log"}) {
    AllTimeReports r = readThroughBinkdMsd(dir, dir.file(log), 2025);
    EXPECT_EQ(totalsOf(r.in).connects, std::to_string(in)) << log;
    EXPECT_EQ(totalsOf(r.out).connects, std::to_string(out)) << log;
    EXPECT_EQ(totalsOf(r.inout).connects, std::to_string(in + out)) << log;
  }
}

// The number at the start of a value ("5 (50.0%)" -> "5").
std::string leadingNumber(const std::string& value) { return value.substr(0, value.find(' ')); }

// The generated log read for outcomes: the failed sessions of each
// direction and the failed calls are those a plain scan finds, and in the
// health report OK and failed sessions add up to the connects.
TEST(BinkdMsd, OutcomesOfTheGeneratedLogAddUp) {
  if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  TempDir dir;
  std::string command = "python3 " + kSource + "/bench/gen_binkd_log.py " + dir.file("gen.log") +
                        " --days 35 --per-day 30 --start 2025-12-10 --seed 3";
  ASSERT_EQ(std::system(command.c_str()), 0);
  int in = 0, out = 0, failedIn = 0, failedOut = 0, failedCalls = 0;
  std::istringstream lines(dir.read("gen.log"));
  for (std::string line; std::getline(lines, line);) {
    const bool failed = line.find(", failed, S/R: ") != std::string::npos;
    if (line.find("] done (from ") != std::string::npos) ++in, failedIn += failed;
    if (line.find("] done (to ") != std::string::npos) ++out, failedOut += failed;
    if (line.find("] connection to ") != std::string::npos) ++failedCalls;
  }
  ASSERT_GT(failedIn, 10);
  ASSERT_GT(failedOut, 10);
  ASSERT_GT(failedCalls, 10);

  const AllTimeReports r =
      readAllTimeReports(dir, "./gen.log MSDFILE=" + kBinkdMsd + " TASKNR=1 CREATE=2025", "CG FA");
  struct Expected {
    const char* name;
    const std::string& report;
    int connects, failed, calls;
  };
  for (const Expected& e : {Expected{"in", r.in, in, failedIn, 0},
                            Expected{"out", r.out, out, failedOut, failedCalls},
                            Expected{"inout", r.inout, in + out, failedIn + failedOut, failedCalls}}) {
    const std::string& report = e.report;
    EXPECT_EQ(valueOf(report, "total connects"), std::to_string(e.connects)) << e.name;
    EXPECT_EQ(leadingNumber(valueOf(report, "failed sessions")), std::to_string(e.failed))
        << e.name;
    EXPECT_EQ(valueOf(report, "failed calls"), std::to_string(e.calls)) << e.name;
  }
  // The total row: in, out, ok, failed, calls, ...
  std::istringstream health(r.health);
  std::vector<long> total;
  for (std::string line; std::getline(health, line);) {
    if (line.compare(0, 6, "total ") != 0) continue;
    std::istringstream words(line.substr(6));
    for (long n; total.size() < 5 && words >> n;) total.push_back(n);
  }
  ASSERT_EQ(total.size(), 5u) << r.health;
  EXPECT_EQ(total[0], in);
  EXPECT_EQ(total[1], out);
  EXPECT_EQ(total[2] + total[3], in + out);
  EXPECT_EQ(total[3], failedIn + failedOut);
  EXPECT_EQ(total[4], failedCalls);
}

}  // namespace
}  // namespace norvek::test
