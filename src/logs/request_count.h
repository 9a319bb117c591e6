// Crediting one requested file to a frequest statistic.
#pragma once

#include <cstdint>
#include <string_view>

#include "config/request_data.h"
#include "support/date.h"

namespace norvek {

// The file goes into the statistic's totals, its count per name and, when
// it is among the 50 newest, the last requests. `date` and `time` are
// those of the log line that named it; the name is stored cut after 12
// characters.
void countRequest(RequestData& data, std::string_view name, int64_t size, const Date& date,
                  const TimeOfDay& time);

}  // namespace norvek
