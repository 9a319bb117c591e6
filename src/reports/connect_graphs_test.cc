/*
 * Runs the four writers on hand-filled counters and compares the report lines with literal pages.
 * Each test adds a statistic for one time window, sets the graph height and only the counters it
 * needs, then calls one writer. Peaks and averages are set by hand as well, since the writers take
 * them from the counters and do not work them out. Small heights keep the levels easy to check: a
 * row stands for peak * r / height.
 */
#include "reports/connect_graphs.h"

#include <gtest/gtest.h>

#include "reports/report_test_fixture.h"

namespace norvek::test {
namespace {

using ConnectGraphs = ReportTest;

TEST_F(ConnectGraphs, HourGraphOfADayWithItsAverage) {
  Statistic& st = addStatistic(StatModus::Mailer, StatDir::In, StatTime::Day);
  cfg.graphicHeight = 4;
  StatCounters& c = st.counters;
  c.hourConnects[8] = 4;
  c.hourConnects[9] = 2;
  c.hourConnects[14] = 1;
  c.hourConnects[20] = 3;
  c.maxHour = 4;
  // About 0.42, above 0 but below the 1 of row 1, hence a single half block at the bottom.
  c.avgHour = 10.0 / 24;
  writeHourGraph(ctx);
  EXPECT_EQ(lines(), (std::vector<std::string>{
      "--- number of connects in relation to time: ----------------------------------",
      "",
      "(connects)",
      "   4│                 █",
      "    │                 █                       █",
      "   2│                 █ █                     █",
      "   1│                 █ █         █           █        ▄",
      "    └────────────────────────────────────────────────────────",
      "      0 1 2 3 4 5 6 7 8 9 1 1 1 1 1 1 1 1 1 1 2 2 2 2  /  (hours)",
      "                          0 1 2 3 4 5 6 7 8 9 0 1 2 3",
  }));
}

// The average of 5 is set on purpose, although it exceeds the peak: outside the day window neither
// its column nor its sign may appear, and the base line is 52 long instead of 56.
TEST_F(ConnectGraphs, HourGraphOfOtherWindowsHasNoAverage) {
  Statistic& st = addStatistic(StatModus::Mailer, StatDir::In, StatTime::All);
  cfg.graphicHeight = 1;
  st.counters.hourConnects[0] = 2;
  // With one row the level is the peak of 2, so this single session gives a half block in the last
  // column.
  st.counters.hourConnects[23] = 1;
  st.counters.maxHour = 2;
  st.counters.avgHour = 5;
  lang("HOURS Stunden");
  writeHourGraph(ctx);
  EXPECT_EQ(lines(), (std::vector<std::string>{
      "--- number of connects in relation to time: ----------------------------------",
      "",
      "(connects)",
      "   2│ █                                             ▄",
      "    └────────────────────────────────────────────────────",
      "      0 1 2 3 4 5 6 7 8 9 1 1 1 1 1 1 1 1 1 1 2 2 2 2 (Stunden)",
      "                          0 1 2 3 4 5 6 7 8 9 0 1 2 3",
  }));
}

TEST_F(ConnectGraphs, WeekdayGraphWithCountsInTheBars) {
  Statistic& st = addStatistic(StatModus::Mailer, StatDir::InOut, StatTime::Week);
  cfg.graphicHeight = 2;
  cfg.connectsInWeekGraph = true;
  StatCounters& c = st.counters;
  // The levels are 6 and 12. The 4 and the 1 get half blocks without a number, and only the 12
  // reaches row 1 and shows its count.
  c.dayConnects[1] = 4;   // 29.02.
  c.dayConnects[3] = 1;   // 02.03.
  c.dayConnects[7] = 12;  // 06.03.
  c.maxDay = 12;
  // About 2.43, below the 6 of row 1: the average is drawn as a plain half bar, without its text.
  c.avgDay = 17.0 / 7;
  writeWeekdayGraph(ctx);
  EXPECT_EQ(lines(), (std::vector<std::string>{
      "--- number of connects in relation to the days: ------------------------------",
      "",
      "(connects)",
      "  12│                                           ██████",
      "   6│ ▄▄▄▄▄▄        ▄▄▄▄▄▄                      ██12██ ▄▄▄▄▄▄",
      "    └────────────────────────────────────────────────────────────",
      "      29.02. 01.03. 02.03. 03.03. 04.03. 05.03. 06.03.    /   (days)",
      "       (tu)   (we)   (th)   (fr)   (sa)   (su)   (mo) ",
  }));
}

TEST_F(ConnectGraphs, WeekdayCountNeedsAFullBottomCell) {
  Statistic& st = addStatistic(StatModus::Mailer, StatDir::InOut, StatTime::Week);
  cfg.graphicHeight = 1;
  cfg.connectsInWeekGraph = true;
  // The level of the only row is 4, so this value just reaches it and is written into the bar; the
  // average of about 0.57 stays a half bar.
  st.counters.dayConnects[2] = 4;
  st.counters.maxDay = 4;
  st.counters.avgDay = 4.0 / 7;
  writeWeekdayGraph(ctx);
  // Title, empty line and the connects line come first, so index 3 is the top row of the graph.
  EXPECT_EQ(lines()[3], "   4│        ███4██                                    ▄▄▄▄▄▄");
}

TEST_F(ConnectGraphs, DayGraphOfALeapFebruary) {
  // The year is not set here; the 29 days on the axis depend on the fixture's year being a leap
  // year.
  settings.day = 29;
  settings.month = 2;
  Statistic& st = addStatistic(StatModus::Mailer, StatDir::In, StatTime::Month);
  cfg.graphicHeight = 1;
  st.counters.dayConnects[1] = 2;
  st.counters.dayConnects[31] = 2;  // no such day: the column is drawn all the same
  st.counters.maxDay = 2;
  // About 0.07, enough for a half block, as anything above 0 is in row 1.
  st.counters.avgDay = 2.0 / 29;
  writeDayGraph(ctx);
  EXPECT_EQ(lines(), (std::vector<std::string>{
      "--- number of connects in relation to the days: ------------------------------",
      "",
      "(connects)",
      "   2│ █                                                           █ ▄",
      "    └────────────────────────────────────────────────────────────────────",
      "      1 2 3 4 5 6 7 8 9 1 1 1 1 1 1 1 1 1 1 2 2 2 2 2 2 2 2 2 2     / (days)   ",
      "                        0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9",
  }));
}

TEST_F(ConnectGraphs, DayGraphOfAYearShowsAllDaysAndNoAverage) {
  Statistic& st = addStatistic(StatModus::Mailer, StatDir::In, StatTime::Year);
  cfg.graphicHeight = 1;
  st.counters.maxDay = 1;
  // Equal to the peak, so an average column would show a full block if the year window drew one.
  // With no day counted, the row is trimmed down to label and axis, while the day label below
  // keeps its padding to column 79.
  st.counters.avgDay = 1;
  writeDayGraph(ctx);
  EXPECT_EQ(lines(), (std::vector<std::string>{
      "--- number of connects in relation to the days: ------------------------------",
      "",
      "(connects)",
      "   1│",
      "    └──────────────────────────────────────────────────────────────────",
      "      1 2 3 4 5 6 7 8 9 1 1 1 1 1 1 1 1 1 1 2 2 2 2 2 2 2 2 2 2 3 3 (days)     ",
      "                        0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1",
  }));
}

TEST_F(ConnectGraphs, MonthGraphOfAYearWithItsAverage) {
  Statistic& st = addStatistic(StatModus::Mailer, StatDir::In, StatTime::Year);
  cfg.graphicHeight = 2;
  // Peak 3 on two rows gives the levels 1.5 and 3, which is why the lower label has a decimal.
  // January fills both rows; the 1 of December and the average of a third stay below 1.5 and get
  // half blocks.
  st.counters.monthConnects[1] = 3;
  st.counters.monthConnects[12] = 1;
  st.counters.maxMonth = 3;
  st.counters.avgMonth = 4.0 / 12;
  writeMonthGraph(ctx);
  EXPECT_EQ(lines(), (std::vector<std::string>{
      "--- number of connects in relation to the months: ----------------------------",
      "",
      "(connects)",
      "    3│███",
      "  1.5│███                                         ▄▄▄  ▄▄▄",
      "     └────────────────────────────────────────────────────────",
      "      jan feb mar apr may jun jul aug sep oct nov dec   /  (months)         ",
  }));
}

TEST_F(ConnectGraphs, MonthGraphOfAllWithShortNames) {
  Statistic& st = addStatistic(StatModus::Mailer, StatDir::In, StatTime::All);
  cfg.graphicHeight = 1;
  st.counters.maxMonth = 1;
  lang("MONTHNAME 5 Mai");
  // A name of one letter must still take three columns, or July and the following months would
  // move to the left. Only the last line is compared, as the names stand there.
  lang("MONTHNAME 6 J");
  lang("MONTHS Monate");
  writeMonthGraph(ctx);
  EXPECT_EQ(lines().back(),
            "      jan feb mar apr Mai J   jul aug sep oct nov dec  (Monate)        ");
}

}  // namespace
}  // namespace norvek::test
