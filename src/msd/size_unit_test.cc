#include "msd/size_unit.h"

#include <gtest/gtest.h>

#include "msd/msd_test_support.h"

namespace norvek {
namespace {

std::vector<SizeUnit> mailerUnits() {
  return {{"b", 1}, {"K", 1024}, {"M", 1048576}, {"kB", 1024}, {"MB", 1048576}, {"Bytes", 1}};
}

TEST(SizeUnitTest, ReadsASizeWithItsUnit) {
  struct Case {
    std::string_view text;
    int64_t bytes;
  } cases[] = {
      {"12K", 12 * 1024},
      {"3M", 3 * 1048576},
      {"123 kB", 123 * 1024},
      {"9876 Bytes", 9876},
      {"0b", 0},
      {"  77  ", 77},             // no unit: bytes
      {"1.5M", 1572864},          // a fraction with a unit
      {"2,25 kB", 2304},          // a decimal comma
      {"1.0005K", 1024},          // thousandths only, rounded
      {"12k", 0},                 // units are case exact: "k" is not "K"
      {"12 X", 0},                // an unknown unit is no size
      {"1.5", 0},                 // a fraction of a byte is no size
      {"K", 0},
      {"", 0},
      {"-3K", 0},
      {"999999999999999999M", INT64_MAX},  // held at the limit, never wrapped
  };
  for (const Case& c : cases) EXPECT_EQ(sizeWithUnit(c.text, mailerUnits()), c.bytes) << c.text;
}

TEST(SizeUnitTest, ParsesTheKeywordArgument) {
  struct Case {
    std::string_view arg;
    std::string text;
    int64_t factor;
    std::string error;
  } cases[] = {
      {R"("K",1024)", "K", 1024, ""},
      {R"("Bytes" , 1)", "Bytes", 1, ""},
      {R"("",1024)", "", 1, "Invalid string-parameter"},
      {R"("K)", "", 1, "Invalid string-parameter"},
      {R"("Kilobytes11",1024)", "", 1, "Invalid string-parameter"},
      {R"("K",0)", "K", 1, "Invalid factor"},
      {R"("K")", "K", 1, "Invalid factor"},
      {R"("K",x)", "K", 1, "Invalid factor"},
  };
  for (const Case& c : cases) {
    test::RecordingMessages messages;
    SizeUnit unit = parseSizeUnit(c.arg, messages);
    EXPECT_EQ(unit.text, c.text) << c.arg;
    EXPECT_EQ(unit.factor, c.factor) << c.arg;
    if (c.error.empty()) {
      EXPECT_TRUE(messages.seen.empty()) << c.arg;
    } else {
      ASSERT_EQ(messages.seen.size(), 1u) << c.arg;
      EXPECT_NE(messages.seen[0].find(c.error), std::string::npos) << c.arg;
    }
  }
}

}  // namespace
}  // namespace norvek
