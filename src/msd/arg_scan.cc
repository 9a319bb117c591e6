#include "msd/arg_scan.h"

#include <limits>

#include "support/numbers.h"
#include "support/text.h"

namespace norvek {

int byteInRange(std::string_view text) {
  uint8_t value = 0;
  return tryByte(text, value) ? value : 0;
}

int16_t offsetValue(std::string_view text) {
  int32_t value = 0;
  if (!tryLong(text, value) || value < std::numeric_limits<int16_t>::min() ||
      value > std::numeric_limits<int16_t>::max()) {
    return 0;
  }
  return static_cast<int16_t>(value);
}

bool readInteger(std::string_view text, int32_t& value, int& errorPos) {
  value = 0;
  size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  if (pos == text.size()) {
    errorPos = static_cast<int>(pos) + 1;
    return false;
  }
  // One more than INT32_MAX is allowed for the negative side.
  const int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + (negative ? 1 : 0);
  int64_t magnitude = 0;
  for (; pos < text.size(); ++pos) {
    char c = text[pos];
    if (c < '0' || c > '9') {
      errorPos = static_cast<int>(pos) + 1;
      return false;
    }
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) {
      errorPos = static_cast<int>(pos) + 1;
      return false;
    }
  }
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  errorPos = 0;
  return true;
}

}  // namespace norvek
