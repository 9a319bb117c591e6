/*
 * Checks the week table across a leap February and a change of year, and the run time text on both
 * sides of one hour.
 */
#include "driver/run_steps.h"

#include <gtest/gtest.h>

namespace norvek {
namespace {

TEST(RunStepsTest, WeekTableCrossesMonthAndYear) {
  RunSettings s;
  s.day = 3, s.month = 3, s.year = 2024;
  fillWeekTable(s);
  EXPECT_EQ(s.weekTable[0], (Date{26, 2, 2024}));
  EXPECT_EQ(s.weekTable[3], (Date{29, 2, 2024}));
  EXPECT_EQ(s.weekTable[6], (Date{3, 3, 2024}));
  s.day = 2, s.month = 1, s.year = 2001;
  fillWeekTable(s);
  EXPECT_EQ(s.weekTable[0], (Date{27, 12, 2000}));
  EXPECT_EQ(s.weekTable[6], (Date{2, 1, 2001}));
}

TEST(RunStepsTest, RunTimeText) {
  EXPECT_EQ(runTimeText(0), "00:00");
  EXPECT_EQ(runTimeText(59), "00:59");
  EXPECT_EQ(runTimeText(3599), "59:59");
  EXPECT_EQ(runTimeText(3725), "01:02:05");
  // The hours may outgrow two digits: 360000 seconds are 100 hours.
  EXPECT_EQ(runTimeText(36000 * 10), "100:00:00");
}

}  // namespace
}  // namespace norvek
