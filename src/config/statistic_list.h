// The statistics of the run, in order of definition: the order in which
// output files are created and reports are built.
#pragma once

#include <memory>
#include <vector>

#include "config/statistic.h"

namespace norvek {

class StatisticList {
 public:
  static constexpr int kMaxStatistics = 111;

  int count() const { return static_cast<int>(items_.size()); }
  bool full() const { return count() >= kMaxStatistics; }
  bool empty() const { return items_.empty(); }
  // Statistic 1..count(). Records never move while the list grows, so a
  // reference stays good for the run.
  Statistic& at(int index) { return *items_[static_cast<size_t>(index - 1)]; }
  const Statistic& at(int index) const { return *items_[static_cast<size_t>(index - 1)]; }

  // Appends a fresh record, or returns nullptr when there is no memory for
  // one (the caller reports it). The caller checks full() first.
  Statistic* add();
  // Drops the record added last (a definition that turned out void).
  void removeLast();
  void clear();

  // Set once the command line has defined its first statistic: from then
  // on its definitions add to the list instead of replacing it.
  bool commandLineDefined = false;

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<std::unique_ptr<Statistic>> items_;
};

}  // namespace norvek
