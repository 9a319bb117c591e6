#include "config/last_call_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norvek {
namespace {

struct Call {
  std::string name;
  int day, hour, minute;
};

std::vector<std::string> fill(const std::vector<Call>& calls, bool ascending,
                              LastCallList& list) {
  for (const Call& c : calls) {
    list.addLastCall({.name = c.name, .date = {c.day, 3, 2001}, .time = {c.hour, c.minute, 0}},
                     ascending);
  }
  std::vector<std::string> names;
  for (const LastCallEntry& e : list) names.push_back(e.name);
  return names;
}

TEST(LastCallList, OrderOfCalls) {
  struct Case {
    bool ascending;
    std::vector<Call> calls;
    std::vector<std::string> expected;
  } cases[] = {
      {false, {{"ten", 5, 10, 0}, {"nine", 5, 9, 0}}, {"ten", "nine"}},
      {false, {{"ten", 5, 10, 0}, {"nine", 5, 9, 0}, {"ten2", 5, 10, 0}},
       {"ten2", "ten", "nine"}},
      {true, {{"ten", 5, 10, 0}, {"nine", 5, 9, 0}, {"ten2", 5, 10, 0}},
       {"nine", "ten", "ten2"}},
      // The date counts before the time of day.
      {false, {{"a", 5, 9, 0}, {"b", 4, 23, 59}, {"c", 6, 0, 0}, {"d", 5, 9, 1}},
       {"c", "d", "a", "b"}},
      {true, {{"a", 5, 9, 0}, {"b", 4, 23, 59}, {"c", 6, 0, 0}, {"d", 5, 9, 1}},
       {"b", "a", "d", "c"}},
  };
  for (const Case& c : cases) {
    LastCallList list;
    EXPECT_EQ(fill(c.calls, c.ascending, list), c.expected)
        << "ascending " << c.ascending << ", first " << c.calls.front().name;
    EXPECT_EQ(list.count(), static_cast<int32_t>(c.calls.size()));
    EXPECT_EQ(list.earliestFiled()->name, c.ascending ? c.expected.front() : c.expected.back());
  }
}

// Calls of logs read one after another land anywhere in the list; the
// place must be the one a walk from the head finds, and a list that keeps N
// must hold what cutting the whole list to its latest N leaves.
TEST(LastCallList, AgreesWithAWalkFromTheHead) {
  for (bool ascending : {false, true}) {
    for (int32_t keep : {LastCallList::kKeepAll, 0, 1, 7, 60}) {
      LastCallList list;
      std::vector<std::pair<int, std::string>> walked;  // (hour of the month, name)
      unsigned seed = 777;
      for (int n = 0; n < 500; ++n) {
        seed = seed * 1103515245u + 12345u;
        int day = 1 + static_cast<int>((seed >> 16) % 3);
        int hour = static_cast<int>((seed >> 8) % 4);
        // Later logs mostly bring later calls.
        if (n > 250 && (seed >> 4) % 8 != 0) day += 3;
        std::string name = std::to_string(n);
        list.addLastCall({.name = name, .date = {day, 3, 2001}, .time = {hour, 0, 0}}, ascending,
                         keep);
        int when = day * 24 + hour;
        auto place = walked.begin();
        while (place != walked.end() &&
               (ascending ? place->first <= when : place->first > when)) {
          ++place;
        }
        walked.insert(place, {when, name});
      }
      std::vector<std::string> got, expected;
      for (const LastCallEntry& e : list) got.push_back(e.name);
      for (const auto& w : walked) expected.push_back(w.second);
      if (keep >= 0 && expected.size() > static_cast<size_t>(keep)) {
        if (ascending) {
          expected.erase(expected.begin(), expected.end() - keep);
        } else {
          expected.resize(static_cast<size_t>(keep));
        }
      }
      EXPECT_EQ(got, expected) << "ascending " << ascending << " keep " << keep;
      EXPECT_EQ(list.count(), 500);
      const std::string& earliest =
          ascending ? walked.front().second : walked.back().second;
      EXPECT_EQ(list.earliestFiled()->name, earliest);
    }
  }
}

TEST(LastCallList, KeepsTheSessionValues) {
  LastCallList list;
  EXPECT_EQ(list.earliestFiled(), nullptr);
  list.addLastCall(LastCall{.name = "2:240/5 with a name longer than 28",
                            .received = 1500.5L,
                            .sent = 300,
                            .seconds = 75,
                            .cost = 120,
                            .date = {31, 12, 2026},
                            .time = {23, 59, 58},
                            .speed = 33.6L,
                            .direction = 1},
                   false);
  const LastCallEntry& e = *list.begin();
  EXPECT_EQ(e.name, "2:240/5 with a name longer t");
  EXPECT_EQ(e.dayNumber, 46385);
  EXPECT_EQ(e.day, 31);
  EXPECT_EQ(e.month, 12);
  EXPECT_EQ(e.year, 2026);
  EXPECT_EQ(e.received, 1500.5L);
  EXPECT_EQ(e.sent, 300);
  EXPECT_EQ(e.duration, 75);
  EXPECT_EQ(e.cost, 120);
  EXPECT_EQ(e.hour, 23);
  EXPECT_EQ(e.minute, 59);
  EXPECT_EQ(e.second, 58);
  EXPECT_EQ(e.speed, 33.6L);
  EXPECT_EQ(e.direction, 1);
  EXPECT_EQ(list.earliestFiled()->name, e.name);
}

}  // namespace
}  // namespace norvek
