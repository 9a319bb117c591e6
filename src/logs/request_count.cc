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

  const LastRequests& last = data.lastRequests;
  const int dayNum = dayNumber(date);
  const int minuteOfDay = time.hour * 60 + time.minute;
  size_t at = 0;
  while (at < last.size() && !olderThan(last[at], dayNum, minuteOfDay)) ++at;
  if (at == last.size()) return;
  LastRequest& entry = data.lastRequests.insertAt(at);
  entry.name.assign(name);
  entry.hour = static_cast<uint8_t>(time.hour);
  entry.minute = static_cast<uint8_t>(time.minute);
  entry.day = static_cast<uint16_t>(date.day);
  entry.month = static_cast<uint16_t>(date.month);
  entry.year = static_cast<uint16_t>(date.year);
  entry.dayNum = static_cast<uint16_t>(dayNum);
}

}  // namespace norvek
