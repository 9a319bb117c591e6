/*
 * Checks the file request report as whole pages: the value lines at the top, the ranking of names
 * by count and the list of the latest requests. A test adds a statistic, fills its request data
 * through countRequest or by setting the sums directly, adjusts the configuration and runs
 * writeFrequestStatistic, which leaves its lines in the fixture's collected list. Comparing the
 * whole list at once also catches an extra, missing or misplaced line. The statistic has to be
 * filled before the writer runs, since the lines are made in that one call.
 */
#include "reports/frequest_statistic.h"

#include <gtest/gtest.h>

#include "logs/request_count.h"
#include "reports/report_test_fixture.h"

namespace norvek::test {
namespace {

using FrequestStatistic = ReportTest;

// The rule under both list headings: 37 single bytes, so it can only be compared with the raw
// lines and not with text converted to UTF-8.
const std::string kRule(37, '\xC4');

// The lines as written, code page 437 bytes left as they are.
std::vector<std::string> raw(const LineCollector& collected) { return collected.lines; }

// With no connects the files/connects average has nothing to divide by and still has to print
// 0.00. Both lists keep their heading and rule when empty, but the row of column heads gives way
// to the "no entry" line.
TEST_F(FrequestStatistic, NoRequestInTheWindow) {
  addStatistic(StatModus::Freq, StatDir::In, StatTime::Day);
  writeFrequestStatistic(ctx);
  EXPECT_EQ(raw(collected), (std::vector<std::string>{
                                "request-connects       : 0",
                                "requested files        : 0     (0.00 files/connects)",
                                "speed               (/): 0bps",
                                "sent                   : 0b",
                                "sent                (/): 0b",
                                "",
                                "the 20 most frequested files:",
                                kRule,
                                " -- no entry --",
                                "",
                                "the last 50 frequested files:",
                                kRule,
                                " -- no entry --",
                            }));
}

TEST_F(FrequestStatistic, BothListsLeftOut) {
  Statistic& st = addStatistic(StatModus::Freq, StatDir::In, StatTime::Day);
  // One request is counted so that the missing lists follow from the two zeros below and not from
  // empty data. The expected 0 request-connects shows that countRequest leaves requestConnects
  // alone; a test that needs connects sets them itself.
  countRequest(st.requests, "A.ZIP", 10, Date{6, 3, 2000}, TimeOfDay{});
  cfg.freqTopNumber = 0;
  cfg.freqLastNumber = 0;
  // Everything goes off first and the wanted switch on afterwards; in the other order the call
  // would clear it again. The blank line after the value lines stays even when no list follows it.
  allSwitches(false);
  cfg.outputSwitches[swTotalConnects] = true;
  writeFrequestStatistic(ctx);
  EXPECT_EQ(raw(collected), (std::vector<std::string>{"request-connects       : 0", ""}));
}

TEST_F(FrequestStatistic, EqualCountsInNameOrder) {
  Statistic& st = addStatistic(StatModus::Freq, StatDir::In, StatTime::Day);
  RequestData& d = st.requests;
  d.requestConnects = 3;
  // The sum holds one speed per connect in thousands of bits: 300 / 3 connects = 100, printed as
  // 100000bps.
  d.speedSum = 3 * 100.0;  // 100000 bps on average: shown as it is
  // Byte order: upper-case letters before lower-case ones and code page
  // 437 letters after both.
  for (int i = 0; i < 5; ++i) countRequest(d, "b.zip", 1, Date{6, 3, 2000}, TimeOfDay{9, i, 0});
  // Counted after b.zip and equally often, B.ZIP still has to come first: byte 0x42 sorts before
  // 0x62, so neither the order of arrival nor a comparison that ignores case would pass.
  for (int i = 0; i < 5; ++i) countRequest(d, "B.ZIP", 1, Date{6, 3, 2000}, TimeOfDay{10, i, 0});
  for (int i = 0; i < 2; ++i) {
    countRequest(d, "\x84.ZIP", 1, Date{6, 3, 2000}, TimeOfDay{11, i, 0});
  }
  // Both limits lie below what is there, 3 names and 12 requests, so both lists are cut. The
  // percentages still refer to all requests: 5 of 12 is 41.7%, although the two rows shown add up
  // to only 10.
  cfg.freqTopNumber = 2;
  cfg.freqLastNumber = 3;
  allSwitches(false);
  cfg.outputSwitches[swAvgSpeed] = true;
  writeFrequestStatistic(ctx);
  EXPECT_EQ(raw(collected), (std::vector<std::string>{
                                "speed               (/): 100000bps",
                                "",
                                "the 2 most frequested files:",
                                kRule,
                                "    --------name  -number  -percent",
                                " 1. B.ZIP               5     41.7%",
                                " 2. b.zip               5     41.7%",
                                "",
                                "the last 3 frequested files:",
                                kRule,
                                "    --------name  ------date  -time",
                                " 1. \x84.ZIP         06.03.2000  11:01",
                                " 2. \x84.ZIP         06.03.2000  11:00",
                                " 3. B.ZIP         06.03.2000  10:04",
                            }));
  // A limit above the number of names returns them all without filling up. The third entry is the
  // one the list of 2 left out, behind the others with its count of 2 against 5.
  std::vector<RankedFile> all = mostRequested(d, 50);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2].name, "\x84.ZIP");
  EXPECT_EQ(all[2].count, 2u);
}

TEST_F(FrequestStatistic, OneOfThreeAndAShortList) {
  Statistic& st = addStatistic(StatModus::Freq, StatDir::In, StatTime::Day);
  RequestData& d = st.requests;
  d.requestConnects = 2;
  // Three requests over 2 connects give 1.50 files/connects. The bytes add up to 2 * 1500000 + 999
  // = 3000999, and the average is taken per connect as well: 1500499.5, shown as 1.50m.
  countRequest(d, "NODELIST.Z99", 1500000, Date{6, 3, 2000}, TimeOfDay{14, 7, 0});
  countRequest(d, "NODELIST.Z99", 1500000, Date{6, 3, 2000}, TimeOfDay{14, 8, 0});
  countRequest(d, "FILES", 999, Date{5, 3, 2000}, TimeOfDay{8, 5, 0});
  // More than the three requests counted, so the list ends early while its heading still names the
  // configured 10.
  cfg.freqLastNumber = 10;
  allSwitches(false);
  cfg.outputSwitches[swTotalData] = true;
  cfg.outputSwitches[swAvgData] = true;
  // Only the one column head changes; the other texts keep their defaults.
  lang("FRQ_PERCENT Prozent");
  writeFrequestStatistic(ctx);
  EXPECT_EQ(raw(collected), (std::vector<std::string>{
                                "requested files        : 3     (1.50 files/connects)",
                                "sent                   : 3m",  // 3.000999m: no decimals
                                "sent                (/): 1.50m",
                                "",
                                "the 20 most frequested files:",
                                kRule,
                                "    --------name  -number  -Prozent",
                                " 1. NODELIST.Z99        2     66.7%",
                                " 2. FILES               1     33.3%",
                                "",
                                "the last 10 frequested files:",
                                kRule,
                                "    --------name  ------date  -time",
                                " 1. NODELIST.Z99  06.03.2000  14:08",
                                " 2. NODELIST.Z99  06.03.2000  14:07",
                                " 3. FILES         05.03.2000  08:05",
                            }));
}

}  // namespace
}  // namespace norvek::test
