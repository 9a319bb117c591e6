#include "config/line_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "test_util.h"

namespace norvek {
namespace {

// Records messages as the reader shows them with -DONTSTOP.
using RecordedMessages = test::RecordingMessages;

TEST(LineNamesTest, NamesLinesAndFallsBackToTheNumber) {
  RecordedMessages messages;
  LineNames names;
  names.readLineNameLine("LINENAME 3 Modem line  ", messages);
  names.readLineNameLine("LINENAME 3", messages);  // keeps "Modem line  "
  names.readLineNameLine("linename 255 ISDN 1234567890123456789012345", messages);
  names.readLineNameLine("LINENAME 7 first", messages);
  names.readLineNameLine("LINENAME 7 second", messages);
  EXPECT_TRUE(messages.errors.empty());

  EXPECT_EQ(names.lineName(3), "Modem line  ");
  EXPECT_EQ(names.lineName(255), "ISDN 12345678901234567");
  EXPECT_EQ(names.lineName(7), "second");
  EXPECT_EQ(names.lineName(4), "Line Nr. 4");
  EXPECT_EQ(names.lineName(0), "Line Nr. 0");
  EXPECT_EQ(names.lineName(1000), "Line Nr. 1000");
}

TEST(LineNamesTest, RejectsNumbersOutsideOneTo255) {
  for (const char* line : {"LINENAME 0 x", "LINENAME 256 x", "LINENAME x y", "LINENAME"}) {
    RecordedMessages messages;
    LineNames names;
    names.readLineNameLine(line, messages);
    EXPECT_EQ(messages.errors, std::vector<std::string>{"Wrong line number"}) << line;
    EXPECT_EQ(names.lineName(0), "Line Nr. 0");
  }
}

}  // namespace
}  // namespace norvek
