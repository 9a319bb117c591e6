// Byte counts, durations and money in the short forms of the report
// columns: "512b", "1.3m", "1.5h", "12.34".
#pragma once

#include <cstdint>
#include <string>

namespace norvek {

// Decimal units (1k = 1000 bytes) with at most one decimal: 1499 -> "1k",
// 1 260 000 -> "1.3m", 45 600 000 -> "46m", 1.5e9 -> "1.5g". Below 1000
// bytes: "<n>b", or "0k" with `kbyteOnly` (configuration KBYTEONLY).
std::string sizeText(double bytes, bool kbyteOnly);
// As sizeText but with two decimals for k and m: 1234 -> "1.23k",
// 45 600 000 -> "45.60m", 3e9 -> "3g".
std::string sizeTextFine(double bytes, bool kbyteOnly);
// Up to 60 whole seconds ("60s"), then minutes below an hour ("1.5m"),
// then hours ("27.8h"), with one decimal unless it is ".0". 64-bit: the
// sums of a year of sessions are shown too.
std::string durationText(int64_t seconds);
// Hundredths of the currency as at most five characters where it can:
// 1234 -> "12.34", 12346 -> "123.5", 123456 -> "1235", -150 -> "-1.50".
std::string costText(int64_t hundredths);

}  // namespace norvek
