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

void LastCallList::addLastCall(std::string_view name, long double received, long double sent,
                               int32_t duration, int32_t cost, int day, int month, int year,
                               int hour, int minute, int second, long double speed,
                               int direction, bool ascending) {
  LastCallEntry entry;
  entry.name = std::string(name.substr(0, std::min(name.size(), kLastCallNameLength)));
  entry.dayNumber = static_cast<uint16_t>(dayNumber(day, month, year));
  entry.day = static_cast<uint8_t>(day);
  entry.month = static_cast<uint8_t>(month);
  entry.year = static_cast<uint16_t>(year);
  entry.received = received;
  entry.sent = sent;
  entry.duration = duration;
  entry.cost = cost;
  entry.hour = static_cast<uint8_t>(hour);
  entry.minute = static_cast<uint8_t>(minute);
  entry.second = static_cast<uint8_t>(second);
  entry.direction = static_cast<uint8_t>(direction);
  entry.speed = speed;
  const uint64_t when = timeKey(entry);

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
}

}  // namespace norvek
