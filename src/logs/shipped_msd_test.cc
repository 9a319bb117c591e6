// End to end: the shipped mailer definitions besides binkd's read by
// the real program over small logs written from each mailer's documented
// line layout. The expected figures are counted from the logs by hand.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "report_totals.h"
#include "test_util.h"

namespace norvek::test {
namespace {

const std::string kSource = NORVEK_SOURCE_DIR;

// The outcome figures of the in-and-out report, and the reasons its
// health report lists, joined by "|".
struct Outcomes {
  std::string failedSessions, failedCalls, files, reasons;
  bool operator==(const Outcomes&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcomes& o) {
  return os << "{" << o.failedSessions << ", " << o.failedCalls << ", " << o.files << ", "
            << o.reasons << "}";
}

// The "failure reasons:" block of a health report: each reason after its
// count, in the report's order.
std::string reasonsOf(const std::string& report) {
  std::istringstream in(report);
  std::string joined;
  bool inBlock = false;
  for (std::string line; std::getline(in, line);) {
    if (line == "failure reasons:") {
      inBlock = true;
    } else if (inBlock && line.size() > 8 && line.compare(0, 2, "  ") == 0) {
      joined += (joined.empty() ? "" : "|") + line.substr(8);
    } else if (inBlock) {
      break;
    }
  }
  return joined;
}

struct MailerLog {
  const char* mailer;     // msd/<mailer>.msd over tests/fixtures/mailers/<mailer>.log
  const char* logParams;  // more MAILERLOG parameters
  Totals in, out, inout;
  Outcomes outcomes;
};

void PrintTo(const MailerLog& c, std::ostream* os) { *os << c.mailer; }

// qico.log, two-digit years over New Year 2025/2026, two lines at once:
//   31 Dec 23:58:10-00:00:10 in  2:5020/100 120s rcvd 2048 sent 1500
//                            (a suspended and a skipped file count no bytes)
//   01 Jan 09:00:40-09:02:40 out 2:5030/7   120s sent 30000 rcvd 700
//   01 Jan 09:01:00-09:01:30 in  2:5020/9    30s failed (timeout), on the
//                            other tty
//   01 Jan 10:00 a call to 2:5030/8 that failed before any session (NO
//                CARRIER): a failed call, no connect
//   files in full: 2 sent, 2 received
// bforce.log, no year (CREATE=2025), "Jan  1" with a blank for the digit:
//   31 Dec 23:50:01-23:51:01 in  60s rcvd 4096 sent 512 (a refused file: none)
//   01 Jan 00:10:41-00:11:41 out 60s sent 10000 rcvd 2500
//   01 Jan 03:00 "call to 2:5030/18 failed: NO CARRIER": a failed call
//   01 Jan 12:00:01-12:00:21 in  20s failed, rc 4 ("Handshake failed")
//   files in full: 2 sent, 2 received
// mbcico.log, DD-Mon-YYYY over the end of February 2026:
//   28 Feb 23:59:00-00:00:40 in  2:280/5555 100s sent 1200 rcvd 7000
//   01 Mar 08:00:00-08:01:30 out 2:280/1     90s sent 123456
//   01 Mar 09:00:00-09:00:45 out 2:280/2     45s failed (rc=2)
//   no file lines
// amibinkd.log, one task id for all, a session without a "done" line:
//   05 Jan 10:00:00-10:00:30 in  39:190/101 30s sent 1000 rcvd 3000
//   05 Jan 11:00:00-11:00:40 out 39:190/1   40s rcvd 50000 (ends at the next
//                            session line; its last line is at 11:00:40)
//   05 Jan 12:00:00-12:00:20 in  39:190/5   20s failed ("Bad password ...")
//   05 Jan 13:00 a call to 39:190/7 refused: a failed call
//   files: 1 sent, 2 received (the session without "done" has no outcome:
//   it is not failed)
class ShippedMsdFixtures : public ::testing::TestWithParam<MailerLog> {};

TEST_P(ShippedMsdFixtures, CountsEverySession) {
  const MailerLog& c = GetParam();
  const std::string name = c.mailer;
  TempDir dir;
  const AllTimeReports r = readAllTimeReports(
      dir,
      kSource + "/tests/fixtures/mailers/" + name + ".log MSDFILE=" + kSource + "/msd/" + name +
          ".msd " + c.logParams,
      "CG DG GG FA FI");
  EXPECT_EQ(totalsOf(r.in), c.in);
  EXPECT_EQ(totalsOf(r.out), c.out);
  EXPECT_EQ(totalsOf(r.inout), c.inout);
  EXPECT_EQ((Outcomes{valueOf(r.inout, "failed sessions"), valueOf(r.inout, "failed calls"),
                      valueOf(r.inout, "files sent/received"), reasonsOf(r.health)}),
            c.outcomes);
}

INSTANTIATE_TEST_SUITE_P(
    Mailers, ShippedMsdFixtures,
    ::testing::Values(
        MailerLog{"qico", "TASKNR=1",
                  {"2", "00:02:30", "1.50k / 2.05k"},
                  {"1", "00:02:00", "30k / 700b"},
                  {"3", "00:04:30", "31.50k / 2.75k"},
                  {"1 (33.3%)", "1", "2 / 2", "NO CARRIER|timeout"}},
        MailerLog{"bforce", "TASKNR=1 CREATE=2025",
                  {"2", "00:01:20", "512b / 4.10k"},
                  {"1", "00:01:00", "10k / 2.50k"},
                  {"3", "00:02:20", "10.51k / 6.60k"},
                  {"1 (33.3%)", "1", "2 / 2", "4 (\"Handshake failed\")|NO CARRIER"}},
        MailerLog{"mbcico", "TASKNR=1",
                  {"1", "00:01:40", "1.20k / 7k"},
                  {"2", "00:02:15", "123.46k / 0b"},
                  {"3", "00:03:55", "124.66k / 7k"},
                  {"1 (33.3%)", "0", "0 / 0", "rc=2"}},
        MailerLog{"amibinkd", "TASKNR=1 CREATE=2026",
                  {"2", "00:00:50", "1k / 3k"},
                  {"1", "00:00:40", "0b / 50k"},
                  {"3", "00:01:30", "1k / 53k"},
                  {"1 (33.3%)", "1", "1 / 2",
                   "Bad password (39:190/5@amiganet)|Connection refused"}}),
    [](const ::testing::TestParamInfo<MailerLog>& info) { return std::string(info.param.mailer); });

}  // namespace
}  // namespace norvek::test
