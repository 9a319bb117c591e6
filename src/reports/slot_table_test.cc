/*
 * Checks the slot table as finished text, from single cell marks to whole reports for day, week,
 * month and year windows. A test adds a statistic with table(), fills its list with session(),
 * sets switches and then calls writeSlotTable, which reads the switches only at that point.
 * Sessions go into the list alone, so a test that expects totals sets the counters by hand.
 * Reported lines pile up in `collected`, and tests that loop over cases clear it before each pass.
 */
#include "reports/slot_table.h"

#include <gtest/gtest.h>

#include "reports/report_test_fixture.h"
#include "support/text.h"

namespace norvek::test {
namespace {

// n horizontal rule characters, as the collected lines show them.
std::string H(int n) { return repeated("─", n); }

// Holds the statistic under test, so that a test can add sessions without naming it each time. It
// shares its name with the class in slot_table.cc, which is in an unnamed namespace and cannot be
// reached from here.
class SlotTable : public ReportTest {
 protected:
  // Call this before session(), which writes through st_. Each call adds a further statistic and
  // points st_ at it; the loops below rely on the newest one being what ctx reports.
  Statistic& table(StatModus modus, StatDir dir, StatTime time) {
    st_ = &addStatistic(modus, dir, time);
    return *st_;
  }
  // `first` and `last` are slot numbers, both included. Direction 0 is incoming and 1 outgoing.
  // The rules for marking slots are taken from countMode at this moment, so a test sets it before
  // adding sessions.
  void session(std::string_view name, int first, int last, int direction,
               long double received = 0, long double sent = 0, int32_t seconds = 0,
               int32_t cost = 0) {
    st_->systems.addSystemEntry(name, first, last, received, sent, seconds, cost, direction,
                                slotRulesFor(*st_, config.graphicChars.countMode));
  }
  // The report lines from `first` (0-based) on, `n` of them.
  std::vector<std::string> linesFrom(size_t first, size_t n) const {
    std::vector<std::string> all = lines();
    if (first >= all.size()) return {};
    return {all.begin() + long(first), all.begin() + long(std::min(all.size(), first + n))};
  }

