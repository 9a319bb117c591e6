// The text shown for -?, /?, -h, -HELP, --HELP and -HILFE.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace norvek {

// The help lines in code page 437 bytes; the first, which names the
// executable as it is typed (`program`), is shown in white.
std::vector<std::string> helpText(std::string_view program, int maxStatistics);

}  // namespace norvek
