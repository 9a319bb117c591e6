#include "config/system_list.h"

#include <algorithm>

#include "config/statistic.h"
#include "support/fido_address.h"
#include "support/text.h"

namespace norvek {

namespace {

constexpr size_t kAddressPartLength = 18;

int compareUpper(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char ca = static_cast<unsigned char>(upperChar(a[i]));
    unsigned char cb = static_cast<unsigned char>(upperChar(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int compareBytes(std::string_view a, std::string_view b) {
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Address parts are numbers written as text: more digits is larger, equal
// lengths compare as text.
int compareAddressPart(std::string_view a, std::string_view b) {
  a = a.substr(0, std::min(a.size(), kAddressPartLength));
  b = b.substr(0, std::min(b.size(), kAddressPartLength));
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return compareUpper(a, b);
}

bool isAddress(std::string_view name) { return !zoneView(name).empty(); }

// The connects wrap like the 32-bit field they are; signed overflow in C++
// would be undefined.
int32_t addWrapping(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

uint8_t nextDirectionState(uint8_t state, int direction) {
  if (direction == 0) {
    switch (state) {
      case kSlotEmpty: return kSlotOneIn;
      case kSlotOneIn:
      case kSlotManyIn: return kSlotManyIn;
      case kSlotOneOut:
      case kSlotManyOut: return kSlotBoth;
      default: return state;
    }
  }
  if (direction == 1) {
    switch (state) {
      case kSlotEmpty: return kSlotOneOut;
      case kSlotOneIn:
      case kSlotManyIn: return kSlotBoth;
      case kSlotOneOut:
      case kSlotManyOut: return kSlotManyOut;
      default: return state;
    }
  }
  return state;
}

void markSlots(SystemEntry& entry, int first, int last, int direction, const SlotRules& rules) {
  first = std::max(first, 0);
  last = std::min(last, kSystemSlots - 1);
  for (int i = first; i <= last; ++i) {
    uint8_t& mark = entry.slots[static_cast<size_t>(i)];
    if (rules.directionStates) {
      mark = nextDirectionState(mark, direction);
    } else if (mark < kSlotCountLimit) {
      ++mark;
    }
  }
}

// In mode link a new session of a system goes before the first entry of
// that system that has nothing marked up to the session's first slot.
bool hasMarkUpTo(const SystemEntry& entry, int firstSlot) {
  int last = std::min(firstSlot, kSystemSlots - 1);
  for (int i = 1; i <= last; ++i) {
    if (entry.slots[static_cast<size_t>(i)] != 0) return true;
  }
  return false;
}

}  // namespace

SlotRules SlotRules::of(int modus, int time, int dir, bool countMode) {
  SlotRules rules;
  rules.linkMode = modus == static_cast<int>(StatModus::Link);
  switch (static_cast<StatTime>(time)) {
    case StatTime::Week: rules.lastSlotCap = 28; break;
    case StatTime::Month: rules.lastSlotCap = 31; break;
    case StatTime::LastN: rules.lastSlotCap = kSystemSlots - 1; break;
    default: rules.lastSlotCap = 24; break;
  }
  rules.directionStates = !countMode && dir == static_cast<int>(StatDir::InOut);
  return rules;
}

SlotRules slotRulesFor(const Statistic& statistic, bool countMode) {
  return SlotRules::of(static_cast<int>(statistic.art.modus), static_cast<int>(statistic.art.time),
                       static_cast<int>(statistic.art.dir), countMode);
}

int compareSystemNames(std::string_view a, std::string_view b) {
  bool aAddress = isAddress(a), bAddress = isAddress(b);
  if (aAddress != bAddress) return aAddress ? -1 : 1;
  if (aAddress) {
    if (int c = compareAddressPart(zoneView(a), zoneView(b)); c != 0) return c;
    if (int c = compareAddressPart(netView(a), netView(b)); c != 0) return c;
    if (int c = compareAddressPart(nodeView(a), nodeView(b)); c != 0) return c;
    return compareBytes(a, b);
  }
  // Names that differ only in case are told apart by their bytes, so that
  // each keeps one entry instead of splitting into many.
  if (int c = compareUpper(a, b); c != 0) return c;
  return compareBytes(a, b);
}

void SystemList::addSystemEntry(std::string_view name, int firstSlot, int lastSlot,
                                long double received, long double sent, int32_t duration,
                                int32_t cost, int direction, const SlotRules& rules) {
  lastSlot = std::min(lastSlot, rules.lastSlotCap);
  name = name.substr(0, std::min(name.size(), kSystemNameLength));

  auto known = firstOfName_.find(name);
  Entries::iterator place;
  if (known != firstOfName_.end()) {
    place = known->second;
    if (!rules.linkMode) {
      SystemEntry& entry = *place;
      entry.connects = addWrapping(entry.connects, 1);
      markSlots(entry, firstSlot, lastSlot, direction, rules);
      entry.received += received;
      entry.sent += sent;
      entry.duration += duration;
      entry.cost += cost;
      return;
    }
    while (place != entries_.end() && place->name == name && hasMarkUpTo(*place, firstSlot)) {
      ++place;
    }
  } else {
    place = entries_.begin();
    while (place != entries_.end() && compareSystemNames(name, place->name) > 0) ++place;
  }

  SystemEntry entry;
  entry.name = std::string(name);
  entry.connects = 1;
  entry.received = received;
  entry.sent = sent;
  entry.duration = duration;
  entry.cost = cost;
  markSlots(entry, firstSlot, lastSlot, direction, rules);
  auto inserted = entries_.insert(place, std::move(entry));
  if (known == firstOfName_.end()) {
    firstOfName_.emplace(inserted->name, inserted);
  } else if (place == known->second) {
    known->second = inserted;
  }
}

}  // namespace norvek
