/*
 * Checks how the arguments of day and date parts are parsed, and how such parts are then read from
 * a log line. The tests run tables of cases and stream the argument or part into a failed check,
 * so that the row at fault can be told. The parse tests also expect that nothing was reported; the
 * reading test fills its parts by hand and so does not depend on the parsers.
 */
#include "msd/date_part.h"

#include <gtest/gtest.h>

#include "msd/msd_test_support.h"

namespace norvek {
namespace {

TEST(DatePartTest, ParsesDayParts) {
  struct Case {
    std::string_view arg;
    // A part is found by column or by anchor: rows with an anchor expect column 0, rows with a
    // column an empty anchor.
    int column;
    std::string anchor;
    int offset;
  } cases[] = {
      {"3", 3, "", 0},
      {R"(STRING="Date: ")", 0, "Date: ", 0},
      {R"(string="[" +1)", 0, "[", 1},            // keyword in any case, + anywhere after
      {R"(STRING="on "-4)", 0, "on ", -4},
      {R"(STRING="a,b"+2)", 0, "a,b", 2},
      {R"(STRING="123456789012345678901234")", 0, "12345678901234567890", 0},  // cut to 20
  };
  for (const Case& c : cases) {
    // A new recorder for each case, so a message from one row cannot fail the next.
    test::RecordingMessages messages;
    DayPart part = parseDayPart(c.arg, messages);
    EXPECT_EQ(part.column, c.column) << c.arg;
    EXPECT_EQ(part.anchor, c.anchor) << c.arg;
    EXPECT_EQ(part.offset, c.offset) << c.arg;
    EXPECT_TRUE(messages.seen.empty()) << c.arg;
  }
}

TEST(DatePartTest, ParsesDateParts) {
  struct Case {
    std::string_view arg;
    int column, length;
    std::string anchor;
    int offset;
  } cases[] = {
      {"6,3", 6, 3, "", 0},
      {"10,8", 10, 8, "", 0},
      {R"(STRING="Date: "+6,2)", 0, 2, "Date: ", 6},
      {R"(STRING=" at "-5,5)", 0, 5, " at ", -5},
      {R"(STRING="x",4)", 0, 4, "x", 0},
      {R"(STRING=", "+2,4)", 0, 4, ", ", 2},  // the comma of the anchor is not the length's
  };
  for (const Case& c : cases) {
    test::RecordingMessages messages;
    DatePart part = parseDatePart(c.arg, messages);
    EXPECT_EQ(part.column, c.column) << c.arg;
    EXPECT_EQ(part.length, c.length) << c.arg;
    EXPECT_EQ(part.anchor, c.anchor) << c.arg;
    EXPECT_EQ(part.offset, c.offset) << c.arg;
    EXPECT_TRUE(messages.seen.empty()) << c.arg;
  }
}

TEST(DatePartTest, DayValueAndText) {
  // Columns count from 1: "05" stands at 3, "Mar" at 6, "Date: " at 25 and the final x at 40.
  // Offsets count from the anchor's first character, so 25 + 6 = 31 reads 17 and 25 + 12 = 37
  // reads 99.
  const std::string_view line = "+ 05 Mar 07:04:09 [123] Date: 17.11.99 x";
  struct Case {
    DayPart day;
    int value;
  } days[] = {
      {{3, "", 0}, 5},
      {{4, "", 0}, 0},                  // "5 ": a blank behind is no number
      {{0, "Date: ", 6}, 17},
      {{0, "Date: ", -200}, 0},         // before the line
      {{0, "missing", 0}, 0},
      {{40, "", 0}, 0},                 // "x": not a number
      {{41, "", 0}, 0},                 // beyond the line
  };
  for (const Case& c : days) {
    EXPECT_EQ(dayValue(line, c.day), c.value) << c.day.column << c.day.anchor << c.day.offset;
  }
  struct TextCase {
    DatePart part;
    std::string_view text;
  } texts[] = {
      {{6, 3, "", 0}, "Mar"},
      {{10, 8, "", 0}, "07:04:09"},
      {{0, 2, "Date: ", 12}, "99"},
      {{0, 2, "missing", 0}, ""},
      {{39, 5, "", 0}, " x"},           // cut at the end of the line
  };
  for (const TextCase& c : texts) {
    EXPECT_EQ(datePartText(line, c.part), c.text) << c.part.column << c.part.anchor;
  }
}

}  // namespace
}  // namespace norvek
