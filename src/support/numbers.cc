#include "support/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace norvek {

namespace {

// A generous width for one formatted real: doubles up to 1e308 with a
// sign and decimals, plus any padding the caller asked for (held to 255).
constexpr int kMaxWidth = 255;

template <typename T>
bool tryNumber(std::string_view text, T& value) {
  // Days, times and session numbers: a few digits and nothing else, read
  // here without the scanner's blanks, sign and range steps. Nine digits
  // fit 32 unsigned bits; every type read this way holds 0, so only its
  // upper end needs a look.
  uint64_t quick = 0;
  if (text.size() <= 9 && readPlainDigits(text, quick) &&
      quick <= uint64_t(std::numeric_limits<T>::max())) {
    value = T(quick);
    return true;
  }
  int64_t v = 0;
  if (scanDecimal(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v)) {
    value = T(v);
    return true;
  }
  value = 0;
  return false;
}

}  // namespace

bool scanDecimal(std::string_view text, int64_t lo, int64_t hi, int64_t& value,
                 int* errorPos) {
  auto fail = [&](size_t pos) {
    if (errorPos) *errorPos = static_cast<int>(pos) + 1;
    return false;
  };
  size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  if (pos == text.size()) return fail(pos);
  // The largest magnitude the sign allows, as an unsigned number so that
  // the negative end of int64_t needs no special case.
  const uint64_t limit = negative ? (lo < 0 ? uint64_t(-(lo + 1)) + 1 : 0)
                                  : (hi > 0 ? uint64_t(hi) : 0);
  uint64_t magnitude = 0;
  // Most numbers of a log are a few digits. With at most 18 of them the
  // value cannot wrap, and as it only grows digit by digit, one look at the
  // end tells whether some step passed the limit. A stray character, a
  // value past the limit or a longer text takes the checked loop below,
  // which finds the position that spoils the number.
  if (uint64_t quick = 0; readPlainDigits(text.substr(pos), quick) && quick <= limit) {
    magnitude = quick;
    pos = text.size();
  }
  for (; pos < text.size(); ++pos) {
    const unsigned digit = static_cast<unsigned char>(text[pos]) - unsigned('0');
    if (digit > 9) return fail(pos);
    // Checked before it is computed: the step itself must never wrap.
    if (digit > limit || magnitude > (limit - digit) / 10) return fail(pos);
    magnitude = magnitude * 10 + digit;
  }
  value = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
  if (value < lo || value > hi) return fail(pos - 1);
  if (errorPos) *errorPos = 0;
  return true;
}

std::string intText(int64_t value) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

std::string twoDigits(int value) {
  std::string text = intText(value);
  if (text.size() == 1) text.insert(text.begin(), '0');
  return text;
}

int32_t valInt(std::string_view text) {
  int32_t value = 0;
  tryLong(text, value);
  return value;
}

bool tryWord(std::string_view text, uint16_t& value) { return tryNumber(text, value); }
bool tryLong(std::string_view text, int32_t& value) { return tryNumber(text, value); }
bool tryByte(std::string_view text, uint8_t& value) { return tryNumber(text, value); }

std::string fixedText(double value, int decimals, int width) {
  char buf[kMaxWidth + 330];
  int n = std::snprintf(buf, sizeof buf, "%*.*f", std::clamp(width, 0, kMaxWidth),
                        std::clamp(decimals, 0, 20), value);
  if (n < 0) return {};
  return std::string(buf, size_t(std::min(n, int(sizeof buf) - 1)));
}

std::string fixedTextTrimmed(double value, int decimals) {
  std::string text = fixedText(value, decimals);
  size_t dot = text.find('.');
  if (dot != std::string::npos &&
      text.find_first_not_of('0', dot + 1) == std::string::npos) {
    return fixedText(value, 0);
  }
  return text;
}

std::string realText2(double value) { return fixedText(value, 2); }

std::string numText(double value, int width) {
  bool whole = std::isfinite(value) && std::floor(value) == value;
  std::string text = fixedText(value, whole ? 0 : 1, width);
  bool oneDecimal = text.size() >= 2 && text[text.size() - 2] == '.';
  if (oneDecimal && (text.back() == '0' || int(text.size()) > width)) {
    text = fixedText(value, 0, width);
  }
  return text;
}

std::string numTextLeft(double value, int width) {
  std::string text = numText(value, width);
  size_t blanks = text.find_first_not_of(' ');
  if (blanks == std::string::npos || blanks == 0) return text;
  text.erase(0, blanks);
  text.append(blanks, ' ');
  return text;
}

int64_t mulClamped(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) {
    return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min()
                              : std::numeric_limits<int64_t>::max();
  }
  return r;
}

int32_t clampTo32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace norvek
