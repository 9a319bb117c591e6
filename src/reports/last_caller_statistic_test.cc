/*
 * Compares the last caller table with complete expected pages, and the counters that the writer
 * fills with sums worked out by hand. The fixture's list() adds a statistic and remembers it,
 * calls() puts calls into that one, and the writer then runs on the shared context. So list() must
 * come first, and the sort order has to be configured before calls(), which hands it on with each
 * insertion. Some tests compare lines with their centring, others strip it and check only the
 * text.
 */
#include "reports/last_caller_statistic.h"

#include <gtest/gtest.h>

#include "reports/report_test_fixture.h"
#include "support/text.h"

namespace norvek::test {
namespace {

// n horizontal rule characters, as the collected lines show them.
std::string H(int n) { return repeated("─", n); }

// Filled by position in the tests, so the order of the fields matters: date, time, direction, then
// received before sent, seconds and cost. Direction is 0 for incoming, 1 for outgoing and 2 for
// unknown. name is a bare pointer, and its text must outlive the struct.
struct Call {
  const char* name;
  int day, month, hour, minute;
  int direction;
  long double received = 0, sent = 0;
  int32_t seconds = 0, cost = 0;
  long double speed = 33.6;
};

class LastCaller : public ReportTest {
 protected:
  Statistic& list(StatDir dir, StatTime time, int32_t lastCount = 0) {
    st_ = &addStatistic(StatModus::Last, dir, time);
    st_->lastCount = lastCount;
    return *st_;
  }
  void calls(std::initializer_list<Call> calls) {
    for (const Call& c : calls) {
      st_->lastCalls.addLastCall(LastCall{.name = c.name,
                                          .received = c.received,
                                          .sent = c.sent,
                                          .seconds = c.seconds,
                                          .cost = c.cost,
                                          .date = {c.day, c.month, 2000},
                                          .time = {c.hour, c.minute, 0},
                                          .speed = c.speed,
                                          .direction = c.direction},
                                 cfg.ascendingLastCallStats);
    }
  }
  // The collected lines without their leading blanks.
  std::vector<std::string> uncentred() const {
    std::vector<std::string> out;
    // Taken by value because trimLeft changes the string in place.
    for (std::string line : lines()) {
      trimLeft(line);
      out.push_back(line);
    }
    return out;
  }

