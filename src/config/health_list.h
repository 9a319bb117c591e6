// A link health statistic's list: per system its sessions by direction and
// outcome, its failed calls, what it moved, when it last worked and why it
// failed; the failure reasons of the whole window; and, for a statistic
// of a link group, when each member was last seen at all.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/date.h"

namespace norvek {

// A moment of the log as the list keeps it; `known` is false until set.
struct HealthStamp {
  Date date;
  TimeOfDay time;
  bool known = false;

  bool notBefore(const HealthStamp& other) const {
    if (!other.known) return true;
    if (date != other.date) return date > other.date;
    return time >= other.time;
  }
};

enum class HealthResult : uint8_t { None, Ok, Failed, CallFailed };

struct HealthEntry {
  std::string name;
  int32_t sessionsIn = 0, sessionsOut = 0;
  int32_t ok = 0, failed = 0;
  int32_t failedCalls = 0;
  int64_t received = 0, sent = 0;  // bytes
  int64_t filesIn = 0, filesOut = 0;
  // Bytes and seconds of the sessions that have a duration: their ratio is
  // the throughput.
  int64_t timedBytes = 0, timedSeconds = 0;
  HealthStamp lastOk;
  HealthStamp last;
  HealthResult lastResult = HealthResult::None;
  std::map<std::string, int32_t, std::less<>> reasons;

  int32_t sessions() const { return sessionsIn + sessionsOut; }
  // Failed sessions and failed calls.
  int32_t failures() const { return failed + failedCalls; }
  // Whether the link does not work now: its latest session or call in the
  // window failed. Failures that a good session followed are history.
  bool failing() const {
    return lastResult == HealthResult::Failed || lastResult == HealthResult::CallFailed;
  }
  // The reason told most often; of equal counts the first in order.
  std::string_view topReason() const;
};

// One finished session as the list is given it.
struct HealthSession {
  bool outgoing = false;
  bool failed = false;
  std::string_view reason;
  int64_t received = 0, sent = 0;
  int32_t filesIn = 0, filesOut = 0;
  int32_t seconds = 0;
  HealthStamp at;
};

class HealthList {
 public:
  void addSession(std::string_view name, const HealthSession& session);
  void addFailedCall(std::string_view name, std::string_view reason, const HealthStamp& at);
  // A session of a group member some statistic of the run took, inside this
  // statistic's window or not.
  void memberSeen(std::string_view member, const Date& date);
  // A session of a group member inside this statistic's window.
  void memberInWindow(std::string_view member) { inWindow_.emplace(member); }
  bool memberWasInWindow(std::string_view member) const { return inWindow_.contains(member); }

  // The entries worst first: the largest share of failures among sessions
  // and failed calls, then the most failures, then by name.
  std::vector<const HealthEntry*> worstFirst() const;
  // Every failure reason with its count, the most frequent first.
  std::vector<std::pair<std::string_view, int32_t>> reasonsByCount() const;
  const HealthEntry* find(std::string_view name) const;
  // The last date a member was seen; a default Date when never.
  Date lastSeen(std::string_view member) const;
  bool empty() const { return entries_.empty(); }

 private:
  HealthEntry& entry(std::string_view name);
  void countReason(HealthEntry& e, std::string_view reason);

  std::map<std::string, HealthEntry, std::less<>> entries_;
  std::map<std::string, int32_t, std::less<>> reasons_;
  std::map<std::string, Date, std::less<>> seen_;
  std::set<std::string, std::less<>> inWindow_;
};

}  // namespace norvek
