#include "support/units.h"

#include "support/numbers.h"

namespace norvek {

namespace {

// One range of byte counts: below `limit`, divided by `divisor` and shown
// with the plain and the fine number of decimals.
struct SizeRange {
  double limit, divisor;
  int decimals, fineDecimals;
  char unit;
};

constexpr SizeRange kSizeRanges[] = {
    {1e6, 1e3, 0, 2, 'k'},
    {1e7, 1e6, 1, 2, 'm'},
    {1e9, 1e6, 0, 2, 'm'},
};

std::string sizeWith(double bytes, bool kbyteOnly, bool fine) {
  if (bytes < 1000) return kbyteOnly ? std::string("0k") : fixedText(bytes, 0) + 'b';
  for (const SizeRange& r : kSizeRanges) {
    if (bytes < r.limit)
      return fixedTextTrimmed(bytes / r.divisor, fine ? r.fineDecimals : r.decimals) + r.unit;
  }
  return fixedTextTrimmed(bytes / 1e9, 1) + 'g';
}

}  // namespace

std::string sizeText(double bytes, bool kbyteOnly) { return sizeWith(bytes, kbyteOnly, false); }

std::string sizeTextFine(double bytes, bool kbyteOnly) {
  return sizeWith(bytes, kbyteOnly, true);
}

std::string durationText(int64_t seconds) {
  if (seconds <= 60) return intText(seconds) + 's';
  if (seconds < 3600) return fixedTextTrimmed(seconds / 60.0, 1) + 'm';
  return fixedTextTrimmed(seconds / 3600.0, 1) + 'h';
}

std::string costText(int64_t hundredths) {
  double amount = hundredths / 100.0;
  for (int decimals = 2; decimals > 0; --decimals) {
    std::string text = fixedText(amount, decimals);
    if (text.size() <= 5) return text;
  }
  return fixedText(amount, 0);
}

}  // namespace norvek
