#include "logs/session_record.h"

namespace norvek {

void SessionRecord::start(int32_t speedFix) {
  // assign() keeps the buffers, so a new session allocates nothing.
  aka.assign(kIncomplete);
  systemName.assign(kIncomplete);
  sysopName.assign(kIncomplete);
  rcvd = snt = 0;
  sec = costOwn = costO = 0;
  spd = speedFix / 1000.0;
  notMailer = false;
  mark = SessionMark::None;
  failed = false;
  reason.clear();
  calledAka.clear();
  filesIn = filesOut = 0;
  sessionEnd = SessionStamp{};
}

}  // namespace norvek
