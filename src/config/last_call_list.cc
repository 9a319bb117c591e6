#include "config/last_call_list.h"

#include <algorithm>
#include <iterator>

#include "support/dates.h"

namespace norvek {

namespace {

uint64_t timeKey(const LastCallEntry& entry) {
  uint64_t second = entry.hour * 3600u + entry.minute * 60u + entry.second;
  return static_cast<uint64_t>(entry.dayNumber) << 32 | second;
}

}  // namespace

void LastCallList::addLastCall(const LastCall& call, bool ascending, int32_t keep) {
  LastCallEntry entry;
  entry.name = std::string(call.name.substr(0, std::min(call.name.size(), kLastCallNameLength)));
  entry.dayNumber = static_cast<uint16_t>(dayNumber(call.date));
  entry.day = static_cast<uint8_t>(call.date.day);
  entry.month = static_cast<uint8_t>(call.date.month);
  entry.year = static_cast<uint16_t>(call.date.year);
  entry.received = call.received;
  entry.sent = call.sent;
  entry.duration = call.seconds;
  entry.cost = call.cost;
  entry.hour = static_cast<uint8_t>(call.time.hour);
  entry.minute = static_cast<uint8_t>(call.time.minute);
  entry.second = static_cast<uint8_t>(call.time.second);
  entry.direction = static_cast<uint8_t>(call.direction);
  entry.speed = call.speed;
  entry.failed = call.failed;
  entry.filesIn = call.filesIn;
  entry.filesOut = call.filesOut;
  const uint64_t when = timeKey(entry);
  if (count_ == 0 || when < earliestKey_) {
    earliest_ = entry;
    earliestKey_ = when;
  }

  // Newest first: before the first entry not later than the new one, which
  // is the latest arrival among the latest times not after it. Oldest
  // first: before the first entry later than the new one.
  Entries::iterator place = entries_.end();
  auto later = byTime_.upper_bound(when);
  if (ascending) {
    if (later != byTime_.end()) place = later->second;
  } else if (later != byTime_.begin()) {
    place = std::prev(later)->second;
  }
  auto inserted = entries_.insert(place, std::move(entry));
  byTime_.emplace_hint(later, when, inserted);
  ++count_;
  if (keep >= 0 && byTime_.size() > static_cast<size_t>(keep)) {
    entries_.erase(byTime_.begin()->second);
    byTime_.erase(byTime_.begin());
  }
}

}  // namespace norvek
