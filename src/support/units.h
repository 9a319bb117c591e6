// Byte counts, durations, money and counts in the short forms of the
// report columns: "512b", "1.3m", "1.5h", "12.34", "105k".
//
// A column holds a text of at most `maxLength` characters, so that one
// blank stays before it. A text that is longer gives up its decimals
// first, then moves to the next unit ("99.9g" -> "100g", "999.6g" -> "1t",
// "124.1h" -> "124h", "10000h" -> "417d"). Only a value beyond the last
// unit keeps a longer text. Without `maxLength` the texts are the plain
// forms, as the value lines show them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace norvek {

inline constexpr size_t kAnyLength = SIZE_MAX;

// Decimal units (1k = 1000 bytes) with at most one decimal: 1499 -> "1k",
// 1 260 000 -> "1.3m", 45 600 000 -> "46m", 1.5e9 -> "1.5g"; in a column
// further "t", "p" and "e". Below 1000 bytes: "<n>b", or "0k" with
// `kbyteOnly` (configuration KBYTEONLY).
std::string sizeText(double bytes, bool kbyteOnly, size_t maxLength = kAnyLength);
// As sizeText but with two decimals for k and m: 1234 -> "1.23k",
// 45 600 000 -> "45.60m", 3e9 -> "3g".
std::string sizeTextFine(double bytes, bool kbyteOnly);
// Up to 60 whole seconds ("60s"), then minutes below an hour ("1.5m"),
// then hours ("27.8h"), with one decimal unless it is ".0"; in a column
// further days ("417d"). 64-bit: the sums of a year of sessions are shown
// too.
std::string durationText(int64_t seconds, size_t maxLength = kAnyLength);
// Hundredths of the currency with two decimals, one, or none as the
// length allows: 1234 -> "12.34", 12346 -> "123.5", 123456 -> "1235",
// -150 -> "-1.50" (at most five characters); beyond, thousands "k" and
// millions "m": 4e9 -> "40.0m". Decimals are kept even when they are 0.
std::string costText(int64_t hundredths, size_t maxLength = 5);
// A count or a whole amount as numText shows it (one decimal at most),
// then in thousands "k", millions "m" and so on: 20110 -> "20k" (four
// characters).
std::string countText(double value, size_t maxLength);

}  // namespace norvek
