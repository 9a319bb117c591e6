// End to end: the shipped mailer definitions besides binkd's read by
// the real program over small logs written from each mailer's documented
// line layout. The expected figures are counted from the logs by hand.
#include <gtest/gtest.h>

#include <string>

#include "report_totals.h"
#include "test_util.h"

namespace norvek::test {
namespace {

const std::string kSource = NORVEK_SOURCE_DIR;

struct MailerLog {
  const char* mailer;     // msd/<mailer>.msd over tests/fixtures/mailers/<mailer>.log
  const char* logParams;  // more MAILERLOG parameters
  Totals in, out, inout;
};

void PrintTo(const MailerLog& c, std::ostream* os) { *os << c.mailer; }

// qico.log, two-digit years over New Year 2025/2026, two lines at once:
//   31 Dec 23:58:10-00:00:10 in  2:5020/100 120s rcvd 2048 sent 1500
//                            (a suspended and a skipped file count no bytes)
//   01 Jan 09:00:40-09:02:40 out 2:5030/7   120s sent 30000 rcvd 700
//   01 Jan 09:01:00-09:01:30 in  2:5020/9    30s failed, on the other tty
//   01 Jan 10:00 a call that failed before any session: not counted
// bforce.log, no year (CREATE=2025), "Jan  1" with a blank for the digit:
//   31 Dec 23:50:01-23:51:01 in  60s rcvd 4096 sent 512 (a refused file: none)
//   01 Jan 00:10:41-00:11:41 out 60s sent 10000 rcvd 2500
//   01 Jan 03:00 "call to ... failed": no session
//   01 Jan 12:00:01-12:00:21 in  20s handshake failed
// mbcico.log, DD-Mon-YYYY over the end of February 2026:
//   28 Feb 23:59:00-00:00:40 in  2:280/5555 100s sent 1200 rcvd 7000
//   01 Mar 08:00:00-08:01:30 out 2:280/1     90s sent 123456
//   01 Mar 09:00:00-09:00:45 out 2:280/2     45s failed
// amibinkd.log, one task id for all, a session without a "done" line:
//   05 Jan 10:00:00-10:00:30 in  39:190/101 30s sent 1000 rcvd 3000
//   05 Jan 11:00:00-11:00:40 out 39:190/1   40s rcvd 50000 (ends at the next
//                            session line; its last line is at 11:00:40)
//   05 Jan 12:00:00-12:00:20 in  39:190/5   20s failed
class ShippedMsdFixtures : public ::testing::TestWithParam<MailerLog> {};

TEST_P(ShippedMsdFixtures, CountsEverySession) {
  const MailerLog& c = GetParam();
  const std::string name = c.mailer;
  TempDir dir;
  dir.write("norvek.cfg", "MAILERLOG " + kSource + "/tests/fixtures/mailers/" + name +
                              ".log MSDFILE=" + kSource + "/msd/" + name + ".msd " +
                              c.logParams +
                              "\n"
                              "OUTPUT CG DG GG\n"
                              "STATISTIC MAILER IN ALL ./in.txt\n"
                              "STATISTIC MAILER OUT ALL ./out.txt\n"
                              "STATISTIC MAILER INOUT ALL ./inout.txt\n");
  RunResult result = runProgram("norvek", {"-CFG:./norvek.cfg"}, dir.path());
  ASSERT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(result.out.find("WARNING"), std::string::npos) << result.out;
  EXPECT_EQ(totalsOf(dir.read("in.txt")), c.in);
  EXPECT_EQ(totalsOf(dir.read("out.txt")), c.out);
  EXPECT_EQ(totalsOf(dir.read("inout.txt")), c.inout);
}

INSTANTIATE_TEST_SUITE_P(
    Mailers, ShippedMsdFixtures,
    ::testing::Values(
        MailerLog{"qico", "TASKNR=1",
                  {"2", "00:02:30", "1.50k / 2.05k"},
                  {"1", "00:02:00", "30k / 700b"},
                  {"3", "00:04:30", "31.50k / 2.75k"}},
        MailerLog{"bforce", "TASKNR=1 CREATE=2025",
                  {"2", "00:01:20", "512b / 4.10k"},
                  {"1", "00:01:00", "10k / 2.50k"},
                  {"3", "00:02:20", "10.51k / 6.60k"}},
        MailerLog{"mbcico", "TASKNR=1",
                  {"1", "00:01:40", "1.20k / 7k"},
                  {"2", "00:02:15", "123.46k / 0b"},
                  {"3", "00:03:55", "124.66k / 7k"}},
        MailerLog{"amibinkd", "TASKNR=1 CREATE=2026",
                  {"2", "00:00:50", "1k / 3k"},
                  {"1", "00:00:40", "0b / 50k"},
                  {"3", "00:01:30", "1k / 53k"}}),
    [](const ::testing::TestParamInfo<MailerLog>& info) { return std::string(info.param.mailer); });

}  // namespace
}  // namespace norvek::test
