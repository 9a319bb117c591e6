/*
 * Pins down what durations, costs and sizes become when the log text is malformed, negative or too
 * large.
 */
#include "logs/field_values.h"

#include <gtest/gtest.h>

#include <limits>

namespace norvek {
namespace {

// The last part counts as seconds and parts between the second and the last are skipped: "1:2:3:4"
// is 3600 + 120 + 4 = 3724.
TEST(FieldValues, Durations) {
  struct Case {
    const char* text;
    int32_t sec;
  } cases[] = {
      {"1:02:03", 3723}, {"02:03", 123}, {"45", 45}, {"", 0},     {"x", 0},
      {"-5", 0},         {"1:-30", 30},  {"1:2:3:4", 3724},       {"99999999:0:0", 2147483647},
  };
  for (const auto& c : cases) EXPECT_EQ(parseDuration(c.text), c.sec) << c.text;
}

// Digits after the mark are whole hundredths, so "12,5" is 1200 + 5. A point is looked for before
// a comma: "1,2.3" splits into "1,2", which reads as 0, and 3.
TEST(FieldValues, Costs) {
  struct Case {
    const char* text;
    int32_t cost;
  } cases[] = {
      {"12.50", 1250}, {"12,5", 1205}, {"12", 12},      {"12.5", 1205},
      {"-1.50", 0},    {"abc", 0},     {"1,2.3", 3},  {"99999999.99", 2147483647},
  };
  for (const auto& c : cases) EXPECT_EQ(parseCost(c.text), c.cost) << c.text;
}

TEST(FieldValues, BigSizes) {
  EXPECT_EQ(logNumber64("3000000000"), 3000000000LL);
  EXPECT_EQ(logNumber64(" 17"), 17);
  EXPECT_EQ(logNumber64("17,"), 0);
  EXPECT_EQ(logNumber64("9999999999999999999999"), 0);
}

// Plain digits are read where they stand; every text reads as the
// scanner reads it within eighteen digits either way.
TEST(FieldValues, SizesReadAsTheScannerReadsThem) {
  // Must equal the limit inside logNumber64, or the texts at the edge of eighteen digits would be
  // compared against another range.
  constexpr int64_t kLimit = 999'999'999'999'999'999LL;
  const char* const texts[] = {
      "", "0", "7", "007", "288558", "999999999999999999", "1000000000000000000",
      "0000000000000000001", "-5", "+5", " 5", "5 ", "12a", "-", " ", "1 2",
      "-999999999999999999", "-1000000000000000000", "18446744073709551617"};
  for (const char* text : texts) {
    int64_t v = 0;
    const int64_t scanned = scanDecimal(text, -kLimit - 1, kLimit, v) ? v : 0;
    EXPECT_EQ(logNumber64(text), scanned) << "'" << text << "'";
  }
}

}  // namespace
}  // namespace norvek
