// Whole and real numbers to text and back, in the program's fixed forms.
//
// Reading is lenient the way the configuration and logs need it: a text
// that is not a decimal number, or whose value does not fit the target
// type, is a failure (0, or false for the try forms), never an overflow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <limits>
#include <type_traits>

namespace norvek {

// Decimal digits, "-" in front when negative.
std::string intText(int64_t value);
// "7" -> "07"; texts of two or more characters stay as they are.
std::string twoDigits(int value);

// The one decimal scanner of the program: optional leading blanks, an
// optional sign, digits and nothing else, with a value within lo..hi.
// Never wraps: a number too long for any type is a failure like a letter.
// On failure `*errorPos` (when given) is the 1-based position of the first
// character that spoils the number (the end + 1 for a text without digits).
bool scanDecimal(std::string_view text, int64_t lo, int64_t hi, int64_t& value,
                 int* errorPos = nullptr);

// The quick path of the number readers: 1 to 18 decimal digits and nothing
// else (no blank, no sign), which cannot wrap 64 bits. False, and `value`
// untouched, for any other text; the callers then take the scanner, which
// gives the same value for every text this accepts.
inline bool readPlainDigits(std::string_view text, uint64_t& value) {
  if (text.empty() || text.size() > 18) return false;
  uint64_t v = 0;
  for (const char c : text) {
    const unsigned digit = static_cast<unsigned char>(c) - unsigned('0');
    if (digit > 9) return false;
    v = v * 10 + digit;
  }
  value = v;
  return true;
}

// A decimal text: optional leading blanks, an optional sign, digits and
// nothing else. 0 when it is not one or does not fit 32 bits.
int32_t valInt(std::string_view text);
bool tryWord(std::string_view text, uint16_t& value);
bool tryLong(std::string_view text, int32_t& value);
bool tryByte(std::string_view text, uint8_t& value);

// a + b, held at the limits of the type instead of overflowing: sums and
// counts taken from hostile logs must not wrap.
template <typename T>
T addClamped(T a, std::type_identity_t<T> b) {
  T r;
  if (__builtin_add_overflow(a, b, &r)) {
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
  }
  return r;
}
// a * b, held at the limits likewise.
int64_t mulClamped(int64_t a, int64_t b);
// The nearest 32-bit value.
int32_t clampTo32(int64_t v);

// Exactly two decimals, no padding: 1.5 -> "1.50".
std::string realText2(double value);
// Right-aligned in `width` with one decimal at most: 12 -> "  12",
// 2.26 -> " 2.3", 2.96 -> "   3", 1234.6 -> "1235" (w = 4). Not cut.
std::string numText(double value, int width);
// numText with its leading blanks moved behind: 12 -> "12  ".
std::string numTextLeft(double value, int width);

// `value` with `decimals` decimals (rounded), right-aligned in `width`.
// Shared by the unit formatters.
std::string fixedText(double value, int decimals, int width = 0);
// fixedText, or without decimals when all of them come out as zeros.
std::string fixedTextTrimmed(double value, int decimals);

}  // namespace norvek
