// Names in a log's own character set, turned into code page 437, the
// character set the reports are built in.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace norvek {

// The character set a log writes its names in (CHARSET= of a log).
enum class TextCharset : uint8_t {
  // Valid UTF-8 with characters beyond ASCII is UTF-8, anything else code
  // page 437: logs written before UTF-8 stay as they always were read.
  Auto,
  Utf8,
  Cp437,
  Cp866,
  Latin1,
};

// "UTF-8", "CP437", "CP866", "LATIN1" (upper case) to the charset.
std::optional<TextCharset> charsetOfName(std::string_view upperName);

// Gives the one byte that stands for a character code page 437 lacks
// (its UTF-8 bytes), or 0 when there is none.
using StandIn = std::function<char(std::string_view utf8Char)>;

// The text in code page 437, one byte a character, so that a name takes
// one column per character in either character set of the reports. A
// character the code page lacks is what `standIn` gives, else "?"; a byte
// that is no character of `from` is "?".
std::string toCp437(std::string_view text, TextCharset from, const StandIn& standIn = {});

}  // namespace norvek