  Statistic* st_ = nullptr;
};

TEST_F(SlotTable, CellTexts) {
  const struct {
    uint8_t mark;
    bool directionStates, linkMode;
    const char* text;
  } cases[] = {
      {0, true, false, " "},  {1, true, false, "i"},  {2, true, false, "I"},
      {3, true, false, "o"},  {4, true, false, "O"},  {5, true, false, "X"},
      {0, false, true, " "},  {1, false, true, "█"},  {10, false, true, "█"},
      {0, false, false, " "}, {1, false, false, "1"}, {9, false, false, "9"},
      {10, false, false, "X"},
      // Marks the lists never hold still show as something.
      {200, true, false, "X"}, {200, false, false, "X"},
  };
  // The link block comes back as a CP437 byte, so the text is converted before it is compared with
  // the UTF-8 literals.
  for (const auto& c : cases) {
    EXPECT_EQ(cp437ToUtf8(slotCellText(ctx, c.mark, c.directionStates, c.linkMode)), c.text)
        << int(c.mark) << " states " << c.directionStates << " link " << c.linkMode;
  }
}

// One system called in twice in one hour, another called in and out: the
// direction states by default, the counts with COUNTMODE. 2:240/5 comes
// before 2:240/12 in the list.
TEST_F(SlotTable, DirectionStatesAndCounts) {
  const struct {
    bool countMode;
    const char* twiceIn;
    const char* inAndOut;
  } cases[] = {
      {false, "│  │  │  │  │I │  │", "│  │  │  │  │Xo│  │"},
      {true, "│  │  │  │  │2 │  │", "│  │  │  │  │21│  │"},
  };
  // Slots 8 and 9 form the fifth pair. For 2:240/12 slot 8 has a call in each direction, giving X
  // or 2, and slot 9 only the outgoing one, giving o or 1.
  for (const auto& c : cases) {
    // Without this, linesFrom(2, 2) would find the rows of the first pass again.
    collected.lines.clear();
    // Needed before the sessions are added, because it governs how they are marked as well as how
    // the marks are drawn.
    config.graphicChars.countMode = c.countMode;
    table(StatModus::System, StatDir::InOut, StatTime::Day);
    session("2:240/12", 8, 8, 0);
    session("2:240/12", 8, 9, 1);
    session("2:240/5", 8, 8, 0);
    session("2:240/5", 8, 8, 0);
    writeSlotTable(ctx);
    const std::vector<std::string> rows = linesFrom(2, 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].starts_with(fitLeft("2:240/5", 16) + c.twiceIn)) << rows[0];
    EXPECT_TRUE(rows[1].starts_with(fitLeft("2:240/12", 16) + c.inAndOut)) << rows[1];
  }
}

TEST_F(SlotTable, TenSessionsInOneSlotShowX) {
  table(StatModus::System, StatDir::In, StatTime::Day);
  // Eleven sessions pass the one-digit limit of a cell, while the connects column still shows the
  // full 11. Slot 0 also checks that a day starts at 0, unlike the other windows.
  for (int i = 0; i < 11; ++i) session("2:240/5", 0, 0, 0);
  allSwitches(false);
  writeSlotTable(ctx);
  EXPECT_EQ(linesFrom(2, 1)[0],
            "2:240/5               │X │  │  │  │  │  │  │  │  │  │  │  │  11   0b   0b    0s");
}

TEST_F(SlotTable, DayWithCostsAndTotals) {
  table(StatModus::System, StatDir::InOut, StatTime::Day);
  // 22:30 for two hours: the mark past midnight has no column.
  session("2:240/500", 22, 24, 1, 1000, 512, 7200, 250);
  // The counters repeat by hand what the session above would add up to. With one connect, totals
  // and averages agree; avgHour 1/24 prints as 0.04 and a speed sum of 33.6 as 33600bps.
  StatCounters& c = st_->counters;
  c.connects = 1;
  c.secSum = 7200;
  c.costOwnSum = 250;
  c.sntSum = 512;
  c.rcvdSum = 1000;
  c.avgHour = 1.0 / 24;
  c.spdSum = 33.6;
  writeSlotTable(ctx);
  EXPECT_EQ(lines(), (std::vector<std::string>{
      "                0  2  4  6  8 10 12 14 16 18 20 22 24",
      "┌" + H(15) + "┬──┬──┬──┬──┬──┬──┬──┬──┬──┬──┬──┬──┬─ses─rcvd─sent──time─costs",
      "2:240/500       │  │  │  │  │  │  │  │  │  │  │  │oo│   1   1k 512b    2h  2.50",
      "└" + H(15) + "┴──┴──┴──┴──┴──┴──┴──┴──┴──┴──┴──┴──┴──" + H(23) + "┘",
      "",
      "total connects              : 1",
      "connects per hour        (/): 0.04",
      "speed                    (/): 33600bps",
      "duration             (total): 02:00:00",
      "duration                 (/): 02:00:00",
      "costs (own/other)           : 2.50eur / 0.00eur",
      "costs (own/other)        (/): 2.50eur / 0.00eur",
      "sent/received               : 512b / 1k",
      "sent/received            (/): 512b / 1k",
  }));
}

// Values too wide for their columns give up their decimal, then take the
// next unit, so that a blank stays before each; what fits keeps its bytes.
TEST_F(SlotTable, WideValuesKeepABlankBeforeThem) {
  const struct {
    long double received, sent;
    int32_t seconds;
    int64_t cost;
    const char* values;  // received, sent, time, costs
  } cases[] = {
      {9.99e9L, 10e9L, 359640, 9999999, "  10g  10g 99.9h  100k"},
      {99.9e9L, 100e9L, 360000, 12346, " 100g 100g  100h 123.5"},
      {1e12L, 10.6e9L, 3596400, 2147483647, "   1t  11g  999h 21.5m"},
      {999.6e9L, 1.26e12L, 3600000, 9999949, "   1t 1.3t 1000h 99999"},
      {1500000, 999600, 446760, 4294967296, " 1.5m   1m  124h 42.9m"},
      {999, 1000, 3943800, 4000000000, " 999b   1k 1096h 40.0m"},
  };
  for (const auto& c : cases) {
    collected.lines.clear();
    table(StatModus::System, StatDir::Out, StatTime::Day);
    allSwitches(false);
    cfg.outputSwitches[swCostsInLineStat] = true;
    // A session's costs come in 32 bits; a row's sum of them does not.
    int64_t cost = c.cost;
    // The sum is fed in as several sessions. 4294967296 becomes 2147483647 twice and then 2; the
    // added sessions carry no data or time, so the other columns stay as they were.
    int32_t part = int32_t(std::min<int64_t>(cost, INT32_MAX));
    session("2:240/5", 8, 8, 1, c.received, c.sent, c.seconds, part);
    for (cost -= part; cost > 0; cost -= part) {
      part = int32_t(std::min<int64_t>(cost, INT32_MAX));
      session("2:240/5", 8, 8, 1, 0, 0, 0, part);
    }
    writeSlotTable(ctx);
    const std::string row = linesFrom(2, 1).at(0);
    // The four value columns are 5, 5, 6 and 6 characters wide, 22 together, and plain ASCII, so
    // counting bytes from the end works even though the row holds multi-byte frame characters.
    EXPECT_EQ(row.substr(row.size() - 22), c.values) << row;
    // The collected line is still CP437 with one byte per character, so its size is the width on
    // the page. `row` is UTF-8 and would count the bars as several bytes.
    EXPECT_EQ(collected.lines.at(2).size(), 79u) << row;
  }
}

TEST_F(SlotTable, WeekWithoutCosts) {
  table(StatModus::System, StatDir::Out, StatTime::Week);
  // Slot 4 is the last of the first day and slot 5 the first of the second, so one session marks
  // both sides of a bar. The two sessions of this system share a row: 101000 bytes show as 101k,
  // 20600 as 21k and 3661 seconds as 1h.
  session("2:5020/9", 4, 5, 1, 100000, 20000, 3600, 400);
  session("2:5020/9", 28, 28, 1, 1000, 600, 61, 150);
  session("2:240/5", 9, 14, 1, 0, 0, 100000, 0);  // more than a day
  session("Point", 1, 1, 1);                      // no time at all
  allSwitches(false);
  cfg.outputSwitches[swAvgConnects] = true;
  // Only the daily average is set: 2/7 prints as 0.29, and the hourly line under the same switch
  // stays at 0.00.
  st_->counters.avgDay = 2.0 / 7;
  writeSlotTable(ctx);
  // The week of monday, 06.03.2000 starts on a tuesday.
  EXPECT_EQ(lines(), (std::vector<std::string>{
      "                        tu   we   th   fr   sa   su   mo",
      "┌" + H(21) + "┬────┬────┬────┬────┬────┬────┬────┬─ses─rcvd─sent──time",
      "2:240/5               │    │    │1111│11  │    │    │    │   1   0b   0b 27.8h",
      "2:5020/9              │   1│1   │    │    │    │    │   1│   2 101k  21k    1h",
      "Point                 │1   │    │    │    │    │    │    │   1   0b   0b    0s",
      "└" + H(21) + "┴────┴────┴────┴────┴────┴────┴────┴" + H(19) + "┘",
      "",
      "connects per day         (/): 0.29",
      "connects per hour        (/): 0.00",
  }));
}

TEST_F(SlotTable, MonthHasFiveColumnsForConnects) {
  table(StatModus::System, StatDir::Out, StatTime::Month);
  for (int i = 0; i < 11; ++i) session("2:240/5", 1, 1, 1, 0, 0, 0, 0);
  // Days 20 and 21 lie on either side of a bar. Together with the eleven sessions on day 1 this
  // makes 12 connects, set in five columns instead of four.
  session("2:240/5", 20, 21, 1, 1500000, 0, 7200, 1234);
  allSwitches(false);
  cfg.outputSwitches[swCostsInLineStat] = true;
  writeSlotTable(ctx);
  EXPECT_EQ(lines(), (std::vector<std::string>{
      "                  2   6  10 12  16  20 22  26  30 31",
      "┌" + H(15) + "┼─┼─┼─┼─┼─┼┬─┼─┼─┼─┼─┼┬─┼─┼─┼─┼─┼┬─┼──ses─rcvd─sent──time─costs",
      "2:240/5         │X         │         1│1         │ │   12 1.5m   0b    2h 12.34",
      "└" + H(15) + "┴─┴─┴─┴─┴─┴┴─┴─┴─┴─┴─┴┴─┴─┴─┴─┴─┴┴─┴" + H(26) + "┘",
  }));
}

TEST_F(SlotTable, YearLinkRowsPerSession) {
  groups.AddLinkGroup("LINKGROUP \"Net 240\" N240", cfgMessages, rep.log());
  Statistic& st = table(StatModus::Link, StatDir::In, StatTime::Year);
  st.linkGroup = 1;
  // Link rows are not merged by system: two sessions share slot 5 and still get a row each. The
  // rows follow the slot, not the order of adding, so slot 13 comes last. Slot 5 is the first half
  // of month 3, slot 13 that of month 7.
  session("2:240/5", 5, 5, 0, 2000, 1000, 90);
  session("2:240/5", 13, 13, 0, 400, 0, 45);
  session("2:240/5", 5, 5, 0);
  allSwitches(false);
  writeSlotTable(ctx);
  EXPECT_EQ(lines(), (std::vector<std::string>{
      "                         1  2  3  4  5  6  7  8  9 10 11 12",
      "┌" + H(21) + "┬──┬──┬──┬──┬──┬──┬──┬──┬──┬──┬──┬──┬─────rcvd─sent──time",
      "2:240/5               │  │  │█ │  │  │  │  │  │  │  │  │  │       2k   1k  1.5m",
      "2:240/5               │  │  │█ │  │  │  │  │  │  │  │  │  │       0b   0b    0s",
      "2:240/5               │  │  │  │  │  │  │█ │  │  │  │  │  │     400b   0b   45s",
      "└" + H(21) + "┴──┴──┴──┴──┴──┴──┴──┴──┴──┴──┴──┴──┴──" + H(17) + "┘",
  }));
}

// No entries means no rows, but both rules still meet, and the total line prints a 0 instead of
// being left out.
TEST_F(SlotTable, EmptyListKeepsFrameAndTotals) {
  table(StatModus::System, StatDir::In, StatTime::Day);
  allSwitches(false);
  cfg.outputSwitches[swTotalConnects] = true;
  writeSlotTable(ctx);
  EXPECT_EQ(lines(), (std::vector<std::string>{
      "                      0  2  4  6  8 10 12 14 16 18 20 22 24",
      "┌" + H(21) + "┬──┬──┬──┬──┬──┬──┬──┬──┬──┬──┬──┬──┬─ses─rcvd─sent──time",
      "└" + H(21) + "┴──┴──┴──┴──┴──┴──┴──┴──┴──┴──┴──┴──┴──" + H(17) + "┘",
      "",
      "total connects              : 0",
  }));
}

TEST_F(SlotTable, NamesByUseNames) {
  const std::string longName = "Fidonet Systems Gmbh22";  // 22 characters
  const struct {
    UseNames useNames;
    bool withCosts;
    std::string name, rowStart;
  } cases[] = {
      {UseNames::No, false, longName, longName + "│"},
      {UseNames::No, true, longName, longName + "│"},  // pushes the row to the right
      {UseNames::System, true, longName, "Fidonet Systems │"},
      {UseNames::User, false, longName, longName + "│"},
      {UseNames::System, false, "Short", "Short" + std::string(17, ' ') + "│"},
  };
  // The name fills 22 columns exactly. In the 16 left beside costs it is cut, except with
  // UseNames::No, where the bar moves six columns to the right.
  for (const auto& c : cases) {
    collected.lines.clear();
    cfg.useNames = c.useNames;
    allSwitches(false);
    cfg.outputSwitches[swCostsInLineStat] = c.withCosts;
    table(StatModus::System, StatDir::In, StatTime::Day);
    session(c.name, 3, 3, 0);
    writeSlotTable(ctx);
    const std::string row = linesFrom(2, 1).at(0);
    EXPECT_TRUE(row.starts_with(c.rowStart)) << int(c.useNames) << " KL " << c.withCosts << ": " << row;
  }
}

TEST_F(SlotTable, LineRowsAreNamedByLineName) {
  config.lineNames.addLineName(1, "Modem");
  table(StatModus::Line, StatDir::In, StatTime::Day);
  session("1", 3, 3, 0);
  session("2", 3, 3, 0);
  allSwitches(false);
  writeSlotTable(ctx);
  const std::vector<std::string> rows = linesFrom(2, 2);
  EXPECT_TRUE(rows[0].starts_with(fitLeft("Modem", 22) + "│")) << rows[0];
  EXPECT_TRUE(rows[1].starts_with(fitLeft("Line Nr. 2", 22) + "│")) << rows[1];
}

}  // namespace
}  // namespace norvek::test
