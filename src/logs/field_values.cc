#include "logs/field_values.h"

#include <limits>

#include "support/numbers.h"

namespace norvek {

int64_t logNumber64(std::string_view text) {
  // Eighteen digits at most: sums of such values stay far from the limit.
  constexpr int64_t kLimit = 999'999'999'999'999'999LL;
  // A file size as a log writes it is digits and nothing else: read where
  // it stands, without the scanner's blanks, sign and range steps.
  if (uint64_t plain = 0; readPlainDigits(text, plain)) return static_cast<int64_t>(plain);
  int64_t v = 0;
  return scanDecimal(text, -kLimit - 1, kLimit, v) ? v : 0;
}

int64_t msdSize(const MsdDefinition& msd, std::string_view text) {
  return msd.sizeUnits.empty() ? logFileSize(text) : sizeWithUnit(text, msd.sizeUnits);
}

int64_t logFileSize(std::string_view text) {
  const int64_t size = logNumber64(text);
  return size < 0 ? 0 : size;
}

int32_t parseDuration(std::string_view text) {
  size_t first = text.find(':');
  int64_t sec;
  if (first == std::string_view::npos) {
    sec = valInt(text);
  } else {
    sec = int64_t{valInt(text.substr(0, first))} * 60;
    size_t second = text.find(':', first + 1);
    if (second != std::string_view::npos) {
      sec = sec * 60 + int64_t{valInt(text.substr(first + 1, second - first - 1))} * 60;
    }
    sec += valInt(text.substr(text.rfind(':') + 1));
  }
  return sec < 0 ? 0 : clampTo32(sec);
}

int32_t parseCost(std::string_view text) {
  size_t mark = text.find('.');
  if (mark == std::string_view::npos) mark = text.find(',');
  int64_t cost;
  if (mark == std::string_view::npos) {
    cost = valInt(text);
  } else {
    cost = int64_t{valInt(text.substr(0, mark))} * 100 + valInt(text.substr(mark + 1));
  }
  return cost < 0 ? 0 : clampTo32(cost);
}

}  // namespace norvek
