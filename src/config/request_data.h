// What a frequest statistic collects from the request logs: the totals,
// the newest requests and a count per requested file name.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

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

struct RequestData {
  int32_t requestConnects = 0;
  int32_t requestedFiles = 0;
  double speedSum = 0;  // connect speeds / 1000
  // 64-bit: a year of a busy request server passes 2 GB.
  int64_t bytesSent = 0;
  // lastRequests[0] is the newest.
  std::array<LastRequest, kLastRequests> lastRequests{};
  // How often each file name was requested, ordered byte-wise by name.
  // 32-bit counts: a 16-bit count wraps back to 0 after 65535 requests and
  // drops the file from the ranking.
  std::map<std::string, uint32_t, std::less<>> topFiles;
};

}  // namespace norvek
