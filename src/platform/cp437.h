// Code page 437, the character set of the program's texts.
#pragma once

#include <string>
#include <string_view>

namespace norvek {

// The text with every byte of 0x80 and above as its UTF-8 character.
std::string cp437ToUtf8(std::string_view text);

}  // namespace norvek
