// Field specs: where a value begins and ends in a log line, and the
// extraction that cuts it out. Extraction runs for many lines of every log,
// so it works on views and allocates nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/cfg_messages.h"

namespace norvek {

// One half of a field spec. After a good parse exactly one mode is set:
// text, absolute position, word number or (end half only) end of line.
struct FieldHalf {
  static constexpr size_t kMaxText = 40;
  int16_t offset = 0;      // added to the position found, on 8 bits
  std::string text;        // text mode when not empty
  uint8_t absPos = 0;      // position mode when not 0
  uint8_t wordNr = 0;      // word mode when not 0
  uint8_t occurrence = 1;  // text mode: which occurrence counts
  // Text mode: where in the text its rarest byte stands (rarestByte), the
  // byte the line is searched for. Worked out once when the text is read,
  // not for every line; 0 (the first byte) finds the same, only slower.
  uint8_t anchor = 0;
  bool toEndOfLine = false;
};

struct FieldSpec {
  FieldHalf start;
  FieldHalf end;
};

// start,end as in WORDNR=3,WORDNR=4-2 or STRING="("+1,STRING=")".
// Every fault is reported; the field spec then holds what could be read.
FieldSpec parseFieldSpec(std::string_view arg, CfgMessages& messages);

// The value the field spec cuts out of the line, as a view into the line; empty
// when the field spec finds no start or no end.
std::string_view extractField(std::string_view line, const FieldSpec& spec);

}  // namespace norvek
