// The two request log layouts read by fixed word positions, those of the
// request servers MxBuck and MaxFreq: the date and time of a line, what
// the line reports, and the file name taken from a requested path.
//
// Words count from 1 and are compared exactly, letter case included.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "logs/log_clock.h"

namespace norvek {

// What one line of a fixed-word request log reports.
struct RequestLine {
  enum class Kind : uint8_t {
    Nothing,
    FileSent,  // `path` and `size`
    Speed,     // `speed` in bits per second
    Connect,   // a request connect begins
  };
  Kind kind = Kind::Nothing;
  std::string_view path;
  int32_t size = 0;
  int32_t speed = 0;
};

// MxBuck: word 2 is DD.MM.YY, word 3 HH:MM:SS.
DateTexts mxBuckDateTexts(std::string_view line);
// MaxFreq: word 2 begins with the day, word 3 is the month's name, word 4
// HH:MM:SS. The lines carry no year: a month lower than the one before is
// the next year's.
DateTexts maxFreqDateTexts(std::string_view line);

RequestLine mxBuckContent(std::string_view line);
RequestLine maxFreqContent(std::string_view line);

// The file name of a requested path: what follows its last "\", ":" or
// "/", in upper case. `cutsTo83`: of the part before the first dot at most
// 8 characters remain, of the dot and what follows at most 4.
std::string requestFileName(std::string_view path, bool cutsTo83);

}  // namespace norvek
