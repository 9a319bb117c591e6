/*
 * Compares the rows, title line and bar numbers with literal texts. Most row tests start from
 * plainLayout(), change what they need and pass values, peak and height to barGraphRows. The
 * expected texts rest on one rule: row r stands for peak * r / height, a value that reaches it
 * gets a full cell, and a value that only exceeds the level of the row below gets a half one. Rows
 * are listed from the top, so row 1 is the last string.
 */
#include "reports/bar_graph.h"

#include <gtest/gtest.h>

#include <vector>

namespace norvek {
namespace {

// One narrow column per value, as the hour graph lays them out, with
// plain characters so that the rows read easily.
BarGraphLayout plainLayout() {
  // The three cells have the same width, two characters, so an empty value keeps the later columns
  // in place.
  BarGraphLayout layout;
  layout.labelWidth = 4;
  layout.vertLine = "|";
  layout.column = BarCells{" #", " +", "  "};
  return layout;
}

struct RowsCase {
  const char* name;
  std::vector<int32_t> values;
  int32_t peak;
  int height;
  std::vector<std::string> rows;  // top row first
};

// Labels stand on the top row, on row height div 2 and, where the case shows it, on row 1. With
// peak 6 on 4 rows the levels are 1.5, 3, 4.5 and 6: the value 2 is full in row 1 and half in row
// 2, while 3 is full in both and absent from row 3, because it does not exceed 3.
TEST(BarGraphRows, LabelsAndCells) {
  const RowsCase cases[] = {
      {"unit 2: labels at 10, 5, 1; 3 sessions full in row 1, half in row 2",
       {3, 20},
       20,
       10,
       {"  20|   #", "    |   #", "    |   #", "    |   #", "    |   #", "  10|   #",
        "    |   #", "    |   #", "    | + #", "   2| # #"}},
      {"peak 1: fractional label, row 1 unlabelled, full in every row",
       {1, 0},
       1,
       10,
       {"   1| #", "    | #", "    | #", "    | #", "    | #", " 0.5| #", "    | #",
        "    | #", "    | #", "    | #"}},
      {"unit above 10: whole labels",
       {250, 24},
       250,
       10,
       {" 250| #", "    | #", "    | #", "    | #", "    | #", " 125| #", "    | #",
        "    | #", "    | #", "  25| # +"}},
      {"unit 2.5: labels with one decimal", {25}, 25, 10,
       {"  25| #", "    | #", "    | #", "    | #", "    | #", "12.5| #", "    | #",
        "    | #", "    | #", " 2.5| #"}},
      {"height 1: the only row is labelled with the peak", {3, 1, 0}, 3, 1, {"   3| # +"}},
      {"height 3: rows 3 and 3 div 2 = 1 labelled", {1}, 1, 3,
       {"   1| #", "    | #", " 0.3| #"}},
      {"labels of ten thousand and more in thousands, within the width",
       {20110, 9},
       20110,
       10,
       {" 20k| #", "    | #", "    | #", "    | #", "    | #", " 10k| #", "    | #",
        "    | #", "    | #", "2011| # +"}},
      {"a value exactly at a level is full there; just above the level below is half",
       {2, 3},
       6,
       4,
       {"   6|", "    |", "   3| + #", " 1.5| # #"}},
  };
  for (const auto& c : cases) {
    // The case name is streamed so that a failure tells which entry of the table differs.
    EXPECT_EQ(barGraphRows(plainLayout(), c.values, c.peak, c.height), c.rows) << c.name;
  }
}

TEST(BarGraphRows, AverageColumnFullHalfOrNothing) {
  BarGraphLayout layout = plainLayout();
  layout.withAverage = true;
  layout.averageCell = BarCells{"  A", "  a", "never"};
  // The levels are 1 to 4: 1.5 reaches row 1, exceeds it for a half cell in row 2 and leaves rows
  // 3 and 4 without an average cell. The empty text "never" must not turn up in them.
  layout.average = 1.5;
  EXPECT_EQ(barGraphRows(layout, std::vector<int32_t>{4}, 4, 4),
            (std::vector<std::string>{"   4| #", "    | #", "   2| #  a", "   1| #  A"}));
  // An average of 0 does not exceed the zero level under row 1, so not even a half cell appears.
  layout.average = 0;
  EXPECT_EQ(barGraphRows(layout, std::vector<int32_t>{4}, 4, 1),
            (std::vector<std::string>{"   4| #"}));
}

TEST(BarGraphRows, CountsInTheBottomRowOnlyInFullCells) {
  BarGraphLayout layout;
  layout.labelWidth = 4;
  layout.vertLine = "|";
  layout.column = BarCells{" ######", " ======", "       "};
  layout.withAverage = true;
  // 6.5 reaches 6 and so shows its number in row 1; in row 2 it lies between 6 and 12 and gets a
  // plain half cell.
  layout.average = 6.5;
  layout.averageCell = layout.column;
  layout.countsInBottomRow = true;
  layout.fullBlock = "#";
  // Peak 12 over 2 rows: row 1 stands for 6 sessions.
  EXPECT_EQ(barGraphRows(layout, std::vector<int32_t>{4, 1, 0, 12}, 12, 2),
            (std::vector<std::string>{
                "  12|" + std::string(21, ' ') + " ###### ======",
                "   6| ====== ======        ##12## ##6.5#"}));
}

TEST(BarGraphRows, PeaksBeyondThirtyTwoBitLevels) {
  // 500000 sessions are 5e10 hundred-thousandths: the levels must not wrap.
  std::vector<std::string> rows =
      barGraphRows(plainLayout(), std::vector<int32_t>{500000, 250000}, 500000, 200);
  // Stops the test before the indexing below if rows are missing. Row r is found at index 200 - r.
  ASSERT_EQ(rows.size(), 200u);
  EXPECT_EQ(rows[0], "500k| #");     // row 200
  EXPECT_EQ(rows[99], "    | #");    // row 101: the half value is not above row 100
  EXPECT_EQ(rows[100], "250k| # #");  // row 100
  EXPECT_EQ(rows[199], "2500| # #");    // row 1
}

TEST(BarGraphRows, SmallPeakOnManyRows) {
  // One row stands for 0.005 here, so the levels need fractions finer than a hundredth. The value
  // 1 fills all the rows, and the blank cell of the 0 is trimmed away.
  std::vector<std::string> rows = barGraphRows(plainLayout(), std::vector<int32_t>{1, 0}, 1, 200);
  ASSERT_EQ(rows.size(), 200u);
  EXPECT_EQ(rows[0], "   1| #");
  EXPECT_EQ(rows[100], " 0.5| #");
  EXPECT_EQ(rows[199], "    | #");
}

TEST(BarGraphRows, DegenerateInput) {
  EXPECT_TRUE(barGraphRows(plainLayout(), std::vector<int32_t>{1}, 1, 0).empty());
  // A peak the closing step should have raised to 1.
  EXPECT_EQ(barGraphRows(plainLayout(), std::vector<int32_t>{0}, 0, 1),
            (std::vector<std::string>{"   1|"}));
  // Rows are cut at 80 characters.
  BarGraphLayout wide = plainLayout();
  // Three cells of 30 after the five characters of label and axis would make 95; the cut at 80
  // leaves 75 of them.
  wide.column = BarCells{std::string(30, '#'), "", ""};
  EXPECT_EQ(barGraphRows(wide, std::vector<int32_t>{1, 1, 1}, 1, 1),
            (std::vector<std::string>{"   1|" + std::string(75, '#')}));
}

TEST(BarGraphText, TitleAndBarNumbers) {
  EXPECT_EQ(graphTitleLine("number of connects in relation to time:"),
            "--- number of connects in relation to time: " + std::string(34, '-'));
  // 4 + 73 + 1 is already 78, so no dashes follow; a longer headline is kept whole with its
  // closing blank.
  EXPECT_EQ(graphTitleLine(std::string(73, 'x')), "--- " + std::string(73, 'x') + " ");
  EXPECT_EQ(graphTitleLine(std::string(75, 'x')), "--- " + std::string(75, 'x') + " ");

  const struct {
    const char* number;
    const char* fill;
    const char* widened;
  } bars[] = {
      {"12", "#", "##12##"}, {"5", "#", "###5##"},   {"123456", "#", "123456"},
      {"1234567", "#", "1234567"}, {"5", "", "5"},
  };
  for (const auto& b : bars) EXPECT_EQ(countInBar(b.number, b.fill), b.widened) << b.number;

  // One decimal is kept up to six characters: "1234.6" just fits, "12345.6" has seven and becomes
  // "12346".
  EXPECT_EQ(averageInBar(2.26), "2.3");
  EXPECT_EQ(averageInBar(1234.56), "1234.6");
  EXPECT_EQ(averageInBar(12345.6), "12346");
  EXPECT_EQ(averageInBar(123456.7), "123457");
}

}  // namespace
}  // namespace norvek
