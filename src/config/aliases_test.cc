/*
 * Checks through addAlias and findAlias how names share entries, which entry wins and which lines
 * are dropped.
 */
#include "config/aliases.h"

#include <gtest/gtest.h>

#include "test_util.h"

namespace norvek {
namespace {

class AliasesTest : public ::testing::Test {
 protected:
  test::TracedLog traced;
  DebugLog& log = traced.log;
  Aliases aliases;

  std::string logText() { return traced.text(); }
};

TEST_F(AliasesTest, SameNameInAnyCaseSharesTheFirstEntry) {
  aliases.addAlias("Friends", "2:240/1", log);
  aliases.addAlias("Boss", "2:240/2", log);
  // The lookup of 2:240/3 below shows that a pattern with a domain also matches an address given
  // without one.
  aliases.addAlias("FRIENDS", "2:240/3@fidonet", log);

  EXPECT_EQ(aliases.findAlias("2:240/1"), "Friends");
  EXPECT_EQ(aliases.findAlias("2:240/2"), "Boss");
  EXPECT_EQ(aliases.findAlias("2:240/3"), "Friends");
  EXPECT_EQ(aliases.findAlias("2:240/4"), std::nullopt);
  EXPECT_NE(logText().find("inserted alias for FRIENDS (2:240/3@fidonet).\n"),
            std::string::npos);
}

TEST_F(AliasesTest, TheAliasDefinedFirstWins) {
  // Both patterns match 2:240/5, so the order of these two calls decides the result.
  aliases.addAlias("Net", "2:240/*", log);
  aliases.addAlias("Node", "2:240/5", log);
  EXPECT_EQ(aliases.findAlias("2:240/5@fidonet"), "Net");
  EXPECT_EQ(aliases.findAlias("2:241/5"), std::nullopt);
}

TEST_F(AliasesTest, EmptyPatternIsNotStored) {
  // Without its domain this line has nothing left to match, so no entry is made for the name.
  aliases.addAlias("Nobody", "@fidonet", log);
  EXPECT_TRUE(aliases.empty());
  EXPECT_EQ(aliases.findAlias(""), std::nullopt);
}

}  // namespace
}  // namespace norvek
