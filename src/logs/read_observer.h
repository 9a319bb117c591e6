// A watcher of a mailer log as the reader goes through it, line by line:
// the definition checker learns from it what a definition makes of a log
// without a second reader of its own.
#pragma once

#include <cstdint>
#include <string_view>

#include "logs/log_clock.h"
#include "logs/session_record.h"

namespace norvek {

class ReadObserver {
 public:
  virtual ~ReadObserver() = default;
  // A line the reader has dealt with: its number in the file, what the
  // date rule made of it and the date the log stood at after it.
  virtual void lineRead(int64_t number, std::string_view line, DateLine kind,
                        const Date& date) = 0;
  // A session given up because no line ended it; `startLine` is the number
  // of the line that began it.
  virtual void sessionLostEnd(int64_t startLine, const SessionStamp& start) = 0;
};

}  // namespace norvek