  Statistic* st_ = nullptr;
};

// The day group of the worked example, with its centring: the bars of
// every line stand in column 50.
TEST_F(LastCaller, DayGroupCentredWithBarsInOneColumn) {
  // The rules are 56 wide and start at (79 - 56) / 2 = 11, the text lines are 54 wide and start at
  // 12. Both reach the bar after 49 characters. The ratio line is blank right of its bar but keeps
  // the full width, or centring would shift it.
  list(StatDir::InOut, StatTime::Day);
  calls({{"2:240/12", 6, 3, 8, 10, 0, 12000, 3000, 840}});
  // Even with all switches off the incoming/outgoing line remains, since it depends only on the
  // direction of the statistic.
  allSwitches(false);
  writeLastCallerStatistic(ctx);
  EXPECT_EQ(lines(), (std::vector<std::string>{
      std::string(11, ' ') + "┌" + H(37) + "┼─rcvd─sent──time┐",
      std::string(11, ' ') + "├" + H(20) + " mon, 06.03.2000 ┼" + H(16) + "┤",
      std::string(12, ' ') + "─>> 2:240/12                   08:10 │  12k   3k   14m",
      std::string(12, ' ') + "total                     1 connects │  12k   3k   14m",
      std::string(12, ' ') + "                    (in/out): 1/0= - │                ",
      std::string(11, ' ') + "└" + H(37) + "┴" + H(16) + "┘",
      std::string(12, ' ') + "incoming/outgoing           : 1/0 (-)",
  }));
}

// Without calls there is no day header, but one subtotal of zeros still closes the table. It
// counts as a day, so the averages are 0 / 1. The direction is In, which leaves out both ratio
// lines.
TEST_F(LastCaller, EmptyList) {
  list(StatDir::In, StatTime::Week);
  allSwitches(false);
  cfg.outputSwitches[swTotalConnects] = true;
  cfg.outputSwitches[swAvgConnects] = true;
  writeLastCallerStatistic(ctx);
  EXPECT_EQ(lines(), (std::vector<std::string>{
      std::string(11, ' ') + "┌" + H(37) + "┼─rcvd─sent──time┐",
      std::string(12, ' ') + "total                     0 connects │   0b   0b    0s",
      std::string(11, ' ') + "└" + H(37) + "┴" + H(16) + "┘",
      std::string(12, ' ') + "total connects              : 0",
      std::string(12, ' ') + "connects per day         (/): 0.00",
      std::string(12, ' ') + "connects per hour        (/): 0.00",
  }));
}

// Three days, costs, both directions and one call of unknown direction;
// every switch on, so the table is six columns wider and the totals are
// indented by 9.
TEST_F(LastCaller, DaysWithCostsAndTotals) {
  // The totals by hand: speed (14.4 + 4 * 33.6) / 5 = 29.76, shown as 29760bps; duration 60 + 120
  // + 30 + 61 + 840 = 1111 s, or 00:18:31, and 222 s on average; 5 calls on 3 days with calls give
  // 1.67. The 5.00 of the FAX call appears in its day's subtotal but in neither side of the costs
  // line, because its direction is unknown.
  Statistic& st = list(StatDir::InOut, StatTime::Week);
  calls({
      {"2:5020/9", 1, 3, 8, 15, 1, 500, 500, 60, 150, 14.4},
      {"2:240/7", 1, 3, 9, 0, 0, 2000, 0, 120, 40},
      {"2:240/7", 1, 3, 10, 30, 0, 1000, 0, 30, 0},
      {"FAX", 2, 3, 11, 0, 2, 0, 0, 61, 500},
      {"2:240/12", 6, 3, 8, 10, 0, 12000, 3000, 840, 0},
  });
  writeLastCallerStatistic(ctx);
  // The empty right part of a ratio line: 22 blanks, the table's width there when costs are shown.
  const std::string bar = " │                      ";
  EXPECT_EQ(uncentred(), (std::vector<std::string>{
      "┌" + H(37) + "┼─rcvd─sent──time─costs┐",
      "├" + H(20) + " mon, 06.03.2000 ┼" + H(22) + "┤",
      "─>> 2:240/12                   08:10 │  12k   3k   14m  0.00",
      "total                     1 connects │  12k   3k   14m  0.00",
      "(in/out): 1/0= -" + bar,
      "├" + H(20) + " thu, 02.03.2000 ┼" + H(22) + "┤",
      "<?> FAX                        11:00 │   0b   0b    1m  5.00",
      "total                     1 connects │   0b   0b    1m  5.00",
      "(in/out): 0/0= -" + bar,
      "├" + H(20) + " wed, 01.03.2000 ┼" + H(22) + "┤",
      "─>> 2:240/7                    10:30 │   1k   0b   30s  0.00",
      "─>> 2:240/7                    09:00 │   2k   0b    2m  0.40",
      "<<─ 2:5020/9                   08:15 │ 500b 500b   60s  1.50",
      "total                     3 connects │   4k 500b  3.5m  1.90",
      "(in/out): 2/1=2.00" + bar,
      "└" + H(37) + "┴" + H(22) + "┘",
      "total connects              : 5",
      "incoming/outgoing           : 3/1 (3.00)",
      "connects per day         (/): 1.67",
      "connects per hour        (/): 0.07",
      "speed                    (/): 29760bps",
      "duration             (total): 00:18:31",
      "duration                 (/): 00:03:42",
      "costs (own/other)           : 1.50eur / 0.40eur",
      "costs (own/other)        (/): 0.30eur / 0.08eur",
      "sent/received               : 3.50k / 15.50k",
      "sent/received            (/): 700b / 3.10k",
  }));
  // The table takes 16 lines: the head, blocks of 4, 4 and 6, and the bottom rule. From index 16
  // on come the totals, whose indent uncentred() has removed from the comparison above.
  for (size_t i = 16; i < collected.lines.size(); ++i) {
    EXPECT_EQ(collected.lines[i].find_first_not_of(' '), 9u) << collected.lines[i];
  }
  // The call of unknown direction counts as a connect, so this is 5 although incoming and outgoing
  // add up to 4.
  EXPECT_EQ(st.counters.connects, 5);
  EXPECT_EQ(st.counters.sntSum, 3500);
  EXPECT_EQ(st.counters.rcvdSum, 15500);
}

// The last N are the newest N, listed oldest first with
// ASCENDINGLASTCALLSTATS, and the counters describe only the listed calls. A window larger than
// the list lists it all.
TEST_F(LastCaller, LastNCut) {
  // The sums tell whether a call that was left out still got counted: the two newest give 20 + 40
  // = 60 seconds and 200 + 400 = 600 bytes, all three give 70 and 700.
  const struct {
    bool ascending;
    int32_t n;
    std::vector<std::string> listed;
    int64_t seconds, received;
  } cases[] = {
      {false, 2, {"2:240/3", "2:240/2"}, 60, 600},
      {true, 2, {"2:240/2", "2:240/3"}, 60, 600},
      {false, 10, {"2:240/3", "2:240/2", "2:240/1"}, 70, 700},
  };
  for (const auto& c : cases) {
    // The cases share one fixture, so lines of the case before would otherwise be found again.
    collected.lines.clear();
    cfg.ascendingLastCallStats = c.ascending;
    Statistic& st = list(StatDir::In, StatTime::LastN, c.n);
    calls({{"2:240/1", 1, 3, 8, 0, 0, 100, 0, 10},
           {"2:240/2", 1, 3, 9, 0, 0, 200, 0, 20},
           {"2:240/3", 1, 3, 10, 0, 0, 400, 0, 40}});
    allSwitches(false);
    writeLastCallerStatistic(ctx);
    std::vector<std::string> listed;
    for (const std::string& line : uncentred()) {
      // Picks the call lines by their address, whose 7 characters are all that is kept. This works
      // because the statistic is incoming only; over both directions a sign would stand before the
      // address.
      if (line.starts_with("2:240/")) listed.push_back(line.substr(0, 7));
    }
    EXPECT_EQ(listed, c.listed) << c.ascending << " " << c.n;
    EXPECT_EQ(st.counters.connects, static_cast<int32_t>(c.listed.size()));
    EXPECT_EQ(st.counters.secSum, c.seconds);
    EXPECT_EQ(st.counters.rcvdSum, c.received);
  }
}

TEST_F(LastCaller, NameColumnByUseNames) {
  // With the 4 characters of the direction sign the name comes to 32, two more than the column
  // holds. UseNames::No keeps it whole and moves the time to the right, while the others cut it
  // after 26 characters of the name.
  const std::string longName = "Fidonet Systems Gmbh Hamburg";  // 28 characters
  const struct {
    UseNames useNames;
    StatDir dir;
    std::string start;
  } cases[] = {
      {UseNames::No, StatDir::In, fitLeft(longName, 30) + " 08:10 │"},
      {UseNames::No, StatDir::InOut, "─>> " + longName + " 08:10 │"},  // 32: pushed right
      {UseNames::System, StatDir::InOut, "─>> Fidonet Systems Gmbh Hambu 08:10 │"},
      {UseNames::User, StatDir::In, fitLeft(longName, 30) + " 08:10 │"},
  };
  for (const auto& c : cases) {
    collected.lines.clear();
    cfg.useNames = c.useNames;
    list(c.dir, StatTime::Day);
    calls({{longName.c_str(), 6, 3, 8, 10, 0}});
    allSwitches(false);
    writeLastCallerStatistic(ctx);
    // The call is the third line, after the head rule and the day header; at() throws when the
    // table is shorter. Only the start is compared, up to the bar, as the values behind it don't
    // matter here.
    EXPECT_EQ(uncentred().at(2).substr(0, c.start.size()), c.start) << int(c.useNames);
  }
}

}  // namespace
}  // namespace norvek::test
