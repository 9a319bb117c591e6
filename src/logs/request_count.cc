#include "logs/request_count.h"

#include <algorithm>

#include "support/dates.h"

namespace norvek {

namespace {

// An entry is older than the new request when its day is earlier, or the
// same with a time not after the new one: a later-read request of the
// same minute goes first.
bool olderThan(const LastRequest& entry, int dayNum, int minuteOfDay) {
  if (entry.dayNum != dayNum) return entry.dayNum < dayNum;
  return entry.hour * 60 + entry.minute <= minuteOfDay;
}

}  // namespace

void countRequest(RequestData& data, std::string_view name, int64_t size, const Date& date,
                  const TimeOfDay& time) {
  name = name.substr(0, std::min(name.size(), kMaxRequestName));
  ++data.requestedFiles;
  auto node = data.topFiles.find(name);
  if (node == data.topFiles.end()) node = data.topFiles.emplace(std::string(name), 0).first;
  ++node->second;
  data.bytesSent += size;

  auto& last = data.lastRequests;
  const int dayNum = dayNumber(date);
  const int minuteOfDay = time.hour * 60 + time.minute;
  auto at = std::find_if(last.begin(), last.end(), [&](const LastRequest& entry) {
    return olderThan(entry, dayNum, minuteOfDay);
  });
  if (at == last.end()) return;
  std::move_backward(at, last.end() - 1, last.end());
  at->name.assign(name);
  at->hour = static_cast<uint8_t>(time.hour);
  at->minute = static_cast<uint8_t>(time.minute);
  at->day = static_cast<uint16_t>(date.day);
  at->month = static_cast<uint16_t>(date.month);
  at->year = static_cast<uint16_t>(date.year);
  at->dayNum = static_cast<uint16_t>(dayNum);
}

}  // namespace norvek
