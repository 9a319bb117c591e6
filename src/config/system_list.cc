/*
 * Files sessions into a list of entries kept in report order, with a map from each name to the
 * start of its entries. addSystemEntry looks up the cut name; outside link mode a known name's
 * entry takes in the session, otherwise a new entry goes in at a place found from the map or by
 * linkPlace. In link mode noteLinkEntry then updates the per-slot index that linkPlace reads next
 * time, or drops it once an entry breaks the slot order. Map and index hold list iterators, which
 * std::list keeps valid across insertions.
 */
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
  // The cut comes first, so parts that differ only past the limit tie here and are left to a later
  // comparison. By length "5" precedes "40", although '5' is the larger character.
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

// Steps a slot through the directions seen: in, in, out gives kSlotOneIn, kSlotManyIn, kSlotBoth.
// kSlotBoth is final, and a direction other than 0 or 1 changes nothing, so an unknown session
// leaves an empty slot empty.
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

// Both ends are pulled into the array before it is indexed. A range that ends before it starts
// marks nothing, which leaves a new entry without a first slot.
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
// that system that has nothing marked up to the session's first slot: the
// entries of one system stand in the order of the first slot they use.
bool hasMarkUpTo(const SystemEntry& entry, int firstSlot) {
  // With a negative firstSlot the loop does not run and the answer is false, so the walk in
  // linkPlace stops at the run's first entry.
  int last = std::min(firstSlot, kSystemSlots - 1);
  for (int i = 0; i <= last; ++i) {
    if (entry.slots[static_cast<size_t>(i)] != 0) return true;
  }
  return false;
}

// The first slot an entry marks; kSystemSlots for none.
int firstMarked(const SystemEntry& entry) {
  for (int i = 0; i < kSystemSlots; ++i) {
    if (entry.slots[static_cast<size_t>(i)] != 0) return i;
  }
  return kSystemSlots;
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
  // Count mode wins over inout: with it the marks are plain counts.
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
                                int32_t cost, int direction, const SlotRules& rules,
                                bool failed) {
  lastSlot = std::min(lastSlot, rules.lastSlotCap);
  uint32_t failedSlots = 0;
  // The bound on kSystemSlots keeps the shift below the 32 bits of the mask. A failed session over
  // slots 3 to 4 gives binary 11000.
  for (int slot = std::max(firstSlot, 0); failed && slot <= lastSlot && slot < kSystemSlots; ++slot) {
    failedSlots |= uint32_t{1} << slot;
  }
  // The cut comes before the lookup, so names that agree in their first 22 characters are one
  // system.
  name = name.substr(0, std::min(name.size(), kSystemNameLength));

  auto known = runs_.find(name);
  Entries::iterator place;
  if (known != runs_.end()) {
    if (!rules.linkMode) {
      SystemEntry& entry = *known->second.first;
      entry.connects = addWrapping(entry.connects, 1);
      markSlots(entry, firstSlot, lastSlot, direction, rules);
      entry.failedSlots |= failedSlots;
      entry.received += received;
      entry.sent += sent;
      entry.duration += duration;
      entry.cost += cost;
      return;
    }
    place = linkPlace(known->second, name, firstSlot);
  } else {
    // Before the next name in list order.
    auto next = runs_.upper_bound(name);
    place = next == runs_.end() ? entries_.end() : next->second.first;
  }

  SystemEntry entry;
  entry.name = std::string(name);
  entry.connects = 1;
  entry.received = received;
  entry.sent = sent;
  entry.duration = duration;
  entry.cost = cost;
  entry.failedSlots = failedSlots;
  markSlots(entry, firstSlot, lastSlot, direction, rules);
  auto inserted = entries_.insert(place, std::move(entry));
  if (known == runs_.end()) {
    known = runs_.emplace(inserted->name, Run{inserted, nullptr, 0}).first;
    if (rules.linkMode) {
      known->second.lastOfSlot = std::make_unique<std::array<Entries::iterator, kSystemSlots + 1>>();
    }
  } else if (place == known->second.first) {
    // The insertion left place on the entry it pointed to, so a match with the run's old start
    // means the new entry stands ahead of it and becomes the start.
    known->second.first = inserted;
  }
  if (rules.linkMode) noteLinkEntry(known->second, inserted, name);
}

SystemList::Entries::iterator SystemList::linkPlace(Run& run, std::string_view name, int firstSlot) {
  if (run.lastOfSlot == nullptr) {
    Entries::iterator place = run.first;
    while (place != entries_.end() && place->name == name && hasMarkUpTo(*place, firstSlot)) {
      ++place;
    }
    return place;
  }
  // The run is in order of first slots: the place is after the last entry
  // whose first slot is not past the session's.
  if (firstSlot < 0) return run.first;
  const int upTo = std::min(firstSlot, kSystemSlots - 1);
  // Keeps bits 0 to upTo. With entries at slots 2, 5 and 8 and a session at 6, bits 2 and 5
  // remain, the highest is 5, and the place is behind the last entry of slot 5. Index 32, for
  // entries without marks, is never kept, so those stay behind.
  const uint64_t seen = run.slotsSeen & ((uint64_t{2} << upTo) - 1);
  if (seen == 0) return run.first;
  const int slot = 63 - __builtin_clzll(seen);
  return std::next((*run.lastOfSlot)[static_cast<size_t>(slot)]);
}

void SystemList::noteLinkEntry(Run& run, Entries::iterator inserted, std::string_view name) {
  if (run.lastOfSlot == nullptr) return;
  const int slot = firstMarked(*inserted);
  auto next = std::next(inserted);
  const bool nextInRun = next != entries_.end() && next->name == name;
  // A session whose range marks nothing is placed by its firstSlot but counts as slot 32: put in
  // before an entry at slot 5, it breaks the order.
  const bool inOrder = (inserted == run.first || firstMarked(*std::prev(inserted)) <= slot) &&
                       (!nextInRun || slot <= firstMarked(*next));
  if (!inOrder) {
    // The index is not built again for this name, so its later sessions take the walk in
    // linkPlace.
    run.lastOfSlot.reset();
    return;
  }
  // An entry followed by one of the same slot is not the last of that slot, so the index keeps
  // pointing to the later one.
  if (!nextInRun || firstMarked(*next) != slot) {
    (*run.lastOfSlot)[static_cast<size_t>(slot)] = inserted;
    run.slotsSeen |= uint64_t{1} << slot;
  }
}

}  // namespace norvek
