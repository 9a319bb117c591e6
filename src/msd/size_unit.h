// Sizes that a log writes with a unit ("12K", "3M", "123 kB", "9876 Bytes").
// A definition lists the units its mailer writes and what each stands for;
// a definition that lists none reads sizes as plain numbers of bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/cfg_messages.h"

namespace norvek {

struct SizeUnit {
  std::string text;    // as the log writes it, case and all
  int64_t factor = 1;  // bytes it stands for
};

// `"text",factor`: a unit of up to 10 characters and a factor of 1 or more.
SizeUnit parseSizeUnit(std::string_view arg, CfgMessages& messages);

// The bytes of a size followed by one of `units` (blanks between allowed),
// or by none (bytes). A number may carry a fraction ("1.5M") where it has a
// unit. 0 for a text that is not such a size, an unknown unit included: a
// guessed factor would put the wrong figure in a report.
int64_t sizeWithUnit(std::string_view text, const std::vector<SizeUnit>& units);

}  // namespace norvek
