#include "config/last_call_list.h"

#include <algorithm>
#include <iterator>

#include "support/dates.h"

namespace norvek {

namespace {

struct CallTime {
  int dayNumber;
  int secondOfDay;
  friend auto operator<=>(const CallTime&, const CallTime&) = default;
};

CallTime timeOf(const LastCallEntry& entry) {
  return {entry.dayNumber, entry.hour * 3600 + entry.minute * 60 + entry.second};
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
  const CallTime when = timeOf(entry);

  // The list is sorted, so the place can be sought from the end where new
  // sessions usually land: the head when newest first, the tail when oldest
  // first. Both walks find the place a walk from the head would find.
  Entries::iterator place;
  if (ascending) {
    // After every entry not later than the new one.
    place = entries_.end();
    while (place != entries_.begin() && timeOf(*std::prev(place)) > when) --place;
  } else {
    // Before the first entry not later than the new one.
    place = entries_.begin();
    while (place != entries_.end() && timeOf(*place) > when) ++place;
  }
  entries_.insert(place, std::move(entry));
  ++count_;
}

}  // namespace norvek
