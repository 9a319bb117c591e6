/*
 * Runs sessions through slotsOf and Crediting and checks which slots, list keys and counters come
 * out. The fixture's Config owns the statistics and settings, and Crediting keeps references into
 * it, so a test can change a setting or add a pattern between calls and the next call works with
 * it. The session carries no date of its own here: each credit() call is given one.
 */
#include "logs/crediting.h"

#include <gtest/gtest.h>

#include <vector>

namespace norvek {
namespace {

// Day slots are hours: 10:50 plus 4800 seconds ends at 12:10, hence 10 to 12. Week slots last six
// hours, four to a day, counted from 1: at position 7, 05:59 gives 6 * 4 + 1 = 25. Year slots are
// half months, so 15 March gives 5 and 16 March 6; the row with 99999 seconds stays in 5 although
// it runs into the 16th.
TEST(Crediting, Slots) {
  struct Case {
    StatTime window;
    Date date;
    TimeOfDay time;
    int32_t sec;
    int weekPos;
    int first, last;
  } cases[] = {
      {StatTime::Day, {5, 3, 2001}, {10, 50, 0}, 4800, 7, 10, 12},
      {StatTime::Day, {5, 3, 2001}, {10, 50, 0}, -1, 7, 10, 10},  // a negative calculated duration
      {StatTime::Week, {27, 2, 2001}, {23, 0, 0}, 7200, 1, 4, 5},
      {StatTime::Week, {5, 3, 2001}, {5, 59, 0}, 0, 7, 25, 25},
      {StatTime::Week, {5, 3, 2001}, {23, 0, 0}, 90000, 7, 28, 33},  // the list cuts it to 28
      {StatTime::Month, {5, 3, 2001}, {22, 30, 0}, 10800, 7, 5, 6},
      {StatTime::Year, {15, 3, 2001}, {1, 0, 0}, 99999, 0, 5, 5},
      {StatTime::All, {16, 3, 2001}, {1, 0, 0}, 0, 0, 6, 6},
      // No date line read yet: the session fills no slot.
      {StatTime::All, {0, 0, 2001}, {1, 0, 0}, 0, 0, 1, 0},
      {StatTime::Month, {0, 0, 2001}, {1, 0, 0}, 0, 0, 1, 0},
  };
  for (const auto& c : cases) {
    SlotRange r = slotsOf(c.window, c.date, c.time, c.sec, c.weekPos);
    EXPECT_EQ(r.first, c.first) << int(c.window) << " " << c.date.day << " " << c.sec;
    EXPECT_EQ(r.last, c.last) << int(c.window) << " " << c.date.day << " " << c.sec;
  }
}

class CreditingTest : public ::testing::Test {
 protected:
  CreditingTest() {
    settings.day = 5;
    settings.month = 3;
    settings.year = 2001;
    session.start(0);
    session.aka = "2:240/5";
    session.io = kIoIn;
    session.tasknr = 3;
  }
  // The tests hold on to the returned reference while adding further statistics, so the list has
  // to leave its elements where they are.
  Statistic& add(StatModus modus, StatDir dir, StatTime time) {
    Statistic& st = *statistics.add();
    st.art = StatArt{modus, dir, time};
    st.wanted = true;
    return st;
  }
  DebugLog log{[] { return DateTime{}; }};
  Config config;
  // Short names for the parts the tests set up.
  StatisticList& statistics = config.statistics;
  CfgSettings& cfg = config.cfg;
  RunSettings& settings = config.settings;
  // Members are built in the order they are declared: config and log must stand above, since this
  // one binds to both.
  Crediting crediting{config, log};
  SessionRecord session;
};

// A name is used only when useNames asks for it and it can serve: "J" and "Incomplete" fall back
// to the address, as does the system name of a session marked notMailer. A line statistic takes
// tasknr whatever useNames says.
TEST_F(CreditingTest, SystemKeys) {
  struct Case {
    UseNames useNames;
    const char* sysop;
    const char* system;
    bool notMailer;
    StatModus modus;
    const char* key;
  } cases[] = {
      {UseNames::No, "Joe Doe", "The Box", false, StatModus::System, "2:240/5"},
      {UseNames::User, "Joe Doe", "The Box", false, StatModus::System, "Joe Doe"},
      {UseNames::User, "J", "The Box", false, StatModus::System, "2:240/5"},
      {UseNames::User, "Incomplete", "The Box", false, StatModus::System, "2:240/5"},
      {UseNames::System, "Joe Doe", "The Box", false, StatModus::Top, "The Box"},
      {UseNames::System, "Joe Doe", "The Box", true, StatModus::Top, "2:240/5"},
      {UseNames::User, "Joe Doe", "The Box", false, StatModus::Line, "3"},
  };
  for (const auto& c : cases) {
    cfg.useNames = c.useNames;
    session.sysopName = c.sysop;
    session.systemName = c.system;
    session.notMailer = c.notMailer;
    EXPECT_EQ(crediting.systemKey(session, c.modus), c.key) << c.sysop << " " << int(c.modus);
  }
  // An alias stands for the systems it lists, whatever their names; a
  // line stays a line.
  cfg.aliasesDefined = true;
  config.aliases.addAlias("Friends", "2:240/*", log);
  // Without the alias these values would give "Joe Doe", as in the second row above, so "Friends"
  // proves that the alias goes first.
  cfg.useNames = UseNames::User;
  session.sysopName = "Joe Doe";
  session.notMailer = false;
  EXPECT_EQ(crediting.systemKey(session, StatModus::System), "Friends");
  EXPECT_EQ(crediting.systemKey(session, StatModus::Line), "3");
}

TEST_F(CreditingTest, DirectionsCostsAndWindows) {
  Statistic& in = add(StatModus::Mailer, StatDir::In, StatTime::Day);
  Statistic& out = add(StatModus::Mailer, StatDir::Out, StatTime::Day);
  Statistic& both = add(StatModus::Cost, StatDir::InOut, StatTime::Day);
  Statistic& notWanted = add(StatModus::Mailer, StatDir::InOut, StatTime::Day);
  // Its direction fits, so only the flag keeps the session out.
  notWanted.wanted = false;
  session.costO = 100;
  session.costOwn = 20;
  // The low 32 bits are all zero: a sum cut to 32 bits would read 0.
  session.rcvd = int64_t{3} << 32;  // more than 32 bits hold
  crediting.credit(session, Date{5, 3, 2001}, TimeOfDay{14, 0, 0});
  EXPECT_EQ(in.counters.connects, 1);
  EXPECT_EQ(in.counters.rcvdSum, int64_t{3} << 32);
  EXPECT_EQ(in.counters.hourConnects[14], 1);
  EXPECT_EQ(in.counters.dayConnects[5], 1);
  EXPECT_EQ(in.counters.monthConnects[3], 1);
  EXPECT_EQ(out.counters.connects, 0);
  EXPECT_EQ(notWanted.counters.connects, 0);
  ASSERT_EQ(both.systems.size(), 1u);
  EXPECT_EQ(both.systems.front().cost, 120);  // both sides' costs for inout
  EXPECT_EQ(both.systems.front().slots[14], kSlotOneIn);

  // A session of no direction fits only inout.
  session.io = kIoNone;
  crediting.credit(session, Date{5, 3, 2001}, TimeOfDay{15, 0, 0});
  EXPECT_EQ(in.counters.connects, 1);
  EXPECT_EQ(both.counters.connects, 2);
}

TEST_F(CreditingTest, WeekWindowsCountByWeekPosition) {
  settings.weekTable = {Date{27, 2, 2001}, Date{28, 2, 2001}, Date{1, 3, 2001}, Date{2, 3, 2001},
                        Date{3, 3, 2001},  Date{4, 3, 2001},  Date{5, 3, 2001}};
  // Both statistics get the same session and window, so the modus alone decides whether 1 March
  // lands in dayConnects[3] or dayConnects[1].
  Statistic& week = add(StatModus::Mailer, StatDir::InOut, StatTime::Week);
  Statistic& top = add(StatModus::Top, StatDir::InOut, StatTime::Week);
  crediting.credit(session, Date{1, 3, 2001}, TimeOfDay{8, 0, 0});
  EXPECT_EQ(week.counters.dayConnects[3], 1);  // 27, 28 February, then 1 March
  EXPECT_EQ(week.counters.weekConnects, 1);
  EXPECT_EQ(top.counters.dayConnects[1], 1);  // other modes count by day of month
  EXPECT_EQ(top.counters.weekConnects, 0);
}

TEST_F(CreditingTest, UndatedSessionHasNoDaySlot) {
  Statistic& all = add(StatModus::Mailer, StatDir::InOut, StatTime::All);
  Statistic& systems = add(StatModus::System, StatDir::InOut, StatTime::All);
  crediting.credit(session, Date{0, 0, 2001}, TimeOfDay{3, 0, 0});
  EXPECT_EQ(all.counters.connects, 1);
  EXPECT_EQ(all.counters.hourConnects[3], 1);
  EXPECT_EQ(all.counters.yearConnects, 0);
  // Starts at 0 because the unknown day is 0 and must not be counted under that index either.
  for (int d = 0; d < 32; ++d) EXPECT_EQ(all.counters.dayConnects[d], 0);
  ASSERT_EQ(systems.systems.size(), 1u);
  EXPECT_EQ(systems.systems.front().connects, 1);
  for (uint8_t mark : systems.systems.front().slots) EXPECT_EQ(mark, 0);
}

// The address matches both patterns in the end, and the include pattern wins.
TEST_F(CreditingTest, Exclusion) {
  config.patterns.excludeAkas.addPattern("2:240/*");
  EXPECT_TRUE(crediting.excluded(session));
  config.patterns.includeAkas.addPattern("2:240/5");
  EXPECT_FALSE(crediting.excluded(session));
}

}  // namespace
}  // namespace norvek
