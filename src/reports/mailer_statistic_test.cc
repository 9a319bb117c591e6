/*
 * Checks the percentage and the window total directly, then whole reports line by line. The report
 * tests fill the counters by hand, set the switches and call writeMailerStatistic on the fixture's
 * ctx; lines() returns what it wrote. Tests that go through several windows keep one statistic,
 * change only art.time and clear the collected lines before each run, or the lines of the window
 * before would still be there.
 */
#include "reports/mailer_statistic.h"

#include <gtest/gtest.h>

#include "reports/report_test_fixture.h"

namespace norvek::test {
namespace {

TEST(LinkPercent, RoundedAndNotWrapped) {
  // 3 of 7 is 42.86 and 1 of 3 is 33.33, so rounding is tried both up and down. 5 of 0 meets the
  // early return for a zero total. 300 and 350 would come out as 44 and 94 if the result were held
  // in a byte.
  const struct {
    int32_t n, total;
    int64_t percent;
  } cases[] = {{3, 7, 43}, {1, 3, 33}, {2, 3, 67}, {0, 0, 0}, {5, 0, 0}, {300, 100, 300},
               {7, 2, 350}};
  for (const auto& c : cases) {
    EXPECT_EQ(linkPercent(c.n, c.total), c.percent) << c.n << "/" << c.total;
  }
}

using MailerStatistic = ReportTest;

TEST_F(MailerStatistic, WindowTotals) {
  Statistic& st = addStatistic(StatModus::Mailer, StatDir::In, StatTime::Day);
  StatCounters& c = st.counters;
  // Each counter gets its own number, so a total read from the wrong one shows. Slots 6 and 3 must
  // match the day and month of the fixture's settings, because windowTotal uses those as indexes.
  c.dayConnects[6] = 7;
  c.weekConnects = 8;
  c.monthConnects[3] = 9;
  c.yearConnects = 10;
  // All expects the year's 10, as it has no case of its own in windowTotal.
  const std::pair<StatTime, int32_t> cases[] = {{StatTime::Day, 7},
                                                {StatTime::Week, 8},
                                                {StatTime::Month, 9},
                                                {StatTime::Year, 10},
                                                {StatTime::All, 10}};
  for (const auto& [time, total] : cases) {
    st.art.time = time;
    EXPECT_EQ(windowTotal(st, settings), total) << static_cast<int>(time);
  }
}

class MailerWithGroups : public ReportTest {
 protected:
  MailerWithGroups() {
    groups.AddLinkGroup("LINKGROUP \"Fido Friends\" FF", cfgMessages, rep.log());
    // setLineBefore and setLineAfter name no group and apply to the one added last, so the order
    // of these four calls matters. It gives one separator above the first group and one below the
    // second.
    groups.setLineBefore();
    groups.AddLinkGroup("LINKGROUP \"Line 2\" L2", cfgMessages, rep.log());
    groups.setLineAfter();
  }
};

TEST_F(MailerWithGroups, DayWithSessionsAndGroups) {
  Statistic& st = addStatistic(StatModus::Mailer, StatDir::In, StatTime::Day);
  StatCounters& c = st.counters;
  c.connects = 7;
  c.dayConnects[6] = 7;
  // The index is the group's place in the order of adding, from 1. 3 and 8 of 7 sessions print as
  // 43% and 114%, so the shares need not add up to 100.
  st.linkConnects[1] = 3;
  st.linkConnects[2] = 8;  // two members of the group matched the same sessions
  allSwitches(false);
  cfg.outputSwitches[swTotalConnects] = true;
  cfg.outputSwitches[swLinkGroups] = true;
  cfg.outputSwitches[swAvgConnects] = true;
  // The averages are switched on, yet a day window has no month or day line. The hour line still
  // comes, from the summary lines, and shows 0.00 because no hour average was set.
  writeMailerStatistic(ctx);
  EXPECT_EQ(lines(), (std::vector<std::string>{
      "total connects              : 7",
      " ─────────────────────────────────────────────────",
      " Fido Friends               : 3    (43%)",
      " Line 2                     : 8    (114%)",
      " ─────────────────────────────────────────────────",
      "connects per hour        (/): 0.00",
  }));
}

TEST_F(MailerWithGroups, NothingReachedTheStatistic) {
  addStatistic(StatModus::Mailer, StatDir::InOut, StatTime::Year);
  // Only the graphs are turned off here, so the rest of the body appears with its zeros. Both
  // groups show 0%, as linkPercent returns before it would divide by the zero total.
  cfg.outputSwitches[swGraph] = false;
  writeMailerStatistic(ctx);
  EXPECT_EQ(lines(), (std::vector<std::string>{
      "total connects              : 0",
      " ─────────────────────────────────────────────────",
      " Fido Friends               : 0    (0%)",
      " Line 2                     : 0    (0%)",
      " ─────────────────────────────────────────────────",
      "connects per month       (/): 0.00",
      "connects per day         (/): 0.00",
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

TEST_F(MailerStatistic, ConnectAveragesByWindow) {
  Statistic& st = addStatistic(StatModus::Mailer, StatDir::In, StatTime::Week);
  st.counters.avgDay = 1.5;
  // The month average is set for all four windows, but only the year's lines may contain 2.25.
  st.counters.avgMonth = 2.25;
  allSwitches(false);
  cfg.outputSwitches[swAvgConnects] = true;
  // Another text for PER shows that the labels are built from the language texts and padded again
  // to the same width.
  lang("PER je");
  const std::pair<StatTime, std::vector<std::string>> cases[] = {
      {StatTime::Day, {"connects je hour         (/): 0.00"}},
      {StatTime::Week,
       {"connects je day          (/): 1.50", "connects je hour         (/): 0.00"}},
      {StatTime::All,
       {"connects je day          (/): 1.50", "connects je hour         (/): 0.00"}},
      {StatTime::Year,
       {"connects je month        (/): 2.25", "connects je day          (/): 1.50",
        "connects je hour         (/): 0.00"}},
  };
  for (const auto& [time, expected] : cases) {
    collected.lines.clear();
    st.art.time = time;
    writeMailerStatistic(ctx);
    EXPECT_EQ(lines(), expected) << static_cast<int>(time);
  }
}

TEST_F(MailerStatistic, GraphsByWindowEachAfterAnEmptyLine) {
  Statistic& st = addStatistic(StatModus::Mailer, StatDir::In, StatTime::Day);
  st.counters.maxHour = st.counters.maxDay = st.counters.maxMonth = 1;
  allSwitches(false);
  // The configuration has its switches off, so the graphs appear only if the statistic's own
  // setting wins over it.
  st.switches[swGraph] = SwitchState::On;  // the statistic's own GR
  const std::pair<StatTime, std::vector<std::string>> cases[] = {
      {StatTime::Day, {"time:"}},
      {StatTime::Week, {"the days:", "time:"}},
      {StatTime::Month, {"the days:", "time:"}},
      {StatTime::Year, {"the months:", "the days:", "time:"}},
      {StatTime::All, {"the months:", "the days:", "time:"}},
  };
  for (const auto& [time, titles] : cases) {
    collected.lines.clear();
    st.art.time = time;
    writeMailerStatistic(ctx);
    std::vector<std::string> seen;
    const auto all = lines();
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i].starts_with("--- ")) {
        ASSERT_GT(i, 0u);
        EXPECT_EQ(all[i - 1], "");
        // 12 is the length of "relation to ". What follows, up to and including the first colon,
        // tells the graphs apart.
        const size_t from = all[i].find("relation to ") + 12;
        seen.push_back(all[i].substr(from, all[i].find(':') + 1 - from));
      }
    }
    // With the other blocks off, the report starts with the empty line that precedes the first
    // graph.
    EXPECT_EQ(all.front(), "");
    EXPECT_EQ(seen, titles) << static_cast<int>(time);
  }
}

TEST_F(MailerStatistic, EmptyCharactersAndLongestTextsDoNotBreakIt) {
  Statistic& st = addStatistic(StatModus::Mailer, StatDir::InOut, StatTime::Year);
  for (const char* entry : {"FULLBLOCK", "HALFBLOCK", "COLON", "AVERAGE", "VERTLINE",
                            "HORIZLINE", "EDGEBOTTOMLEFT"}) {
    // The entry has a name but no value, which leaves the character empty.
    glyph(entry);
  }
  const std::string longText(100, 'x');
  for (const char* key : {"CONNECTS", "PER", "HOUR", "DAY", "MONTH", "HOURS", "DAYS", "MONTHS",
                          "SPEED", "DURATION", "TOTAL", "COSTS", "OWN", "OTHER", "SENT",
                          "RECEIVED", "CURRENCY", "TOTALCONNECTS", "NORMALHEADLINEDAY",
                          "NORMALHEADLINEMONTH", "NORMALHEADLINEYEAR"}) {
    lang(std::string(key) + " " + longText);
  }
  for (int m = 1; m <= 12; ++m) lang("MONTHNAME " + std::to_string(m) + " " + longText);
  cfg.graphicHeight = 200;
  StatCounters& c = st.counters;
  c.connects = c.yearConnects = 400000;
  c.monthConnects[7] = 400000;
  c.dayConnects[31] = 400000;
  c.hourConnects[23] = 400000;
  c.maxHour = c.maxDay = c.maxMonth = 400000;
  c.avgMonth = 400000.0 / 12;
  // One hour for each session: 400000 hours are 16666 days and 16 hours, the total duration
  // expected below.
  c.secSum = int64_t(400000) * 3600;
  writeMailerStatistic(ctx);
  const auto all = lines();
  // Texts cut at their maximum lengths, the empty colon leaves its blank.
  EXPECT_EQ(all[0], std::string(25, 'x') + "    400000");
  // Index 5 comes after the total, the month, day and hour averages and the speed. 15 and 10
  // characters with the blank and the brackets make 28, the usual label width.
  EXPECT_EQ(all[5], std::string(15, 'x') + " (" + std::string(10, 'x') + ") 16666d 16:00:00");
  for (const auto& line : collected.lines) EXPECT_LE(line.size(), 255u);
  // Eleven value lines; each graph: empty line, title, empty line, "(connects)",
  // the rows, the base line and its axis lines.
  EXPECT_EQ(collected.lines.size(), 11u + (4 + 200 + 2) + 2 * (4 + 200 + 3));
}

}  // namespace
}  // namespace norvek::test
