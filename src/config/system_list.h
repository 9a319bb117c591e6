// A statistic's list of systems: one entry per system (address or name)
// with its connects, its sums and a row of time slots marking when it was
// on line. The list is kept in report order: addresses by zone, net and
// node as numbers, then the names that are not addresses, alphabetically.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace norvek {

struct Statistic;

inline constexpr int kSystemSlots = 32;
inline constexpr size_t kSystemNameLength = 22;

struct SystemEntry {
  std::string name;  // at most 22 characters
  // Per time slot a mark: a direction state or a count up to 10 (see
  // SlotRules). Slot numbers are the caller's.
  std::array<uint8_t, kSystemSlots> slots{};
  int32_t connects = 0;
  long double received = 0;
  long double sent = 0;
  // 64-bit: a year of long sessions of one system passes 32 bits.
  int64_t duration = 0;  // seconds
  int64_t cost = 0;      // hundredths
  // Bit n: a failed session covered slot n.
  uint32_t failedSlots = 0;
};
static_assert(kSystemSlots <= 32, "failedSlots holds a bit per slot");

// Slot mark values while a slot holds a direction state.
enum SlotState : uint8_t {
  kSlotEmpty = 0,
  kSlotOneIn = 1,
  kSlotManyIn = 2,
  kSlotOneOut = 3,
  kSlotManyOut = 4,
  kSlotBoth = 5,
};
inline constexpr uint8_t kSlotCountLimit = 10;

// How one statistic files its sessions, from its kind and COUNTMODE.
struct SlotRules {
  // Mode link: every session is an entry of its own, entries of one system
  // ordered by the first slot they use.
  bool linkMode = false;
  // The last slot the time window has: 24 for day, year and all, 28 for
  // week, 31 for month.
  int lastSlotCap = kSystemSlots - 1;
  // Inout without COUNTMODE: a slot tells the directions seen instead of
  // counting the sessions.
  bool directionStates = false;

  // From the codes of art.modus, art.time and art.dir.
  static SlotRules of(int modus, int time, int dir, bool countMode);
};

SlotRules slotRulesFor(const Statistic& statistic, bool countMode);

// Order of two system names in the list: < 0 when `a` comes first, 0 for
// the same name.
int compareSystemNames(std::string_view a, std::string_view b);

// The map order of system names: the list's order.
struct SystemNameOrder {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    return compareSystemNames(a, b) < 0;
  }
};

class SystemList {
 public:
  using Entries = std::list<SystemEntry>;

  // Files one session. `direction`: 0 incoming, 1 outgoing, 2 unknown.
  // `failed` marks the slots for a report that shows failed sessions.
  void addSystemEntry(std::string_view name, int firstSlot, int lastSlot,
                      long double received, long double sent, int32_t duration,
                      int32_t cost, int direction, const SlotRules& rules,
                      bool failed = false);

  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  Entries::const_iterator begin() const { return entries_.begin(); }
  Entries::const_iterator end() const { return entries_.end(); }
  const SystemEntry& front() const { return entries_.front(); }

 private:
  // Where a system's entries stand in the list.
  struct Run {
    Entries::iterator first;
    // Mode link: the last entry of the run for every first slot (the
    // last index for entries that mark no slot), while the run's first
    // slots do not go down. Sessions come in time order, so a new one
    // nearly always goes at the end of its slot's entries; null once a
    // session broke the order, and the run is then walked.
    std::unique_ptr<std::array<Entries::iterator, kSystemSlots + 1>> lastOfSlot;
    uint64_t slotsSeen = 0;  // bit per index of lastOfSlot
  };

  Entries::iterator linkPlace(Run& run, std::string_view name, int firstSlot);
  void noteLinkEntry(Run& run, Entries::iterator inserted, std::string_view name);

  Entries entries_;
  // Every name in list order with its run: a new system finds its place
  // by a search, a known one without any.
  std::map<std::string, Run, SystemNameOrder> runs_;
};

}  // namespace norvek
