#include "support/units.h"

#include <gtest/gtest.h>

namespace norvek {
namespace {

TEST(UnitsTest, Sizes) {
  struct Case {
    double bytes;
    const char* plain;
    const char* fine;
  } cases[] = {
      {0, "0b", "0b"},
      {512, "512b", "512b"},
      {999, "999b", "999b"},
      {1000, "1k", "1k"},
      {1234, "1k", "1.23k"},
      {1499, "1k", "1.50k"},
      {1600, "2k", "1.60k"},
      {2000, "2k", "2k"},
      {999400, "999k", "999.40k"},
      {1000000, "1m", "1m"},
      {1260000, "1.3m", "1.26m"},
      {2000000, "2m", "2m"},
      {9990000, "10m", "9.99m"},
      {10000000, "10m", "10m"},
      {45600000, "46m", "45.60m"},
      {999000000, "999m", "999m"},
      {1000000000, "1g", "1g"},
      {1500000000, "1.5g", "1.5g"},
      {3000000000, "3g", "3g"},
      {12345678901.0, "12.3g", "12.3g"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sizeText(c.bytes, false), c.plain) << c.bytes;
    EXPECT_EQ(sizeTextFine(c.bytes, false), c.fine) << c.bytes;
  }
}

TEST(UnitsTest, KbyteOnlyChangesOnlyValuesBelow1000) {
  EXPECT_EQ(sizeText(999, true), "0k");
  EXPECT_EQ(sizeText(0, true), "0k");
  EXPECT_EQ(sizeText(1000, true), "1k");
  EXPECT_EQ(sizeTextFine(999, true), "0k");
  EXPECT_EQ(sizeTextFine(1234, true), "1.23k");
}

TEST(UnitsTest, Durations) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, "0s"},        {60, "60s"},     {61, "1m"},       {66, "1.1m"},
      {90, "1.5m"},     {119, "2m"},     {600, "10m"},     {3599, "60m"},
      {3600, "1h"},     {5400, "1.5h"},  {100000, "27.8h"}, {360000, "100h"},
  };
  for (const auto& [s, text] : cases) EXPECT_EQ(durationText(s), text) << s;
}

TEST(UnitsTest, Costs) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, "0.00"},      {5, "0.05"},     {1234, "12.34"},  {12346, "123.5"},
      {123456, "1235"}, {-150, "-1.50"}, {-12345, "-123"},
      {99999, "1000"},  // "999.99" and "1000.0" are both too long
  };
  for (const auto& [c, text] : cases) EXPECT_EQ(costText(c), text) << c;
}

}  // namespace
}  // namespace norvek
