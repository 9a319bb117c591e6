/*
 * Checks the scale and the bars on plain numbers, the ranking on a system list, and the finished
 * table line by line. The fixture's ranked() adds a statistic and remembers it, and sessions()
 * books into that one, so ranked() has to come first. sessions() fills only the system list; a
 * test that expects counter values in the summary lines sets them itself. The table tests turn the
 * switches off and enable just those whose lines they expect.
 */
#include "reports/rank_statistic.h"

#include <gtest/gtest.h>

#include "reports/report_test_fixture.h"
#include "support/numbers.h"
#include "support/text.h"

namespace norvek::test {
namespace {

TEST(RankScale, TopFromTheLargestValue) {
  // Costs are hundredths and are first rounded up to whole units: 1001 becomes 11 and then 20,
  // while 950 becomes 10 and stays there. Zero and negative amounts get the smallest scale, 10.
  // The last case rounds up to a value that int32_t cannot hold.
  const struct {
    int64_t amount;
    bool byCost;
    int64_t top;
  } cases[] = {
      {0, false, 10},    {1, false, 10},    {10, false, 10},  {11, false, 20},
      {20, false, 20},   {23, false, 30},   {950, true, 10},  {1000, true, 10},
      {1050, true, 20},  {1001, true, 20},  {2000, true, 20}, {-500, true, 10},
      {2147483647, false, 2147483650},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scaleTop(c.amount, c.byCost), c.top) << c.amount << (c.byCost ? " cost" : "");
  }
}

TEST(RankScale, BarLengths) {
  // The half block stands for a remainder of any size and is not a rounding. 1 on a scale of 30 is
  // 50 / 30, one block and 20 left over; 325 hundredths on 10 are 325 / 20, 16 blocks and 5 left
  // over. 4 on 10 divides evenly into 20.
  const struct {
    int64_t amount, top;
    bool byCost;
    int full;
    bool half;
  } cases[] = {
      {23, 30, false, 38, true},   // 23 / 0.6 = 38.33
      {950, 10, true, 47, true},   // 9.50 / 0.2 = 47.5
      {30, 30, false, 50, false},  // the full scale
      {1000, 10, true, 50, false},
      {1, 30, false, 1, true},
      {325, 10, true, 16, true},
      {4, 10, false, 20, false},
      {0, 10, false, 0, false},
      {-5, 10, true, 0, false},
  };
  for (const auto& c : cases) {
    const BarLength bar = barLength(c.amount, c.top, c.byCost);
    EXPECT_EQ(bar.full, c.full) << c.amount << "/" << c.top;
    EXPECT_EQ(bar.half, c.half) << c.amount << "/" << c.top;
  }
}

class RankStatistic : public ReportTest {
 protected:
  Statistic& ranked(StatModus modus) {
    // Each call moves st_ to a new statistic, so a loop that calls ranked() again starts with an
    // empty system list.
    st_ = &addStatistic(modus, StatDir::InOut, StatTime::Month);
    return *st_;
  }
  // Adds n sessions one by one; cost is the price of each session in hundredths, not of all
  // together. Two sessions at 125 therefore rank with 250.
  void sessions(std::string_view name, int n, int32_t cost = 0) {
    for (int i = 0; i < n; ++i) {
      st_->systems.addSystemEntry(name, 1, 1, 0, 0, 0, cost, 0,
                                  slotRulesFor(*st_, config.graphicChars.countMode));
    }
  }
  // Calls rankingOf directly, without a report, so the amounts appear as whole numbers, costs in
  // hundredths.
  std::vector<std::string> names(bool byCost) const {
    std::vector<std::string> out;
    for (const RankElement& e : rankingOf(st_->systems, byCost)) {
      out.push_back(e.name + "=" + intText(e.amount));
    }
    return out;
  }

