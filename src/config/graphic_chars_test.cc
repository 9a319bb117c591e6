/*
 * Checks the graphic table from its defaults through configured lines to values read again for
 * UTF-8 reports. Lines go in through setGraphicChar, with a recorder catching the errors, and the
 * results are read back as text, repeated runs or slot characters. Which slot byte a character
 * gets depends on the order of first use, so the slot cases start from fresh tables.
 */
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
  // One-byte entries keep the first byte of a longer value, keywords match in lower case too, and
  // a keyword alone empties its entry. The signs stop at five bytes, with the blank inside the
  // value kept.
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
  // Only the first byte of a sign is repeated, not the whole sign.
  EXPECT_EQ(chars.repeated(GraphicChar::LASTCALLINSIGN, 2), "\xC4\xC4");
  EXPECT_EQ(chars.repeated(GraphicChar::COLON, 0), "");

  chars.setDefaultGraphicChars();
  EXPECT_EQ(chars.text(GraphicChar::HORIZLINE), "\xC4");
}

TEST(GraphicCharsTest, CountModeAndUnknownKeyword) {
  RecordedMessages messages;
  GraphicChars chars;
  // Words after COUNTMODE are ignored, but the keyword itself must match whole: COUNTMODEX is an
  // error. Errors show the keyword in capitals, so foo comes back as FOO.
  chars.setGraphicChar("countmode whatever", messages);
  EXPECT_TRUE(chars.countMode);
  chars.setGraphicChar("foo x", messages);
  chars.setGraphicChar("COUNTMODEX", messages);
  EXPECT_EQ(messages.errors, (std::vector<std::string>{"Unknown keyword 'FOO'",
                                                      "Unknown keyword 'COUNTMODEX'"}));
  chars.setDefaultGraphicChars();
  EXPECT_FALSE(chars.countMode);
}

TEST(GraphicCharsTest, Utf8ValuesForUtf8Reports) {
  struct Case {
    const char* line;
    GraphicChar entry;
    std::string text;  // as the reports hold it
    std::string slot;  // the character behind its first byte, if a slot
  };
  // The arrow line has seven characters and the sign takes five: three arrows, a blank and the i.
  // All three arrows share the slot byte 01, the first one a new table gives.
  const Case cases[] = {
      // Characters of code page 437 become their bytes.
      {"HORIZLINE \u2500", GraphicChar::HORIZLINE, "\xC4", ""},
      {"FULLBLOCK \u2588\u2588", GraphicChar::FULLBLOCK, "\xDB", ""},
      {"LASTCALLINSIGN \u2192\u2192\u2192 in!", GraphicChar::LASTCALLINSIGN, "\x01\x01\x01 i",
       "\u2192"},
      // Others get a slot byte.
      {"HORIZLINE \u2501", GraphicChar::HORIZLINE, "\x01", "\u2501"},
      // No UTF-8 at all: the first byte, as with code page 437 reports.
      {"VERTLINE \xB3\xB3", GraphicChar::VERTLINE, "\xB3", ""},
  };
  for (const Case& c : cases) {
    RecordedMessages messages;
    GraphicChars chars;
    chars.setGraphicChar(c.line, messages);
    EXPECT_TRUE(chars.takeUtf8Values()) << c.line;
    EXPECT_EQ(chars.text(c.entry), c.text) << c.line;
    // Bytes from 0x20 up are no slots, so the cases that end in a code page 437 byte expect an
    // empty slot text.
    EXPECT_EQ(chars.slotText(static_cast<unsigned char>(c.text[0])), c.slot) << c.line;
  }
}

TEST(GraphicCharsTest, SlotsAreSharedAndCanRunOut) {
  RecordedMessages messages;
  GraphicChars chars;
  chars.setGraphicChar("HORIZLINE \u2501", messages);
  chars.setGraphicChar("CROSSMIDDLE \u2501", messages);
  // Default entries are code page 437 already and stay.
  EXPECT_TRUE(chars.takeUtf8Values());
  EXPECT_EQ(chars.text(GraphicChar::CROSSMIDDLE), chars.text(GraphicChar::HORIZLINE));
  EXPECT_EQ(chars.text(GraphicChar::VERTLINE), "\xB3");

  // 17 one-character entries and three signs of five: 32 characters, with
  // 27 slot bytes to give.
  GraphicChars many;
  // The first 17 entries and the next two signs use up all 27 slots, 17 + 5 + 5, so every
  // character of the last sign becomes a question mark. The last slot, 1F, goes to the 27th
  // character, U+261A.
  const char* keywords[] = {"FULLBLOCK", "HALFBLOCK", "COLON", "AVERAGE", "VERTLINE", "HORIZLINE",
                            "EDGETOPLEFT", "EDGETOPRIGHT", "EDGEBOTTOMLEFT", "EDGEBOTTOMRIGHT",
                            "CROSSLEFT", "CROSSRIGHT", "CROSSMIDDLE", "CROSSTOP", "CROSSBOTTOM",
                            "TOPFULLBLOCK", "TOPHALFBLOCK", "LASTCALLINSIGN", "LASTCALLOUTSIGN",
                            "LASTCALLUNKNOWNSIGN"};
  char32_t next = 0x2600;  // miscellaneous symbols, none in code page 437
  for (const char* keyword : keywords) {
    std::string line = std::string(keyword) + " ";
    for (int i = 0; i < (std::string(keyword).starts_with("LASTCALL") ? 5 : 1); ++i, ++next) {
      // Writes the character as three UTF-8 bytes, the form for U+0800 to U+FFFF: U+2600 becomes
      // E2 98 80.
      line += static_cast<char>(0xE0 | (next >> 12));
      line += static_cast<char>(0x80 | ((next >> 6) & 0x3F));
      line += static_cast<char>(0x80 | (next & 0x3F));
    }
    many.setGraphicChar(line, messages);
  }
  EXPECT_FALSE(many.takeUtf8Values());
  EXPECT_EQ(many.text(GraphicChar::LASTCALLUNKNOWNSIGN), "?????");
  EXPECT_EQ(many.slotText(0x1F), "\u261A");
  // Names share the slots: a character there keeps its byte, and a new
  // one finds none left.
  EXPECT_EQ(many.slotFor("\u2600"), '\x01');
  EXPECT_EQ(many.slotFor("\u0416"), '\0');
}

TEST(GraphicCharsTest, NameCharactersTakeSlotsOnce) {
  GraphicChars chars;
  EXPECT_EQ(chars.slotFor("\u0416"), '\x01');
  EXPECT_EQ(chars.slotFor("\u042E"), '\x02');
  EXPECT_EQ(chars.slotFor("\u0416"), '\x01');
  EXPECT_EQ(chars.slotText(0x02), "\u042E");
  // The reset empties the slots as well, so the character that had 02 now gets 01, the first byte
  // again.
  chars.setDefaultGraphicChars();
  EXPECT_EQ(chars.slotText(0x02), "");
  EXPECT_EQ(chars.slotFor("\u042E"), '\x01');
}

}  // namespace
}  // namespace norvek
