/*
 * Checks the small text helpers on their own, then the whole summary block as it is reported. The
 * block tests set counters directly on an added statistic, so every expected figure can be worked
 * out from the numbers in the test. They cover empty counters, each call direction, changed
 * language texts and switches set on the statistic itself.
 */
#include "reports/summary_lines.h"

#include <gtest/gtest.h>

#include "reports/report_test_fixture.h"

namespace norvek::test {
namespace {

// 86399 is the last value without a day part and 86400 the first with one. A hundred days show
// that the day number may outgrow two digits.
TEST(ElapsedTimeText, DaysOnlyWhenThereAreAny) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "00:00:00"},        {3725, "01:02:05"},          {86399, "23:59:59"},
      {86400, "01d 00:00:00"}, {90061, "01d 01:01:01"},    {8640000, "100d 00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(elapsedTimeText(c.seconds), c.text) << c.seconds;
}

// The currency is appended as it stands, so a blank before it has to be part of the text.
TEST(MoneyText, HundredthsWithTheCurrency) {
  EXPECT_EQ(moneyText(1234, "eur"), "12.34eur");
  EXPECT_EQ(moneyText(0, " DM"), "0.00 DM");
  EXPECT_EQ(moneyText(5, ""), "0.05");
}

using SummaryLines = ReportTest;

// With no sessions a total cost keeps its decimals, while the average is the short "0eur".
TEST_F(SummaryLines, NoSessionsInOut) {
  addStatistic(StatModus::Mailer, StatDir::InOut, StatTime::Day);
  writeSummaryLines(ctx, 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{
      "connects per hour        (/): 0.00",
      "speed                    (/): 0bps",
      "duration             (total): 00:00:00",
      "duration                 (/): 00:00:00",
      "costs (own/other)           : 0.00eur / 0.00eur",
      "costs (own/other)        (/): 0eur / 0eur",
      "sent/received               : 0b / 0b",
      "sent/received            (/): 0b / 0b",
  }));
}

TEST_F(SummaryLines, SessionsOutgoingIndented) {
  Statistic& st = addStatistic(StatModus::Mailer, StatDir::Out, StatTime::Day);
  StatCounters& c = st.counters;
  // Four sessions give whole averages: 360244 seconds become 90061, or 01d 01:01:01, 1236
  // hundredths become 3.09, and 1236 bytes become 309b, which needs no decimals below 1k.
  c.connects = 4;
  c.avgHour = 4.0 / 24;
  c.spdSum = 4 * 33.6;
  c.secSum = 360244;
  c.costOwnSum = 1236;
  c.costOSum = 999;  // the other side's costs: not shown for outgoing calls
  c.sntSum = 45600000;
  c.rcvdSum = 1236;
  writeSummaryLines(ctx, 2);
  EXPECT_EQ(lines(), (std::vector<std::string>{
      "  connects per hour        (/): 0.17",
      "  speed                    (/): 33600bps",
      "  duration             (total): 04d 04:04:04",
      "  duration                 (/): 01d 01:01:01",
      "  costs (own)                 : 12.36eur",
      "  costs (own)              (/): 3.09eur",
      "  sent/received               : 45.60m / 1.24k",
      "  sent/received            (/): 11.40m / 309b",
  }));
}

TEST_F(SummaryLines, IncomingShowsTheOtherSidesCostsOnly) {
  Statistic& st = addStatistic(StatModus::Mailer, StatDir::In, StatTime::Day);
  st.counters.connects = 2;
  // Set only to show that it stays out of the output; the average comes from the other sum, 300
  // over 2 sessions.
  st.counters.costOwnSum = 999;
  st.counters.costOSum = 300;
  allSwitches(false);
  cfg.outputSwitches[swTotalCosts] = true;
  cfg.outputSwitches[swAvgCosts] = true;
  writeSummaryLines(ctx, 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{
      "costs (other)               : 3.00eur",
      "costs (other)            (/): 1.50eur",
  }));
}

TEST_F(SummaryLines, LanguageTextsAndCharacters) {
  Statistic& st = addStatistic(StatModus::Mailer, StatDir::In, StatTime::Day);
  st.counters.connects = 1;
  st.counters.secSum = 61;
  allSwitches(false);
  cfg.outputSwitches[swTotalDuration] = true;
  cfg.outputSwitches[swAvgDuration] = true;
  cfg.outputSwitches[swTotalCosts] = true;
  // Ten characters long, so the duration text in front of it gets 26 - 10 = 16.
  lang("TOTAL insgesamt!");
  lang("DURATION Verbindungsdauer");  // stored as its first 15 characters
  // The underscore stands for a blank, which is why the cost line ends in "0.00 DM".
  lang("CURRENCY _DM");
  lang("OTHER Gegenseite");
  glyph("AVERAGE ~");
  glyph("COLON =");
  writeSummaryLines(ctx, 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{
      // (insgesamt!) ends where (~) ends: the label text gets 16 characters.
      "Verbindungsdaue (insgesamt!)= 00:01:01",
      "Verbindungsdaue          (~)= 00:01:01",
      "costs (Gegenseite)          = 0.00 DM",
  }));
}

TEST_F(SummaryLines, OwnSwitchesOverrideTheGlobalOnes) {
  Statistic& st = addStatistic(StatModus::Mailer, StatDir::In, StatTime::Day);
  // Every switch of this statistic is turned off and one back on, so a single line remains of the
  // eight that the fixture's global switches would print.
  st.switches.fill(SwitchState::Off);
  st.switches[swAvgSpeed] = SwitchState::On;
  writeSummaryLines(ctx, 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"speed                    (/): 0bps"}));
}

}  // namespace
}  // namespace norvek::test
