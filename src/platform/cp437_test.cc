#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace norvek {
namespace {

TEST(Cp437Test, LocaleNamesThatMeanUtf8) {
  struct Case {
    const char* name;
    bool utf8;
  } cases[] = {
      {"de_DE.UTF-8", true}, {"C.utf8", true},       {"en_US.utf-8@euro", true},
      {"C.UTF8", true},      {"de_DE@euro", false},  {"de_DE.ISO-8859-15", false},
      {"C", false},          {"POSIX", false},       {"", false},
      {"UTF-8", false},  // a name without a charset part
  };
  for (const Case& c : cases) EXPECT_EQ(localeNameIsUtf8(c.name), c.utf8) << c.name;
  EXPECT_TRUE(charsetNameIsUtf8("UTF-8"));
  EXPECT_FALSE(charsetNameIsUtf8("ANSI_X3.4-1968"));
}

TEST(Cp437Test, Utf8TextBackToCodePage437) {
  struct Case {
    const char* text;
    const char* cp437;  // null: not taken
  } cases[] = {
      {"M\xC3\xA4rz", "M\x84rz"},              // "März" in UTF-8
      {"\xE2\x94\x80\xE2\x94\x80", "\xC4\xC4"},  // box lines
      {"M\x84rz", nullptr},                   // code page 437 already
      {"plain", nullptr},                     // nothing to convert
      {"\xE2\x94\x81", nullptr},              // heavy line: not in the code page
      {"\xC0\xAF", nullptr},                  // overlong "/"
      {"\xED\xA0\x80", nullptr},              // a surrogate
      {"\xE2\x94", nullptr},                  // cut short
  };
  for (const Case& c : cases) {
    std::optional<std::string> got = utf8ToCp437(c.text);
    if (c.cp437) {
      EXPECT_EQ(got, std::optional<std::string>(c.cp437)) << c.text;
    } else {
      EXPECT_FALSE(got) << c.text;
    }
  }
  // Every byte there and back.
  for (int b = 0x80; b <= 0xFF; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(utf8ToCp437(cp437ToUtf8(one)), std::optional<std::string>(one)) << b;
  }
}

}  // namespace
}  // namespace norvek
