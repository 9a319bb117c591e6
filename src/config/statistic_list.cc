#include "config/statistic_list.h"

#include <new>

namespace norvek {

Statistic* StatisticList::add() {
  // The counters and lists make a record large; a machine short of memory
  // is told so instead of ending in a crash.
  std::unique_ptr<Statistic> record(new (std::nothrow) Statistic());
  if (!record) return nullptr;
  items_.reserve(kMaxStatistics);
  items_.push_back(std::move(record));
  return items_.back().get();
}

void StatisticList::removeLast() {
  if (!items_.empty()) items_.pop_back();
}

void StatisticList::clear() {
  items_.clear();
}

}  // namespace norvek
