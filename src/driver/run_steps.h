// Pieces of the run sequence that stand on their own.
#pragma once

#include <cstdint>
#include <string>

#include "support/run_settings.h"

namespace norvek {

// The seven days ending with the wanted date.
void fillWeekTable(RunSettings& settings);

// "01:02:05" from 3725 seconds, "00:59" from 59.
std::string runTimeText(int64_t seconds);

}  // namespace norvek
