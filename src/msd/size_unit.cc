/*
 * Reads one unit definition from a quoted text and a factor, and turns a size written in a log
 * into bytes with a list of such units. parseSizeUnit reports a bad argument through messages and
 * still returns a unit, holding whatever was accepted before the error. sizeWithUnit works on its
 * arguments alone and answers 0 for text it cannot read.
 */
#include "msd/size_unit.h"

#include <limits>

#include "msd/arg_scan.h"
#include "support/numbers.h"

namespace norvek {

namespace {

constexpr size_t kMaxUnitText = 10;

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

SizeUnit parseSizeUnit(std::string_view arg, CfgMessages& messages) {
  SizeUnit unit;
  const size_t open = arg.find('"');
  // Without an opening quote, close becomes npos as well, so the one test below covers either
  // missing quote.
  const size_t close = open == std::string_view::npos ? open : arg.find('"', open + 1);
  if (close == std::string_view::npos || close == open + 1 || close - open - 1 > kMaxUnitText) {
    messages.cfgError("Invalid string-parameter");
    return unit;
  }
  unit.text.assign(arg.substr(open + 1, close - open - 1));
  std::string_view rest = trimBlanks(arg.substr(close + 1));
  int32_t factor = 0;
  int errorPos = 0;
  if (rest.empty() || rest.front() != ',' || !readInteger(trimBlanks(rest.substr(1)), factor, errorPos) ||
      factor < 1) {
    messages.cfgError("Invalid factor");
    return unit;
  }
  unit.factor = factor;
  return unit;
}

int64_t sizeWithUnit(std::string_view text, const std::vector<SizeUnit>& units) {
  text = trimBlanks(text);
  size_t i = 0;
  while (i < text.size() && isDigit(text[i])) ++i;
  // Eighteen digits always fit in int64_t; nineteen might not.
  if (i == 0 || i > 18) return 0;
  int64_t whole = 0;
  if (!scanDecimal(text.substr(0, i), 0, std::numeric_limits<int64_t>::max(), whole)) return 0;
  // Up to three decimals of a fraction, in thousandths.
  int64_t thousandths = 0;
  bool fraction = false;
  if (i + 1 < text.size() && (text[i] == '.' || text[i] == ',') && isDigit(text[i + 1])) {
    fraction = true;
    ++i;
    int64_t scale = 100;
    while (i < text.size() && isDigit(text[i])) {
      thousandths += (text[i] - '0') * scale;
      // The scale runs 100, 10, 1, 0, so digits after the third are stepped over but add nothing.
      scale /= 10;
      ++i;
    }
  }
  const std::string_view unitText = trimBlanks(text.substr(i));
  if (unitText.empty()) return fraction ? 0 : whole;
  for (const SizeUnit& unit : units) {
    if (unit.text != unitText) continue;
    // For "2,25 kB" with a factor of 1024: 2 * 1024 = 2048, plus (250 * 1024 + 500) / 1000 = 256,
    // gives 2304.
    int64_t bytes = 0;
    if (__builtin_mul_overflow(whole, unit.factor, &bytes)) return std::numeric_limits<int64_t>::max();
    // The fraction's part, rounded to the nearest byte.
    if (__builtin_add_overflow(bytes, (thousandths * unit.factor + 500) / 1000, &bytes)) {
      return std::numeric_limits<int64_t>::max();
    }
    return bytes;
  }
  return 0;
}

}  // namespace norvek
