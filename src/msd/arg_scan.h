// Small scanning helpers shared by the parsers of the MSD argument
// languages: the number forms they read (case-blind keywords are in
// support/text.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "support/text.h"

namespace norvek {

// A decimal number that fits 1..255, the range of columns, word numbers,
// positions and occurrences; 0 for anything else (not a number, or too
// large to be held in 8 bits, which must not wrap into a small value).
int byteInRange(std::string_view text);

// A decimal number that fits a signed 16-bit offset; 0 otherwise.
int16_t offsetValue(std::string_view text);

// Reads a signed 32-bit decimal number the way the integer keywords need
// it: on failure `errorPos` is the 1-based position of the first character
// that does not belong to the number (1 for an empty text).
bool readInteger(std::string_view text, int32_t& value, int& errorPos);

}  // namespace norvek
