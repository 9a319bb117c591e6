// Values cut out of log lines: numbers, durations and costs as the mailer
// logs write them. A text that is not a number reads as 0.
#pragma once

#include <cstdint>
#include <string_view>

#include "msd/msd_definition.h"
#include "support/numbers.h"

namespace norvek {

// valInt (support/numbers.h) for counts that may pass 2^31: the file sizes
// of big transfers. 0 when the text is not a decimal number.
int64_t logNumber64(std::string_view text);
// A file size: logNumber64, never below 0. A mailer that writes a size past
// its own type's end shows it negative ("-250b"); adding it would take
// bytes away from the session.
int64_t logFileSize(std::string_view text);

// A file size field as the definition reads it: with its SIZE_UNIT units
// when it lists any, else a plain number of bytes.
int64_t msdSize(const MsdDefinition& msd, std::string_view text);

// Seconds of "h:m:s", "m:s" or a plain number of seconds; never below 0.
int32_t parseDuration(std::string_view text);
// Hundredths of "12.50", "12,5" or a plain number of hundredths; never
// below 0.
int32_t parseCost(std::string_view text);


}  // namespace norvek
