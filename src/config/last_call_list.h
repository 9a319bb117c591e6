// A statistic's list of the last calls: one entry per session in date and
// time order, newest first (or oldest first with ASCENDINGLASTCALLSTATS).
// For "the last N" it keeps only the N latest sessions (of equal times the
// latest arrivals), which is all the report shows.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>

#include "support/date.h"

namespace norvek {

inline constexpr size_t kLastCallNameLength = 28;

struct LastCallEntry {
  std::string name;  // at most 28 characters
  uint16_t dayNumber = 0;
  uint8_t day = 0, month = 0;
  uint16_t year = 0;
  long double received = 0, sent = 0;
  int32_t duration = 0;  // seconds
  int32_t cost = 0;      // hundredths
  uint8_t hour = 0, minute = 0, second = 0;
  uint8_t direction = 2;  // 0 incoming, 1 outgoing, 2 unknown
  bool failed = false;
  int32_t filesIn = 0, filesOut = 0;
  long double speed = 0;
};

// One session as the list is given it.
struct LastCall {
  std::string_view name;  // cut to kLastCallNameLength
  long double received = 0, sent = 0;
  int32_t seconds = 0;  // duration
  int32_t cost = 0;     // hundredths
  Date date;
  TimeOfDay time;
  long double speed = 0;
  int direction = 2;  // as LastCallEntry::direction
  bool failed = false;
  int32_t filesIn = 0, filesOut = 0;
};

class LastCallList {
 public:
  using Entries = std::list<LastCallEntry>;

  static constexpr int32_t kKeepAll = -1;

  // Files one session in its place. `ascending` is ASCENDINGLASTCALLSTATS
  // and `keep` the number of sessions kept (kKeepAll or N), the same for
  // every call.
  void addLastCall(const LastCall& call, bool ascending, int32_t keep = kKeepAll);

  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  // The number of sessions filed, kept or not.
  int32_t count() const { return count_; }
  // The earliest session filed, kept or not (of equal times the first to
  // arrive); nullptr before the first.
  const LastCallEntry* earliestFiled() const { return count_ == 0 ? nullptr : &earliest_; }
  Entries::const_iterator begin() const { return entries_.begin(); }
  Entries::const_iterator end() const { return entries_.end(); }

 private:
  Entries entries_;
  // The entries by date and time (equal times in order of arrival), so that
  // a session of a log read after a later one finds its place without a
  // walk through the list.
  std::multimap<uint64_t, Entries::iterator> byTime_;
  int32_t count_ = 0;
  LastCallEntry earliest_;
  uint64_t earliestKey_ = 0;
};

}  // namespace norvek
