// What a frequest statistic collects from the request logs: the totals,
// the newest requests and a count per requested file name.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace norvek {

// One of the newest requests. An entry not yet filled has an empty name
// and day number 0.
struct LastRequest {
  std::string name;  // at most kMaxRequestName characters
  uint8_t hour = 0, minute = 0;
  uint16_t day = 0, month = 0, year = 0;
  uint16_t dayNum = 0;  // day number of the date; 0 for a date it cannot hold
};

inline constexpr size_t kMaxRequestName = 12;
inline constexpr size_t kLastRequests = 50;

// The newest requests, newest first: [0] is the newest. Kept as a ring,
// so that a request newer than all (nearly every one, as a log goes
// forward in time) moves no entry.
class LastRequests {
 public:
  const LastRequest& operator[](size_t i) const { return ring_[slot(i)]; }
  static constexpr size_t size() { return kLastRequests; }

  // Makes room at position `at` (< size()): the entries from there move one
  // place older, the oldest falls off. Returns the entry to fill, which
  // holds what it held before.
  LastRequest& insertAt(size_t at) {
    if (at == 0) {
      head_ = slot(kLastRequests - 1);
      return ring_[head_];
    }
    for (size_t i = kLastRequests - 1; i > at; --i) ring_[slot(i)] = std::move(ring_[slot(i - 1)]);
    return ring_[slot(at)];
  }

  class const_iterator {
   public:
    const_iterator(const LastRequests& list, size_t i) : list_(&list), i_(i) {}
    const LastRequest& operator*() const { return (*list_)[i_]; }
    const LastRequest* operator->() const { return &(*list_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return i_ == other.i_; }

   private:
    const LastRequests* list_;
    size_t i_;
  };
  const_iterator begin() const { return {*this, 0}; }
  const_iterator end() const { return {*this, kLastRequests}; }

 private:
  size_t slot(size_t i) const { return (head_ + i) % kLastRequests; }

  std::array<LastRequest, kLastRequests> ring_{};
  size_t head_ = 0;
};

struct RequestData {
  int32_t requestConnects = 0;
  int32_t requestedFiles = 0;
  double speedSum = 0;  // connect speeds / 1000
  // 64-bit: a year of a busy request server passes 2 GB.
  int64_t bytesSent = 0;
  LastRequests lastRequests;
  // How often each file name was requested, ordered byte-wise by name.
  // 32-bit counts: a 16-bit count wraps back to 0 after 65535 requests and
  // drops the file from the ranking.
  std::map<std::string, uint32_t, std::less<>> topFiles;
};

}  // namespace norvek
