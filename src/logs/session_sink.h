// Where the mailer log reader hands each session it credited, for a
// writer that lists sessions one by one (the sessions export).
#pragma once

#include "logs/session_record.h"
#include "support/date.h"

namespace norvek {

class SessionSink {
 public:
  virtual ~SessionSink() = default;
  // A session credited to at least one statistic, dated `date` `time`.
  virtual void sessionCredited(const SessionRecord& session, const Date& date,
                               const TimeOfDay& time) = 0;
};

}  // namespace norvek
