/*
 * Drives MessageArea through a FakeConsole and compares two results: the lines the area stores and
 * what the console recorded. The console's terminal flag picks the path. When off, a message ends
 * up whole in `plain`; when on, the rows drawn collect in `drawn` as "row,column,colour:text".
 * Cases that depend on the window's size set the console's columns and rows first, then call
 * querySize, since the area otherwise keeps its 80 by 23 default.
 */
#include "support/message_area.h"

#include <gtest/gtest.h>

#include "test_util.h"

namespace norvek {
namespace {

using test::FakeConsole;

TEST(MessageAreaTest, WrapsWithContinuationLines) {
  struct Case {
    size_t length;
    // The first line takes 80 characters, later ones 78 after their "+ ". So 158 fills two lines
    // exactly, and 159 leaves one character over, stored as "+ a" with length 3.
    std::vector<size_t> lineLengths;  // as stored, "+ " included
  } cases[] = {
      {80, {80}},
      {81, {80, 3}},
      {158, {80, 80}},
      {159, {80, 80, 3}},
  };
  for (const auto& c : cases) {
    FakeConsole console;
    MessageArea area(console);
    area.writeMsg(7, std::string(c.length, 'a'));
    ASSERT_EQ(area.count(), static_cast<int>(c.lineLengths.size())) << c.length;
    for (size_t i = 0; i < c.lineLengths.size(); ++i) {
      EXPECT_EQ(area.line(i + 1).size(), c.lineLengths[i]) << c.length;
      if (i > 0) {
        EXPECT_EQ(area.line(i + 1).substr(0, 2), "+ ");
      }
    }
    // Off a terminal the whole message is one plain line.
    ASSERT_EQ(console.plain.size(), 1u);
    EXPECT_EQ(console.plain[0].size(), c.length);
  }
}

TEST(MessageAreaTest, FullWindowScrollsByTheNewLines) {
  FakeConsole console;
  console.terminal = true;
  MessageArea area(console);
  for (int i = 1; i <= 23; ++i) area.writeMsg(7, "m" + std::to_string(i));
  // Each of the 23 messages was drawn as it was added; dropping those entries leaves just the
  // redraw caused by the scroll.
  console.drawn.clear();
  area.writeMsg(14, std::string(81, 'x'));
  EXPECT_EQ(area.count(), 23);
  EXPECT_EQ(area.line(1), "m3");
  EXPECT_EQ(area.line(21), "m23");
  EXPECT_EQ(area.line(22), std::string(80, 'x'));
  EXPECT_EQ(area.line(23), "+ x");
  EXPECT_EQ(area.colour(23), 14);
  // The whole window is redrawn, row by row.
  ASSERT_EQ(console.drawn.size(), 23u);
  EXPECT_EQ(console.drawn.front(), "3,1,7:m3");
  EXPECT_EQ(console.drawn.back(), "25,1,14:+ x");
}

// Text from files must not steer the terminal: control bytes show as ^X.
TEST(MessageAreaTest, ControlBytesAreShownAsCaretLetters) {
  // The shown letter is the byte with bit 0x40 flipped: ESC 0x1B becomes 0x5B, '[', and DEL 0x7F
  // becomes 0x3F, '?'. The NUL case passes its length, as the literal would otherwise end at the
  // NUL.
  const std::pair<std::string, std::string> cases[] = {
      {std::string("a\0b", 3), "a^@b"},
      {"\x1B]0;title\x07", "^[]0;title^G"},
      {"tab\tstays", "tab\tstays"},
      {"del\x7F", "del^?"},
      {"\r\n\x1F", "^M^J^_"},
      {"\xC4\xFB cp437 stays", "\xC4\xFB cp437 stays"},
  };
  for (const auto& [raw, shown] : cases) EXPECT_EQ(visibleText(raw), shown) << shown;
  FakeConsole console;
  MessageArea area(console);
  area.writeMsg(14, "Unknown keyword '\x1B[2J'");
  EXPECT_EQ(console.plain, std::vector<std::string>{"Unknown keyword '^[[2J'"});
}

TEST(MessageAreaTest, EmptyTextShowsNothing) {
  FakeConsole console;
  MessageArea area(console);
  // Without the early return in show, an empty text would still count as one piece and take up a
  // line.
  area.writeMsg(7, "");
  EXPECT_EQ(area.count(), 0);
  EXPECT_TRUE(console.plain.empty());
}

TEST(MessageAreaTest, BannerFillsTheRow) {
  FakeConsole console;
  console.terminal = true;
  MessageArea area(console);
  area.showBanner("Norvek/win");
  ASSERT_EQ(console.drawn.size(), 2u);
  EXPECT_EQ(console.drawn[0], "1,1,15:[ ] Norvek/win. ");
  std::string rule = "\xC4\xC4 it's version 1.53 ";
  // The text before the fill is 21 bytes, so 59 fill bytes complete the row; the title row gets no
  // fill.
  rule.append(80 - rule.size(), '\xC4');
  EXPECT_EQ(console.drawn[1], "2,1,7:" + rule);
}

TEST(MessageAreaTest, WindowFitsTheTerminal) {
  struct Case {
    bool followsTerminal;  // the build sizes its window from the terminal
    int columns, rows;
    int width, msgLines;
  } cases[] = {
      {false, 0, 0, 80, 23},      // no terminal to ask
      {false, 80, 25, 80, 22},    // the cursor's row after the window stays free
      {false, 80, 24, 80, 21},
      {false, 132, 60, 80, 23},   // room enough: the build's own size
      {false, 60, 10, 60, 7},
      {false, 2, 2, 3, 1},
      {true, 132, 60, 132, 50},
      {true, 80, 24, 80, 20},
      {true, 300, 3, 255, 1},
  };
  // Following the terminal leaves four rows free, otherwise three: 80x24 gives 20 or 21 lines.
  // Sizes too small stop at 3 columns and 1 line.
  for (const Case& c : cases) {
    FakeConsole console;
    console.terminal = c.columns > 0;
    console.columns = c.columns;
    console.rows = c.rows;
    MessageArea area(console);
    std::string said = area.querySize(c.followsTerminal);
    EXPECT_EQ(area.screenWidth(), c.width) << c.columns << "x" << c.rows;
    EXPECT_EQ(area.msgLines(), c.msgLines) << c.columns << "x" << c.rows;
    EXPECT_EQ(said, c.columns > 0 ? "VideoRes: " + std::to_string(c.columns) + "x" +
                                        std::to_string(c.rows)
                                  : "");
  }
}

TEST(MessageAreaTest, NarrowTerminalCutsTheBanner) {
  FakeConsole console;
  console.terminal = true;
  console.columns = 12;
  console.rows = 24;
  MessageArea area(console);
  // Must precede showBanner, which cuts both rows to the width known by then, here 12.
  area.querySize(false);
  area.showBanner("Norvek/win");
  EXPECT_EQ(console.drawn, (std::vector<std::string>{"1,1,15:[ ] Norvek/w",
                                                      "2,1,7:\xC4\xC4 it's vers"}));
}

}  // namespace
}  // namespace norvek
