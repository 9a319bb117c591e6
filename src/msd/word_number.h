// The small number languages of MSD files: word numbers of the one-line
// format, a word number with a multiplier, and plain integers.
#pragma once

#include <cstdint>
#include <string_view>

#include "support/cfg_messages.h"

namespace norvek {

// A word of a one-line log line that holds a byte count, and what one unit
// of that count is worth.
struct SizedWord {
  uint8_t wordNr = 0;
  int32_t multiplier = 1;
};

// The first word of the argument, 1..255; "Invalid word number" otherwise
// (the value is then 0).
uint8_t parseWordNumber(std::string_view arg, CfgMessages& messages);
// Word number and a positive multiplier.
SizedWord parseSizedWord(std::string_view arg, CfgMessages& messages);
// The first word as a signed 32-bit number; "Invalid integer (position n)"
// names the first character that is not part of it.
int32_t parseInteger(std::string_view arg, CfgMessages& messages);

}  // namespace norvek
