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

// A column of five holds a size of at most four characters: the decimal
// goes first, then the unit grows. What fits keeps its plain form.
TEST(UnitsTest, SizesInAColumn) {
  const struct {
    double bytes;
    const char* text;
  } cases[] = {
      {999, "999b"},
      {999.6, "1k"},  // "1000b" would fill the column
      {999400, "999k"},
      {999600, "1m"},  // not "1000k"
      {9.94e6, "9.9m"},
      {10.6e6, "11m"},
      {999.4e6, "999m"},
      {999.6e6, "1g"},  // not "1000m"
      {1.5e9, "1.5g"},
      {9.94e9, "9.9g"},
      {9.99e9, "10g"},
      {10e9, "10g"},
      {10.6e9, "11g"},  // was "10.6g", touching the connects
      {99.9e9, "100g"},
      {100e9, "100g"},
      {102.3e9, "102g"},
      {999.4e9, "999g"},
      {999.6e9, "1t"},
      {1e12, "1t"},
      {1.26e12, "1.3t"},
      {123e12, "123t"},
      {9.2e18, "9.2e"},  // the largest sum of bytes the lists hold
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sizeText(c.bytes, false, 4), c.text) << c.bytes;
    if (sizeText(c.bytes, false).size() <= 4) {
      EXPECT_EQ(sizeText(c.bytes, false), c.text) << c.bytes << " fits as it is";
    }
  }
  EXPECT_EQ(sizeText(10.5e9, false), "10.5g");  // the value lines have room
  EXPECT_EQ(sizeText(999, true, 4), "0k");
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

// A column of six holds a duration of at most five characters.
TEST(UnitsTest, DurationsInAColumn) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {60, "60s"},
      {3599, "60m"},
      {359640, "99.9h"},     // 99.9 hours
      {359999, "100h"},
      {360000, "100h"},
      {446760, "124h"},      // 124.1 hours: was "124.1h", touching the sent column
      {3596400, "999h"},
      {3600000, "1000h"},
      {3943800, "1096h"},    // 1095.5 hours: was "1095.5"
      {35996400, "9999h"},
      {36000000, "417d"},    // 10000 hours
      {int64_t{86400} * 99999, "99999d"},  // past every unit: whole, not cut
  };
  for (const auto& c : cases) EXPECT_EQ(durationText(c.seconds, 5), c.text) << c.seconds;
  EXPECT_EQ(durationText(446760), "124.1h");
}

TEST(UnitsTest, Costs) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, "0.00"},      {5, "0.05"},     {1234, "12.34"},  {12346, "123.5"},
      {123456, "1235"}, {-150, "-1.50"}, {-12345, "-123"},
      {99999, "1000"},  // "999.99" and "1000.0" are both too long
  };
  for (const auto& [c, text] : cases) EXPECT_EQ(costText(c), text) << c;
}


// Costs of 100,000.00 and more go to thousands and millions in a column of
// six; the ranking's column of eight keeps two decimals to 99,999.99.
TEST(UnitsTest, CostsOfAnySize) {
  const struct {
    int64_t hundredths;
    size_t maxLength;
    const char* text;
  } cases[] = {
      {9999949, 5, "99999"},
      {9999960, 5, "100k"},
      {12345678, 5, "123k"},
      {123456789, 5, "1235k"},
      {1234567890, 5, "12.3m"},
      {4000000000, 5, "40.0m"},  // was "400000", cut from "40000000"
      {4294967296, 5, "42.9m"},  // 2^32 hundredths
      {-1234567, 5, "-12k"},
      {9999999, 8, "99999.99"},
      {10000000, 8, "100000.0"},
      {4294967296, 8, "42949673"},
      {int64_t{12345678900}, 8, "123457k"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(costText(c.hundredths, c.maxLength), c.text) << c.hundredths << " in " << c.maxLength;
  }
}

// Counts as numText shows them while they fit, then in thousands.
TEST(UnitsTest, Counts) {
  const struct {
    double value;
    size_t maxLength;
    const char* text;
  } cases[] = {
      {0, 4, "0"},        {9999, 4, "9999"},   {10000, 4, "10k"},  {10055, 4, "10k"},
      {20110, 4, "20k"},  {105120, 4, "105k"}, {999999, 4, "1m"},  {2.5, 4, "2.5"},
      {2.96, 4, "3"},     {1234.6, 4, "1235"}, {9999.6, 4, "10k"}, {10000, 5, "10000"},
      {99999999, 8, "99999999"}, {100000000, 8, "100000k"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(countText(c.value, c.maxLength), c.text) << c.value << " in " << c.maxLength;
  }
}

}  // namespace
}  // namespace norvek