  Statistic* st_ = nullptr;
};

TEST_F(RankStatistic, RankingKeepsListOrderForEqualValues) {
  ranked(StatModus::Top);
  // Zeta Box is added before Alpha Box with the same 2 sessions, so the order of adding would give
  // a different result from the list order.
  sessions("Zeta Box", 2);
  sessions("2:240/5", 1);
  sessions("Alpha Box", 2);
  sessions("2:240/12", 3);
  // The list order: addresses first, then names alphabetically.
  EXPECT_EQ(names(false),
            (std::vector<std::string>{"2:240/12=3", "Alpha Box=2", "Zeta Box=2", "2:240/5=1"}));
}

TEST_F(RankStatistic, CostRankingLeavesOutSystemsWithoutCosts) {
  ranked(StatModus::Cost);
  sessions("2:240/5", 1, 0);
  sessions("2:240/7", 2, 125);
  // The name is cut after 18 characters, which leaves "A very long system". 2:240/5 has a session
  // but no costs and drops out.
  sessions("A very long system name", 1, 950);
  EXPECT_EQ(names(true), (std::vector<std::string>{"A very long system=950", "2:240/7=250"}));
}

TEST_F(RankStatistic, EveryValueEqual) {
  ranked(StatModus::Top);
  // With no amount larger than another, the sort must not move any entry.
  for (int i = 1; i <= 5; ++i) sessions("2:240/" + intText(i), 4);
  EXPECT_EQ(names(false), (std::vector<std::string>{"2:240/1=4", "2:240/2=4", "2:240/3=4",
                                                     "2:240/4=4", "2:240/5=4"}));
}

// The ten scale sections of the head line, each closed by its tick. The tick before the first
// section is written separately in the expected lines.
const std::string kRules = repeated("────┼", 10);

TEST_F(RankStatistic, TopTable) {
  ranked(StatModus::Top);
  // 23 sessions give a scale to 30 in steps of 3. The bar is 38 blocks and a half, so 13 blanks
  // fill the 52 characters of the bar column before the 8 of the amount.
  sessions("2:240/12", 23);
  sessions("2:5020/12345.67890", 1);  // 18 characters: one blank before the bar
  allSwitches(false);
  // This one switch brings both the number of systems and the total of 23 + 1 sessions.
  cfg.outputSwitches[swTotalConnects] = true;
  writeRankStatistic(ctx);
  EXPECT_EQ(lines(), (std::vector<std::string>{
      "                       3    6    9   12   15   18   21   24   27   30",
      "┌" + repeated("─", 17) + "┼" + kRules + "─ connects",
      "2:240/12           " + repeated("█", 38) + "▌" + std::string(13, ' ') + "      23",
      "2:5020/12345.67890 █▌" + std::string(50, ' ') + "       1",
      "└" + repeated("─", 17) + repeated("┴────", 10) + "┴" + repeated("─", 9) + "┘",
      "",
      "total systems               : 2",
      "total connects              : 24",
  }));
}

TEST_F(RankStatistic, CostTable) {
  Statistic& st = ranked(StatModus::Cost);
  sessions("2:240/12", 2, 475);
  sessions("2:240/500", 1, 325);
  // The line with own and other costs takes its sum from the counters, whereas the total costs are
  // added up from the ranking: 950 + 325. The two agree only because 1275 is set here.
  st.counters.costOwnSum = 1275;
  st.counters.connects = 3;
  allSwitches(false);
  cfg.outputSwitches[swTotalCosts] = true;
  writeRankStatistic(ctx);
  EXPECT_EQ(lines(), (std::vector<std::string>{
      "                       1    2    3    4    5    6    7    8    9   10",
      "┌" + repeated("─", 17) + "┼" + kRules + "──── costs",
      "2:240/12           " + repeated("█", 47) + "▌" + std::string(4, ' ') + "    9.50",
      "2:240/500          " + repeated("█", 16) + "▌" + std::string(35, ' ') + "    3.25",
      "└" + repeated("─", 17) + repeated("┴────", 10) + "┴" + repeated("─", 9) + "┘",
      "",
      "total costs                 : 12.75eur",
      "costs (own/other)           : 12.75eur / 0.00eur",
  }));
}

// Scale numbers of ten thousand and more, and values wider than their
// column, give up decimals and then take the next unit: the scale keeps a
// blank between its numbers and no line passes column 79.
TEST_F(RankStatistic, LargeValuesStayInTheirColumns) {
  const struct {
    StatModus modus;
    std::vector<std::pair<const char*, int64_t>> systems;  // name, sessions or hundredths
    std::string scale;
    std::vector<std::string> values;
  } cases[] = {
      // A hub polled hourly for 14 months.
      {StatModus::Top,
       {{"2:240/12", 20110}, {"2:240/500", 9}},
       " 2011 4022 6033 8044  10k  12k  14k  16k  18k  20k",
       {"   20110", "       9"}},
      // Two decimals while they fit, then one, then none; 2^32 hundredths.
      {StatModus::Cost,
       {{"2:240/12", int64_t{INT32_MAX} * 2 + 2}, {"2:240/500", 10000000}, {"2:240/7", 9999999}},
       " 4.3m 8.6m  13m  17m  21m  26m  30m  34m  39m  43m",
       {"42949673", "100000.0", "99999.99"}},
  };
  for (const auto& c : cases) {
    collected.lines.clear();
    ranked(c.modus);
    const bool byCost = c.modus == StatModus::Cost;
    for (const auto& [name, amount] : c.systems) {
      if (!byCost) {
        sessions(name, int(amount));
        continue;
      }
      // A session's cost is an int32_t, so a larger amount is spread over several sessions. 2^32
      // hundredths take three: twice INT32_MAX and a last one of 2.
      for (int64_t left = amount; left > 0; left -= INT32_MAX) {
        sessions(name, 1, int32_t(std::min<int64_t>(left, INT32_MAX)));
      }
    }
    allSwitches(false);
    writeRankStatistic(ctx);
    const std::vector<std::string> out = lines();
    // Scale, head and foot make the 3. With the switches off, neither an empty line nor totals
    // follow.
    ASSERT_EQ(out.size(), 3 + c.values.size()) << int(c.modus);
    EXPECT_EQ(out[0], std::string(19, ' ') + c.scale);
    for (size_t i = 0; i < c.values.size(); ++i) {
      // Rows start at index 2, after scale and head. The last 8 bytes are the amount column, which
      // holds plain ASCII, so counting bytes from the end works in UTF-8 too.
      EXPECT_EQ(out[2 + i].substr(out[2 + i].size() - 8), c.values[i]) << out[2 + i];
    }
    // The collected lines have one byte per character, so their size is the width. In the UTF-8
    // text from lines() a rule character takes three bytes.
    for (const std::string& line : collected.lines) EXPECT_LE(line.size(), 79u) << line;
  }
}

TEST_F(RankStatistic, NoSystemAtAll) {
  for (StatModus modus : {StatModus::Top, StatModus::Cost}) {
    collected.lines.clear();
    ranked(modus);
    allSwitches(false);
    // Both switches are on for both kinds. The number of systems and the own and other costs
    // therefore appear each time, while the total line is connects for Top and costs for Cost.
    cfg.outputSwitches[swTotalConnects] = true;
    cfg.outputSwitches[swTotalCosts] = true;
    writeRankStatistic(ctx);
    // An empty ranking counts as a largest amount of 0, which gives the scale to 10. Head and foot
    // follow each other with no row between them.
    std::vector<std::string> expected = {
        "                       1    2    3    4    5    6    7    8    9   10",
        "┌" + repeated("─", 17) + "┼" + kRules +
            (modus == StatModus::Top ? "─ connects" : "──── costs"),
        "└" + repeated("─", 17) + repeated("┴────", 10) + "┴" + repeated("─", 9) + "┘",
        "",
        "total systems               : 0",
        modus == StatModus::Top ? "total connects              : 0"
                                : "total costs                 : 0.00eur",
        "costs (own/other)           : 0.00eur / 0.00eur",
    };
    EXPECT_EQ(lines(), expected) << int(modus);
  }
}

// TOPNUMBER and a statistic's own TOP=<n> keep the first rows; the
// totals still count every system.
TEST_F(RankStatistic, RowsCut) {
  // An own value of -1 leaves the choice to the global one, and 0 means no limit. So 2 with an own
  // 0 shows all 3 systems, 5 with an own 1 shows one row, and an own 5 is more than there is and
  // shows 3.
  const struct {
    int32_t global, own;
    size_t rows;
  } cases[] = {{0, -1, 3}, {2, -1, 2}, {2, 0, 3}, {1, 5, 3}, {5, 1, 1}};
  for (const auto& c : cases) {
    collected.lines.clear();
    Statistic& st = ranked(StatModus::Top);
    st.topNumber = c.own;
    cfg.topNumber = c.global;
    sessions("2:240/1", 3);
    sessions("2:240/2", 2);
    sessions("2:240/3", 1);
    allSwitches(false);
    cfg.outputSwitches[swTotalConnects] = true;
    writeRankStatistic(ctx);
    const std::vector<std::string> all = lines();
    // The 6 lines besides the rows are scale, head, foot, the empty line and two totals. The foot
    // is thus at rows + 2 and the totals at rows + 4 and rows + 5.
    ASSERT_EQ(all.size(), c.rows + 6) << c.global << "/" << c.own;
    EXPECT_TRUE(all[2].starts_with("2:240/1 ")) << c.global << "/" << c.own;
    EXPECT_TRUE(all[c.rows + 2].starts_with("└")) << c.global << "/" << c.own;
    EXPECT_EQ(all[c.rows + 4], "total systems               : 3");
    // 3 + 2 + 1 sessions, even when only the first row is shown.
    EXPECT_EQ(all[c.rows + 5], "total connects              : 6");
  }
}

TEST_F(RankStatistic, OwnCharacters) {
  ranked(StatModus::Top);
  sessions("2:240/1", 3);
  glyph("TOPFULLBLOCK #");
  // 3 × 50 / 10 leaves no remainder, so this character must not appear in the row.
  glyph("TOPHALFBLOCK +");
  allSwitches(false);
  writeRankStatistic(ctx);
  // top 10: 3 sessions are 15 characters.
  EXPECT_EQ(lines().at(2), "2:240/1            " + std::string(15, '#') + std::string(37, ' ') +
                               "       3");
}

}  // namespace
}  // namespace norvek::test
