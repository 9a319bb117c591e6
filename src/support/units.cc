#include "support/units.h"

#include <cmath>
#include <span>

#include "support/numbers.h"

namespace norvek {

namespace {

struct Unit {
  double size;  // in the value's own unit
  const char* letter;
};

constexpr Unit kByteUnits[] = {{1, "b"},     {1e3, "k"},  {1e6, "m"}, {1e9, "g"},
                               {1e12, "t"},  {1e15, "p"}, {1e18, "e"}};
constexpr Unit kTimeUnits[] = {{1, "s"}, {60, "m"}, {3600, "h"}, {86400, "d"}};
constexpr Unit kCountUnits[] = {{1, ""},     {1e3, "k"},  {1e6, "m"}, {1e9, "g"},
                                {1e12, "t"}, {1e15, "p"}, {1e18, "e"}};

// `value` in units[unit] with `decimals` decimals (without them when all
// are zeros and `trim` is set). A text longer than `maxLength` gives up
// one decimal, and without any left moves to the next unit with one.
std::string shortened(double value, std::span<const Unit> units, size_t unit, int decimals,
                      bool trim, size_t maxLength) {
  for (;;) {
    const double scaled = value / units[unit].size;
    std::string text =
        (trim ? fixedTextTrimmed(scaled, decimals) : fixedText(scaled, decimals)) +
        units[unit].letter;
    if (text.size() <= maxLength) return text;
    if (decimals > 0) {
      --decimals;
    } else if (unit + 1 < units.size()) {
      ++unit;
      decimals = 1;
    } else {
      return text;
    }
  }
}

// Where the plain forms start: the unit and its decimals by the range of
// the byte count.
struct SizeRange {
  double limit;
  size_t unit;
  int decimals, fineDecimals;
};

constexpr SizeRange kSizeRanges[] = {
    {1e6, 1, 0, 2},  // k
    {1e7, 2, 1, 2},  // m
    {1e9, 2, 0, 2},  // m
};

std::string sizeWith(double bytes, bool kbyteOnly, bool fine, size_t maxLength) {
  if (bytes < 1000) {
    if (kbyteOnly) return "0k";
    return shortened(bytes, kByteUnits, 0, 0, true, maxLength);
  }
  for (const SizeRange& r : kSizeRanges) {
    if (bytes < r.limit) {
      return shortened(bytes, kByteUnits, r.unit, fine ? r.fineDecimals : r.decimals, true,
                       maxLength);
    }
  }
  return shortened(bytes, kByteUnits, 3, 1, true, maxLength);
}

}  // namespace

std::string sizeText(double bytes, bool kbyteOnly, size_t maxLength) {
  return sizeWith(bytes, kbyteOnly, false, maxLength);
}

std::string sizeTextFine(double bytes, bool kbyteOnly) {
  return sizeWith(bytes, kbyteOnly, true, kAnyLength);
}

std::string durationText(int64_t seconds, size_t maxLength) {
  const double s = static_cast<double>(seconds);
  if (seconds <= 60) return shortened(s, kTimeUnits, 0, 0, true, maxLength);
  return shortened(s, kTimeUnits, seconds < 3600 ? 1 : 2, 1, true, maxLength);
}

std::string costText(int64_t hundredths, size_t maxLength) {
  return shortened(static_cast<double>(hundredths) / 100, kCountUnits, 0, 2, false, maxLength);
}

std::string countText(double value, size_t maxLength) {
  const bool whole = std::isfinite(value) && std::floor(value) == value;
  return shortened(value, kCountUnits, 0, whole ? 0 : 1, true, maxLength);
}

}  // namespace norvek
