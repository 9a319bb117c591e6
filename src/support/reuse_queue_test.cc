#include "support/reuse_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace norvek {
namespace {

// Random runs of pushes and pops, the queue growing and shrinking across
// its ring's end many times, against a std::deque: the same elements in
// the same order, each one where it was when it came in for as long as
// it stays, and the room a popped element had handed to a later one.
TEST(ReuseQueue, KeepsOrderPlacesAndRoom) {
  struct Element {
    int value = 0;
    std::vector<char> room;
  };
  ReuseQueue<Element> queue;
  std::deque<int> plain;
  std::deque<const Element*> places;
  std::mt19937 random(5);
  int next = 0;
  size_t reused = 0;
  size_t longest = 0;
  for (int step = 0; step < 8000; ++step) {
    // Runs that mostly grow, then mostly shrink.
    const bool growing = (step / 80) % 2 == 0;
    if (plain.empty() || (random() % 4 != 0) == growing) {
      Element& e = queue.emplace_back();
      if (e.room.capacity() >= 64) ++reused;
      e.value = next;
      e.room.assign(64, 'x');
      plain.push_back(next++);
      places.push_back(&e);
    } else {
      queue.pop_front();
      plain.pop_front();
      places.pop_front();
    }
    longest = std::max(longest, plain.size());
    ASSERT_EQ(queue.size(), plain.size());
    ASSERT_EQ(queue.empty(), plain.empty());
    for (size_t i = 0; i < plain.size(); ++i) {
      ASSERT_EQ(queue[i].value, plain[i]) << "step " << step << ", element " << i;
      ASSERT_EQ(&queue[i], places[i]) << "step " << step << ", element " << i;
    }
    if (!plain.empty()) {
      ASSERT_EQ(queue.front().value, plain.front());
      ASSERT_EQ(queue.back().value, plain.back());
    }
  }
  // Every push found room but those that made the queue longer than ever.
  EXPECT_EQ(reused, size_t(next) - longest);
  EXPECT_GT(longest, 20u);
  queue.clear();
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(queue.emplace_back().room.capacity(), 64u);
}

}  // namespace
}  // namespace norvek
