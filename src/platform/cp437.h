// Code page 437, the character set of the program's texts, and UTF-8, the
// character set of most terminals and viewers today.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace norvek {

// The text with every byte of 0x80 and above as its UTF-8 character.
std::string cp437ToUtf8(std::string_view text);
// One byte's UTF-8 character appended.
void appendCp437AsUtf8(std::string& out, unsigned char c);
// A text that is well-formed UTF-8 with characters beyond ASCII, all of
// them in code page 437, as code page 437; empty for any other text.
std::optional<std::string> utf8ToCp437(std::string_view text);

// The first UTF-8 character of the text: its code point and its length in
// bytes; empty when the text does not begin with a well-formed character.
struct Utf8Char {
  uint32_t codePoint;
  size_t length;
};
std::optional<Utf8Char> firstUtf8Char(std::string_view text);
// The code page 437 byte of a code point; empty when the code page lacks it.
std::optional<char> cp437Of(uint32_t codePoint);

// A charset name as nl_langinfo(CODESET) gives it: "UTF-8", "utf8".
bool charsetNameIsUtf8(std::string_view name);
// A locale name as LANG holds it: "de_DE.UTF-8", "C.utf8@euro".
bool localeNameIsUtf8(std::string_view name);

}  // namespace norvek
