/*
 * Gathers sessions and failed calls into one entry per system name and ranks the entries by how
 * badly they fare. An addition finds or makes the entry, raises its counters and updates its
 * latest result unless the event is older by the log's clock. Reasons are counted twice, per entry
 * and for the whole list. The ranked lists point into the maps, so they must not outlive the list
 * object.
 */
#include "config/health_list.h"

#include <algorithm>

#include "support/numbers.h"

namespace norvek {

namespace {

// T is taken from the sum alone, so an int32_t amount can be added to an int64_t total without a
// cast.
template <typename T>
void addHeld(T& sum, std::type_identity_t<T> amount) {
  sum = addClamped(sum, amount);
}

// The share of failures in hundredths of a percent, whole numbers only, so
// that the order never depends on rounding.
int64_t failureShare(const HealthEntry& e) {
  // Widened before multiplying, as 3000 failures times 1000000 exceed 32 bits. One failure in two
  // tries gives 500000; no tries at all give 0 instead of a division by zero.
  int64_t tries = int64_t{e.sessions()} + e.failedCalls;
  return tries == 0 ? 0 : int64_t{e.failures()} * 1000000 / tries;
}

// Only a larger count replaces the top, so of equal counts the first in map order stays. Without
// reasons the result is empty.
template <typename Map>
std::string_view mostFrequent(const Map& reasons) {
  std::string_view top;
  int32_t count = 0;
  for (const auto& [reason, n] : reasons) {
    if (n > count) {
      top = reason;
      count = n;
    }
  }
  return top;
}

}  // namespace

std::string_view HealthEntry::topReason() const { return mostFrequent(reasons); }

HealthEntry& HealthList::entry(std::string_view name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    it = entries_.emplace(std::string(name), HealthEntry{}).first;
    it->second.name = std::string(name);
  }
  return it->second;
}

void HealthList::countReason(HealthEntry& e, std::string_view reason) {
  if (reason.empty()) return;
  auto own = e.reasons.find(reason);
  if (own == e.reasons.end()) own = e.reasons.emplace(std::string(reason), 0).first;
  addHeld(own->second, 1);
  auto all = reasons_.find(reason);
  if (all == reasons_.end()) all = reasons_.emplace(std::string(reason), 0).first;
  addHeld(all->second, 1);
}

void HealthList::addSession(std::string_view name, const HealthSession& s) {
  HealthEntry& e = entry(name);
  addHeld(s.outgoing ? e.sessionsOut : e.sessionsIn, 1);
  addHeld(s.failed ? e.failed : e.ok, 1);
  addHeld(e.received, s.received);
  addHeld(e.sent, s.sent);
  addHeld(e.filesIn, s.filesIn);
  addHeld(e.filesOut, s.filesOut);
  // A session without a duration stays out of both sums, or its bytes would raise the throughput
  // with no time against them.
  if (s.seconds > 0) {
    addHeld(e.timedBytes, s.received);
    addHeld(e.timedBytes, s.sent);
    addHeld(e.timedSeconds, s.seconds);
  }
  if (s.failed) countReason(e, s.reason);
  // Sessions are credited in the order they began, failed calls when they
  // failed: the latest by the log's clock is the last result.
  if (!s.failed && s.at.notBefore(e.lastOk)) e.lastOk = s.at;
  // An equal stamp passes too, so of two events at the same moment the one added last decides.
  if (s.at.notBefore(e.last)) {
    e.last = s.at;
    e.lastResult = s.failed ? HealthResult::Failed : HealthResult::Ok;
  }
}

void HealthList::addFailedCall(std::string_view name, std::string_view reason,
                               const HealthStamp& at) {
  HealthEntry& e = entry(name);
  addHeld(e.failedCalls, 1);
  countReason(e, reason);
  if (at.notBefore(e.last)) {
    e.last = at;
    e.lastResult = HealthResult::CallFailed;
  }
}

void HealthList::memberSeen(std::string_view member, const Date& date) {
  auto it = seen_.find(member);
  if (it == seen_.end()) {
    seen_.emplace(std::string(member), date);
  } else if (date > it->second) {
    it->second = date;
  }
}

Date HealthList::lastSeen(std::string_view member) const {
  auto it = seen_.find(member);
  return it == seen_.end() ? Date{} : it->second;
}

const HealthEntry* HealthList::find(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<const HealthEntry*> HealthList::worstFirst() const {
  std::vector<const HealthEntry*> order;
  order.reserve(entries_.size());
  for (const auto& [name, e] : entries_) order.push_back(&e);
  // The map gives the names in order; a stable sort keeps it among equals.
  std::stable_sort(order.begin(), order.end(), [](const HealthEntry* a, const HealthEntry* b) {
    int64_t sa = failureShare(*a), sb = failureShare(*b);
    if (sa != sb) return sa > sb;
    // Two failures in two tries have the same share as one in one; the count then puts the two
    // first.
    return a->failures() > b->failures();
  });
  return order;
}

std::vector<std::pair<std::string_view, int32_t>> HealthList::reasonsByCount() const {
  std::vector<std::pair<std::string_view, int32_t>> list(reasons_.begin(), reasons_.end());
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  return list;
}

}  // namespace norvek
