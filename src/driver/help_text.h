// The text shown for -?, /?, -HELP and -HILFE.
#pragma once

#include <string>
#include <vector>

namespace norvek {

// The help lines in code page 437 bytes; the first is shown in white.
std::vector<std::string> helpText(int maxStatistics);

}  // namespace norvek
