// Day and date parts: where the day, month, year and time of a log line
// stand, either at a fixed column or relative to an anchor text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/cfg_messages.h"

namespace norvek {

struct DayPart {
  static constexpr size_t kMaxAnchor = 20;
  uint8_t column = 0;  // used when the anchor is empty
  std::string anchor;  // at most kMaxAnchor characters
  int16_t offset = 0;  // added to where the anchor begins
};

struct DatePart {
  uint8_t column = 0;
  uint8_t length = 0;  // characters of the value
  std::string anchor;
  int16_t offset = 0;
};

// x, or STRING="t" with an optional +n / -n.
DayPart parseDayPart(std::string_view arg, CfgMessages& messages);
// x,len, or STRING="t" with an optional +n / -n, then ,len.
DatePart parseDatePart(std::string_view arg, CfgMessages& messages);

// The two-digit day the part points at; 0 when the anchor is missing or the
// two characters are not a number.
int dayValue(std::string_view line, const DayPart& part);
// The two characters of the day; empty when the anchor is missing.
std::string_view dayText(std::string_view line, const DayPart& part);
// The part's characters; empty when the anchor is missing.
std::string_view datePartText(std::string_view line, const DatePart& part);

}  // namespace norvek
