/*
 * Checks the order, merging and slot marks that addSystemEntry produces, reading them back through
 * the list's iterators and front(). Most tests run fixed cases, each on a list of its own, and
 * leave traffic, duration and cost at zero where only order or marks matter. One test instead
 * files generated sessions both into the list and into a plain model searched from its head, and
 * expects the two to agree.
 */
#include "config/system_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <tuple>
#include <vector>

#include "config/statistic.h"

namespace norvek {
namespace {

constexpr int kIn = 0, kOut = 1, kUnknown = 2;

// Code 5 selects link mode and 2 a mode that merges. Time 0 caps the slots at 24, and direction
// code 0 makes slots count sessions instead of holding direction states.
SlotRules systemDay() { return SlotRules::of(2, 0, 0, false); }
SlotRules linkDay() { return SlotRules::of(5, 0, 0, false); }

std::vector<std::string> namesOf(const SystemList& list) {
  std::vector<std::string> names;
  for (const SystemEntry& e : list) names.push_back(e.name);
  return names;
}

TEST(SystemList, OrdersAddressesByNumberThenNamesAlphabetically) {
  struct Case {
    std::vector<std::string> added;
    std::vector<std::string> expected;
  } cases[] = {
      {{"2:240/5", "2:24/9", "1:100/1", "Point Box"},
       {"1:100/1", "2:24/9", "2:240/5", "Point Box"}},
      {{"Point Box", "2:240/5", "10:1/1", "2:240/5.1", "2:240/40"},
       {"2:240/5", "2:240/5.1", "2:240/40", "10:1/1", "Point Box"}},
      {{"zeta", "FAX", "BBS-User", "alpha", "2:5/1"},
       {"2:5/1", "alpha", "BBS-User", "FAX", "zeta"}},
      // A colon without a zone before it is not an address.
      {{":1/1", "1:1/1"}, {"1:1/1", ":1/1"}},
      // Zones, nets and nodes that are not digits compare as upper-case text.
      {{"2:b/1", "2:A/1", "2:1/1"}, {"2:1/1", "2:A/1", "2:b/1"}},
      // Names that differ only in case keep one entry each, whatever the
      // order in which their sessions come.
      {{"FAX", "fax", "FAX", "fax", "Fax"}, {"FAX", "Fax", "fax"}},
  };
  for (const Case& c : cases) {
    SystemList list;
    for (const std::string& name : c.added) {
      // All sessions use the same slot and rules, so the names alone decide the order. In the last
      // case five sessions leave three entries, because exact repeats merge.
      list.addSystemEntry(name, 1, 1, 0, 0, 0, 0, kIn, systemDay());
    }
    EXPECT_EQ(namesOf(list), c.expected) << "first added: " << c.added.front();
  }
}

TEST(SystemList, MergesSessionsOfOneSystemOutsideLinkMode) {
  SystemList list;
  list.addSystemEntry("2:240/5", 3, 4, 100, 10, 60, 5, kIn, systemDay());
  // Overlaps neither slot 3 nor slot 4, so all three slots end at 1. The outgoing direction does
  // not show in the marks, since these rules only count. The sum 300.5 is exact in binary, which
  // allows an equality check.
  list.addSystemEntry("2:240/5", 7, 7, 200.5L, 20, 30, 7, kOut, systemDay());
  ASSERT_EQ(list.size(), 1u);
  const SystemEntry& e = list.front();
  EXPECT_EQ(e.connects, 2);
  EXPECT_EQ(e.received, 300.5L);
  EXPECT_EQ(e.sent, 30);
  EXPECT_EQ(e.duration, 90);
  EXPECT_EQ(e.cost, 12);
  std::array<uint8_t, kSystemSlots> slots{};
  slots[3] = slots[4] = slots[7] = 1;
  EXPECT_EQ(e.slots, slots);
}

TEST(SystemList, LinkModeKeepsEverySessionOrderedByFirstSlot) {
  SystemList list;
  // Slot 2 goes ahead of 5, 8 behind it, and 3 between 2 and 5. The two systems added afterwards
  // check that the name outranks the slot: 1:1/1 comes first in spite of slot 9, and 2:240/6 last
  // in spite of slot 1.
  for (int first : {5, 2, 8, 3}) {
    list.addSystemEntry("2:240/5", first, first, 0, 0, 0, 0, kIn, linkDay());
  }
  list.addSystemEntry("1:1/1", 9, 9, 0, 0, 0, 0, kIn, linkDay());
  list.addSystemEntry("2:240/6", 1, 1, 0, 0, 0, 0, kIn, linkDay());
  std::vector<std::pair<std::string, int>> got;
  for (const SystemEntry& e : list) {
    int first = -1;
    for (int i = 0; i < kSystemSlots && first < 0; ++i) {
      if (e.slots[static_cast<size_t>(i)] != 0) first = i;
    }
    got.emplace_back(e.name, first);
    EXPECT_EQ(e.connects, 1);
  }
  std::vector<std::pair<std::string, int>> expected{
      {"1:1/1", 9},   {"2:240/5", 2}, {"2:240/5", 3},
      {"2:240/5", 5}, {"2:240/5", 8}, {"2:240/6", 1}};
  EXPECT_EQ(got, expected);
}

TEST(SystemList, LinkModeListsHourZeroFirst) {
  SystemList list;
  // The second session at slot 0 has to land behind the first one and still ahead of slot 5, so
  // slot 0 must count as seen and not as "no slot".
  for (int first : {0, 5, 0, 3}) {
    list.addSystemEntry("2:240/5", first, first, 0, 0, 0, 0, kIn, linkDay());
  }
  std::vector<int> firsts;
  for (const SystemEntry& e : list) {
    firsts.push_back(e.slots[0] != 0 ? 0 : e.slots[3] != 0 ? 3 : 5);
  }
  EXPECT_EQ(firsts, (std::vector<int>{0, 0, 3, 5}));
}

// The first slot a session marks under `rules`, as markSlots does it;
// kSystemSlots for none.
int firstMarkedSlot(int first, int last, const SlotRules& rules) {
  first = std::max(first, 0);
  // Under day rules a session over 25 to 30 has its end cut to 24, before its start, and so marks
  // nothing.
  last = std::min({last, rules.lastSlotCap, kSystemSlots - 1});
  return first <= last ? first : kSystemSlots;
}

// The list finds a system's place by a search over its names and, in mode
// link, a session's place from where its run's slots end; the entries must
// be those a plain walk from the head gives.
TEST(SystemList, AgreesWithAWalkFromTheHead) {
  const char* names[] = {"2:240/5", "2:24/9", "1:100/1", "Point Box", "point box",
                         "2:240/5.1", "FAX", "fax", "10:1/1", "BBS-User"};
  struct Walked {
    std::string name;
    int firstSlot;
    int connects;
  };
  for (int modus : {2, 5}) {
    for (int time : {0, 1, 3, 5}) {
      // Sessions mostly in time order, as logs give them, with some out of
      // order and some that mark no slot.
      for (int disorder : {0, 8, 100}) {
        const bool link = modus == 5;
        const SlotRules rules = SlotRules::of(modus, time, 0, false);
        SystemList list;
        std::list<Walked> walked;
        // The seed is fixed for each time and disorder, so a failing combination fails the same
        // way on every run. Unsigned arithmetic lets the generator wrap without undefined
        // behaviour.
        unsigned seed = 12345u + static_cast<unsigned>(time * 7 + disorder);
        int clock = 0;
        for (int n = 0; n < 600; ++n) {
          seed = seed * 1103515245u + 12345u;
          std::string name = names[(seed >> 16) % 10];
          // The clock moves on by 0 to 2 and wraps at 34, so first runs from -1 to 32 and passes
          // the slot range at both ends.
          clock = (clock + static_cast<int>((seed >> 4) % 3)) % 34;
          int first = clock - 1;
          // Disorder is a percentage: 0 never replaces the clock's slot, 100 always does, with a
          // value from -2 to 33.
          if (static_cast<int>((seed >> 8) % 100) < disorder) {
            first = static_cast<int>((seed >> 10) % 36) - 2;
          }
          // The end lies between first - 1 and first + 3; the lowest value gives an empty range
          // that marks no slot.
          int last = first + static_cast<int>((seed >> 20) % 5) - 1;
          list.addSystemEntry(name, first, last, 0, 0, 0, 0, kIn, rules);

          const int marked = firstMarkedSlot(first, last, rules);
          auto place = walked.begin();
          for (; place != walked.end(); ++place) {
            int c = compareSystemNames(name, place->name);
            if (c < 0) break;
            // Outside link mode the walk stops at the system's entry; in link mode it goes on past
            // entries whose first slot is not later than the session's. Capping at 31 keeps
            // entries without marks, stored as 32, behind every session still to come.
            if (c == 0 && (!link || place->firstSlot > std::min(first, kSystemSlots - 1))) break;
          }
          if (!link && place != walked.end() && place->name == name) {
            ++place->connects;
          } else {
            walked.insert(place, Walked{name, marked, 1});
          }
        }
        std::vector<std::tuple<std::string, int, int>> got, expected;
        for (const SystemEntry& e : list) {
          int first = kSystemSlots;
          // Counting down leaves the lowest marked slot in first, or kSystemSlots when nothing is
          // marked.
          for (int i = kSystemSlots - 1; i >= 0; --i) {
            if (e.slots[static_cast<size_t>(i)] != 0) first = i;
          }
          // A merged entry may gain an earlier slot that the model does not track, so outside link
          // mode both sides put 0 in its place.
          got.emplace_back(e.name, link ? first : 0, e.connects);
        }
        for (const Walked& e : walked) {
          expected.emplace_back(e.name, link ? e.firstSlot : 0, e.connects);
        }
        EXPECT_EQ(got, expected) << "modus " << modus << " time " << time << " disorder "
                                 << disorder;
      }
    }
  }
}

TEST(SystemList, SlotMarks) {
  struct Case {
    int dir;         // art.dir of the statistic
    bool countMode;  // COUNTMODE
    std::vector<int> sessions;
    int expected;
  } cases[] = {
      {2, false, {kIn}, kSlotOneIn},
      {2, false, {kIn, kIn}, kSlotManyIn},
      {2, false, {kOut}, kSlotOneOut},
      {2, false, {kOut, kOut, kOut}, kSlotManyOut},
      {2, false, {kIn, kOut}, kSlotBoth},
      {2, false, {kOut, kIn}, kSlotBoth},
      {2, false, {kIn, kOut, kIn, kOut}, kSlotBoth},
      {2, false, {kUnknown}, kSlotEmpty},
      {2, false, {kIn, kUnknown}, kSlotOneIn},
      {2, true, {kIn, kOut}, 2},
      {2, true, {kIn, kIn}, 2},
      {0, false, {kIn, kIn, kIn}, 3},
      {0, false, std::vector<int>(11, kIn), 10},
      {1, false, {kUnknown, kUnknown}, 2},
  };
  // The sessions of a case share one name and slot 6, so they merge and front() holds the final
  // mark. Direction code 2 without count mode gives states; the other rows count, unknown
  // directions included, and eleven sessions stop at 10.
  for (const Case& c : cases) {
    SystemList list;
    for (int direction : c.sessions) {
      list.addSystemEntry("2:240/5", 6, 6, 0, 0, 0, 0, direction,
                          SlotRules::of(2, 0, c.dir, c.countMode));
    }
    EXPECT_EQ(list.front().slots[6], c.expected)
        << "dir " << c.dir << " countMode " << c.countMode << " sessions "
        << c.sessions.size();
  }
}

TEST(SystemList, LastSlotIsCappedByTheTimeWindow) {
  struct Case {
    int time;
    int first, last;
    int lowest, highest;  // the slots marked
  } cases[] = {
      {0, 20, 30, 20, 24},  // day
      {3, 23, 24, 23, 24},  // year
      {5, 0, 40, 0, 24},    // all
      {1, 27, 31, 27, 28},  // week
      {2, 30, 35, 30, 31},  // month
      {4, 30, 99, 30, 31},  // last N: no cap, but never past the slots
      {0, -5, 2, 0, 2},     // never before the slots either
  };
  // One counted session leaves a 1 in each slot it covers, so comparing the whole array also shows
  // that nothing outside the range was touched. For week, 27 to 31 is cut to 27 and 28; a start of
  // -5 is raised to 0.
  for (const Case& c : cases) {
    SystemList list;
    list.addSystemEntry("2:240/5", c.first, c.last, 0, 0, 0, 0, kIn,
                        SlotRules::of(2, c.time, 0, false));
    std::array<uint8_t, kSystemSlots> expected{};
    for (int i = c.lowest; i <= c.highest; ++i) expected[static_cast<size_t>(i)] = 1;
    EXPECT_EQ(list.front().slots, expected) << "time " << c.time;
  }
}

TEST(SystemList, CutsNamesTo22Characters) {
  SystemList list;
  list.addSystemEntry("A system with a very long name", 1, 1, 0, 0, 0, 0, kIn, systemDay());
  // Differs from the first name only beyond the 22nd character, so it merges into the same entry.
  list.addSystemEntry("A system with a very long name, too", 1, 1, 0, 0, 0, 0, kIn, systemDay());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.front().name, "A system with a very l");
  EXPECT_EQ(list.front().connects, 2);
}

TEST(SystemList, RulesFollowTheStatistic) {
  Statistic s;
  s.art = {StatModus::Link, StatDir::InOut, StatTime::Week};
  SlotRules r = slotRulesFor(s, false);
  EXPECT_TRUE(r.linkMode);
  EXPECT_TRUE(r.directionStates);
  EXPECT_EQ(r.lastSlotCap, 28);
  // The same inout statistic loses its direction states once count mode is on.
  EXPECT_FALSE(slotRulesFor(s, true).directionStates);
  s.art = {StatModus::System, StatDir::In, StatTime::Month};
  r = slotRulesFor(s, false);
  EXPECT_FALSE(r.linkMode);
  EXPECT_FALSE(r.directionStates);
  EXPECT_EQ(r.lastSlotCap, 31);
}

}  // namespace
}  // namespace norvek
