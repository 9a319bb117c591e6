/*
 * Reads the numbers of MSD arguments through the shared number scanners and turns unusable text
 * into 0; readInteger also reports success and the error position.
 */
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
  // The range is tested before the cast, so 40000 gives 0 and does not wrap to -25536.
  if (!tryLong(text, value) || value < std::numeric_limits<int16_t>::min() ||
      value > std::numeric_limits<int16_t>::max()) {
    return 0;
  }
  return static_cast<int16_t>(value);
}

bool readInteger(std::string_view text, int32_t& value, int& errorPos) {
  int64_t v = 0;
  const bool ok = scanDecimal(text, std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<int32_t>::max(), v, &errorPos);
  value = ok ? static_cast<int32_t>(v) : 0;
  return ok;
}

}  // namespace norvek
