/*
 * Feeds small sets of sessions and failed calls to the list and checks its ranking, its reason
 * counts, the latest result and the dates members were seen. The helpers fix the month and year
 * and leave counters, duration and direction at their defaults, so a case varies just outcome,
 * time and reason.
 */
#include "config/health_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norvek {
namespace {

HealthStamp at(int day, int hour) { return HealthStamp{Date{day, 3, 2026}, TimeOfDay{hour, 0, 0}, true}; }

HealthSession session(bool failed, int day, int hour, std::string_view reason = {}) {
  return HealthSession{.failed = failed, .reason = reason, .at = at(day, hour)};
}

std::vector<std::string> namesOf(const HealthList& list) {
  std::vector<std::string> names;
  for (const HealthEntry* e : list.worstFirst()) names.push_back(e->name);
  return names;
}

TEST(HealthList, WorstShareFirstThenMostFailuresThenName) {
  HealthList list;
  list.addSession("good", session(false, 5, 1));
  list.addSession("half", session(false, 5, 1));
  list.addSession("half", session(true, 5, 2, "timeout!"));
  list.addFailedCall("calls", "Connection refused", at(5, 3));
  list.addFailedCall("calls", "Connection refused", at(5, 4));
  list.addFailedCall("b-one", "Connection refused", at(5, 4));
  list.addSession("a-one", session(true, 5, 5));
  // The systems calls, a-one and b-one failed every time; calls leads with two failures, and a-one
  // precedes b-one by name though it was added later. The system half failed once in two tries,
  // good not at all.
  EXPECT_EQ(namesOf(list),
            (std::vector<std::string>{"calls", "a-one", "b-one", "half", "good"}));
  const auto reasons = list.reasonsByCount();
  // The session of a-one failed without a reason, so only two reasons are listed.
  ASSERT_EQ(reasons.size(), 2u);
  EXPECT_EQ(reasons[0].first, "Connection refused");
  EXPECT_EQ(reasons[0].second, 3);
  EXPECT_EQ(reasons[1].first, "timeout!");
}

// Sessions arrive in the order they began, failed calls when they failed:
// the last result is the latest by the log's clock whatever the order.
TEST(HealthList, LastResultIsTheLatestByTheClock) {
  HealthList list;
  list.addFailedCall("n", "refused", at(5, 10));
  list.addSession("n", session(false, 5, 9));
  // The pointer stays good while more sessions are added, as map elements don't move.
  const HealthEntry* e = list.find("n");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->lastResult, HealthResult::CallFailed);
  EXPECT_EQ(e->lastOk.time.hour, 9);
  list.addSession("n", session(true, 6, 1, "timeout!"));
  EXPECT_EQ(e->lastResult, HealthResult::Failed);
  EXPECT_EQ(e->lastOk.date.day, 5);
  EXPECT_EQ(e->topReason(), "refused");  // of equal counts the first in order
  list.addSession("n", session(true, 6, 2, "timeout!"));
  EXPECT_EQ(e->topReason(), "timeout!");
}

TEST(HealthList, MembersSeenKeepTheirLatestDate) {
  HealthList list;
  list.memberSeen("2:5020/40|", Date{2, 3, 2026});
  // An earlier date that arrives later leaves the kept one alone.
  list.memberSeen("2:5020/40|", Date{1, 3, 2026});
  EXPECT_EQ(list.lastSeen("2:5020/40|"), (Date{2, 3, 2026}));
  EXPECT_EQ(list.lastSeen("2:5020/50|"), Date{});
}

}  // namespace
}  // namespace norvek
