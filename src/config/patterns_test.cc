/*
 * Checks which values a pattern tree matches, that it stores equal patterns once, and that the
 * configuration keywords put the right words into the right tree. The match cases give their
 * patterns in insertion order, because the same two patterns can match or miss a value depending
 * on which came first.
 */
#include "config/patterns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norvek {
namespace {

struct MatchCase {
  std::vector<std::string> patterns;  // in insertion order
  std::string value;
  bool expected;
};

TEST(PatternTreeTest, MatchesOnlyPatternsOnTheValuesPath) {
  const MatchCase cases[] = {
      {{"2:240/5"}, "2:240/5", true},
      {{"2:240/5"}, "2:240/50", false},
      {{"2:240/*"}, "2:240/5@othernet", true},
      {{"2:240/*"}, "2:241/5", false},
      {{"*"}, "1:1/1", true},
      {{"*"}, "", true},
      // "2:240/*" sorts before "2:240/5" and lands on its smaller side;
      // "2:240/7" walks to the greater side and never meets it.
      {{"2:240/5", "2:240/*"}, "2:240/7", false},
      {{"2:240/*", "2:240/5"}, "2:240/7", true},
      {{"2:240/5", "2:240/*"}, "2:240/3", true},
      // The domain never takes part, on either side.
      {{"2:240/5@fidonet"}, "2:240/5", true},
      {{"2:240/5"}, "2:240/5@othernet", true},
      // A blank before the domain is not part of the address.
      {{"2:240/5 @fidonet"}, "2:240/5", true},
      {{"2:240/5   "}, "2:240/5", true},
      // 18 characters are compared.
      {{"1:2345/6789.012345"}, "1:2345/6789.0123456789", true},
      {{"1:2345/6789.0123456789"}, "1:2345/6789.012345", true},
      {{"ABC*"}, "ABCDEF", true},
      {{"ABC*"}, "AB", false},
      {{}, "2:240/5", false},
  };
  for (const MatchCase& c : cases) {
    // A new tree for each case, since patterns left from an earlier one would change the paths.
    PatternTree tree;
    for (const std::string& p : c.patterns) tree.addPattern(p);
    EXPECT_EQ(tree.matchesPattern(c.value), c.expected)
        << "value '" << c.value << "' patterns[0] '"
        << (c.patterns.empty() ? "" : c.patterns[0]) << "'";
  }
}

TEST(PatternTreeTest, KeepsOneCopyOfEachPatternAndFindsEveryOne) {
  PatternTree tree;
  // The second "C" is a duplicate and "M@x" is cut to "M", so nine strings leave seven nodes.
  // "\xC4Z" has a byte above 127, which compares as unsigned and so sorts after "Z".
  const std::vector<std::string> patterns = {"M", "C", "X", "A", "E", "\xC4Z", "Z", "C",
                                             "M@x"};
  for (const std::string& p : patterns) tree.addPattern(p);
  EXPECT_EQ(tree.size(), 7u);
  for (const std::string& p : patterns) EXPECT_TRUE(tree.matchesPattern(p)) << p;
  // The walk goes from "M" to "C" to "A" and ends there, as "A" has no greater side.
  EXPECT_FALSE(tree.matchesPattern("B"));
}

// EXCLUDE_FILE keeps the rest of the line, so its pattern is "FILES LIST*", blank included, and
// "FILES" alone misses it. INCLUDE_FILE takes one word and drops "other".
TEST(PatternTreesTest, KeywordsStoreTheirWords) {
  PatternTrees trees;
  trees.readExcludeAka("EXCLUDE_AKA   2:240/5");
  trees.readIncludeAka("INCLUDE_AKA 2:240/5");
  trees.readExcludeAka("EXCLUDE_AKA 3:*");
  trees.readExcludeFile("EXCLUDE_FILE files list*");
  trees.readIncludeFile("INCLUDE_FILE readme.txt other");

  EXPECT_FALSE(trees.akaExcluded("2:240/5"));  // the include wins
  EXPECT_TRUE(trees.akaExcluded("3:1/1"));
  EXPECT_FALSE(trees.akaExcluded("2:240/6"));
  EXPECT_TRUE(trees.excludeFiles.matchesPattern("FILES LIST.ZIP"));
  EXPECT_FALSE(trees.excludeFiles.matchesPattern("FILES"));
  EXPECT_TRUE(trees.includeFiles.matchesPattern("README.TXT"));
  EXPECT_FALSE(trees.includeFiles.matchesPattern("README.TXT OTHER"));
}

}  // namespace
}  // namespace norvek
