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

// Reads a decimal whole number into `value`. Fails on anything but
// blanks, a sign and at least one digit, and beyond ±(2^63 − 1).
bool parseDecimal(std::string_view text, int64_t& value) {
  size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  if (pos == text.size()) return false;
  uint64_t magnitude = 0;
  constexpr uint64_t kLimit = uint64_t(std::numeric_limits<int64_t>::max());
  for (; pos < text.size(); ++pos) {
    char c = text[pos];
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + uint64_t(c - '0');
    if (magnitude > kLimit) return false;
  }
  value = negative ? -int64_t(magnitude) : int64_t(magnitude);
  return true;
}

template <typename T>
bool tryNumber(std::string_view text, T& value) {
  int64_t v = 0;
  if (parseDecimal(text, v) && v >= int64_t(std::numeric_limits<T>::min()) &&
      v <= int64_t(std::numeric_limits<T>::max())) {
    value = T(v);
    return true;
  }
  value = 0;
  return false;
}

}  // namespace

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

}  // namespace norvek
