// Signs: the texts that tell what kind of line a log line is. A keyword of
// an MSD file collects a list of signs; its _NOT twin collects the signs
// that veto it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/cfg_messages.h"

namespace norvek {

struct Sign {
  static constexpr size_t kMaxText = 40;
  uint8_t column = 0;  // 0: anywhere in the line; else the text's first column
  std::string text;    // at most kMaxText characters
};

// In the order the MSD file gives them; an empty list matches no line.
using SignList = std::vector<Sign>;

// True when any sign of the list stands in the line.
bool signListMatch(std::string_view line, const SignList& list);

// A sign keyword K together with K_NOT.
struct SignRule {
  SignList signs;
  SignList notSigns;
  // "The line is K": it has one of K's signs and none of K_NOT's.
  bool matches(std::string_view line) const {
    return signListMatch(line, signs) && !signListMatch(line, notSigns);
  }
};

// x,"text". Reports "Invalid x-parameter" / "Invalid string-parameter";
// the sign then holds what could be read.
Sign parseSign(std::string_view arg, CfgMessages& messages);

}  // namespace norvek
