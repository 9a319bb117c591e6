#include "platform/charset.h"

#include <gtest/gtest.h>

namespace norvek {
namespace {

TEST(Charset, NamesInCodePage437) {
  const struct {
    TextCharset from;
    std::string text, cp437;
  } cases[] = {
      {TextCharset::Auto, "Station 427", "Station 427"},
      // UTF-8 is told by its sequences; other bytes are code page 437.
      {TextCharset::Auto, "M\xC3\xBCller BBS", "M\x81ller BBS"},
      {TextCharset::Auto, "M\x81ller BBS", "M\x81ller BBS"},
      {TextCharset::Auto, "\xD0\xAE\xD0\xB3 \xC2\xAB" "1\xC2\xBB", "?? \xAE" "1\xAF"},
      // What code page 437 lacks, and what is no character, is "?".
      {TextCharset::Utf8, "\xD0\xA1\xD1\x82 \xC2\xAB\xD0\xAE\xD0\xB3\xC2\xBB", "?? \xAE??\xAF"},
      {TextCharset::Utf8, "M\x81ller", "M?ller"},
      {TextCharset::Utf8, "\xE2\x82\xAC 5", "? 5"},
      {TextCharset::Cp437, "M\x81ller \xC4", "M\x81ller \xC4"},
      {TextCharset::Cp866, "\x8E\xA1 \xC4\xB3 \xF8 \xF0", "?? \xC4\xB3 \xF8 ?"},
      {TextCharset::Latin1, "M\xFCller \xA4 \xAB", "M\x81ller ? \xAE"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toCp437(c.text, c.from), c.cp437) << c.text << " as " << int(c.from);
  }
}

// A UTF-8 report stands in a byte of its own for what the code page lacks.
TEST(Charset, StandIns) {
  std::string asked;
  const StandIn standIn = [&](std::string_view c) {
    asked += std::string(c) + ",";
    return c == "\xD0\xAE" ? '\x01' : '\0';
  };
  EXPECT_EQ(toCp437("\xD0\xAE\xD0\xB3 \xC2\xAB", TextCharset::Utf8, standIn), "\x01? \xAE");
  EXPECT_EQ(asked, "\xD0\xAE,\xD0\xB3,");
  EXPECT_EQ(toCp437("\x9E", TextCharset::Cp866, standIn), "\x01");
}

TEST(Charset, Names) {
  EXPECT_EQ(charsetOfName("UTF-8"), TextCharset::Utf8);
  EXPECT_EQ(charsetOfName("CP437"), TextCharset::Cp437);
  EXPECT_EQ(charsetOfName("CP866"), TextCharset::Cp866);
  EXPECT_EQ(charsetOfName("LATIN1"), TextCharset::Latin1);
  EXPECT_EQ(charsetOfName("KOI8-R"), std::nullopt);
}

}  // namespace
}  // namespace norvek
