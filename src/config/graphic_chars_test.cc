#include "config/graphic_chars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "test_util.h"

namespace norvek {
namespace {

using RecordedMessages = test::RecordingMessages;

TEST(GraphicCharsTest, DefaultsAreCodePage437) {
  GraphicChars chars;
  EXPECT_EQ(chars.repeated(GraphicChar::HORIZLINE, 3), "\xC4\xC4\xC4");
  EXPECT_EQ(chars.text(GraphicChar::HALFBLOCK), "\xDC");
  EXPECT_EQ(chars.text(GraphicChar::TOPHALFBLOCK), "\xDD");
  EXPECT_EQ(chars.text(GraphicChar::LASTCALLINSIGN), "\xC4>> ");
  EXPECT_EQ(chars.text(GraphicChar::LASTCALLOUTSIGN), "<<\xC4 ");
  EXPECT_EQ(chars.text(GraphicChar::LASTCALLUNKNOWNSIGN), "<?> ");
  EXPECT_FALSE(chars.countMode);
}

TEST(GraphicCharsTest, OutputDefLinesReplaceEntries) {
  struct Case {
    const char* line;
    GraphicChar entry;
    std::string expected;
  };
  const Case cases[] = {
      {"HORIZLINE -", GraphicChar::HORIZLINE, "-"},
      {"FULLBLOCK #=", GraphicChar::FULLBLOCK, "#"},
      {"fullblock    *", GraphicChar::FULLBLOCK, "*"},
      {"LASTCALLINSIGN in -> ", GraphicChar::LASTCALLINSIGN, "in ->"},
      {"LASTCALLOUTSIGN <", GraphicChar::LASTCALLOUTSIGN, "<"},
      {"VERTLINE", GraphicChar::VERTLINE, ""},
      {"EDGETOPLEFT \xC9", GraphicChar::EDGETOPLEFT, "\xC9"},
  };
  for (const Case& c : cases) {
    RecordedMessages messages;
    GraphicChars chars;
    chars.setGraphicChar(c.line, messages);
    EXPECT_EQ(chars.text(c.entry), c.expected) << c.line;
    EXPECT_TRUE(messages.errors.empty()) << c.line;
  }
}

TEST(GraphicCharsTest, RepeatsFirstCharacterOrNothing) {
  RecordedMessages messages;
  GraphicChars chars;
  chars.setGraphicChar("HORIZLINE -", messages);
  chars.setGraphicChar("VERTLINE", messages);
  EXPECT_EQ(chars.repeated(GraphicChar::HORIZLINE, 79), std::string(79, '-'));
  EXPECT_EQ(chars.repeated(GraphicChar::VERTLINE, 5), "");
  EXPECT_EQ(chars.repeated(GraphicChar::LASTCALLINSIGN, 2), "\xC4\xC4");
  EXPECT_EQ(chars.repeated(GraphicChar::COLON, 0), "");

  chars.setDefaultGraphicChars();
  EXPECT_EQ(chars.text(GraphicChar::HORIZLINE), "\xC4");
}

TEST(GraphicCharsTest, CountModeAndUnknownKeyword) {
  RecordedMessages messages;
  GraphicChars chars;
  chars.setGraphicChar("countmode whatever", messages);
  EXPECT_TRUE(chars.countMode);
  chars.setGraphicChar("foo x", messages);
  chars.setGraphicChar("COUNTMODEX", messages);
  EXPECT_EQ(messages.errors, (std::vector<std::string>{"Unknown keyword 'FOO'",
                                                      "Unknown keyword 'COUNTMODEX'"}));
  chars.setDefaultGraphicChars();
  EXPECT_FALSE(chars.countMode);
}

}  // namespace
}  // namespace norvek
