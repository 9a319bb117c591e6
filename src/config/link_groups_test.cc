#include "config/link_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_util.h"

namespace norvek {
namespace {

using RecordedMessages = test::RecordingMessages;

class LinkGroupsTest : public ::testing::Test {
 protected:
  test::TracedLog traced;
  DebugLog& log = traced.log;
  RecordedMessages messages;
  LinkGroups groups;

  std::string logText() { return traced.text(); }
};

TEST_F(LinkGroupsTest, ReadsDescriptionAndId) {
  EXPECT_TRUE(groups.AddLinkGroup(
      "LINKGROUP \"Friends of the net, all thirty\"   friends rest", messages, log));
  EXPECT_TRUE(groups.AddLinkGroup("LINKGROUP \"\"x", messages, log));
  EXPECT_TRUE(messages.errors.empty());
  ASSERT_EQ(groups.count(), 2);
  EXPECT_EQ(groups.group(1).description, "Friends of the net, al");
  EXPECT_EQ(groups.group(1).id, "FRIEN");
  EXPECT_EQ(groups.group(2).description, "");
  EXPECT_EQ(groups.group(2).id, "X");

  EXPECT_EQ(groups.SearchForLinkID("FRIEN"), 1);
  EXPECT_EQ(groups.SearchForLinkID("X"), 2);
  EXPECT_EQ(groups.SearchForLinkID("FRIENDS"), 0);
  EXPECT_EQ(groups.SearchForLinkID("FRIENDS", log), 0);
  EXPECT_EQ(groups.SearchForLinkID("X", log), 2);

  std::string text = logText();
  for (const char* line :
       {"AddLinkGroup: (1) FRIEN\n", "AddLinkGroup: (2) X\n",
        "SearchForLinkID (1): LinkID (FRIENDS), LinkGroup[1].id (FRIEN)\n",
        "SearchForLinkID (2): LinkID (FRIENDS), LinkGroup[2].id (X)\n",
        "SearchForLinkID (1): LinkID (X), LinkGroup[1].id (FRIEN)\n",
        "SearchForLinkID (2): LinkID (X), LinkGroup[2].id (X) [matched]\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(LinkGroupsTest, ReportsBadLines) {
  struct Case {
    std::vector<std::string> lines;
    std::string error;
  };
  const Case cases[] = {
      {{"LINKGROUP \"abc\""}, "Invalid LinkID ['']"},
      {{"LINKGROUP \"abc\"   "}, "Invalid LinkID ['']"},
      {{"LINKGROUP abc FRI"}, "Wrong description of LinkGroup"},
      {{"LINKGROUP \"abc FRI"}, "Wrong description of LinkGroup"},
      {{"LINKGROUP \"a\" fri", "LINKGROUP \"b\" FRI"}, "Duplicate LinkID 'FRI'"},
  };
  for (const Case& c : cases) {
    RecordedMessages got;
    LinkGroups fresh;
    for (const std::string& line : c.lines)
      EXPECT_TRUE(fresh.AddLinkGroup(line, got, log)) << line;
    EXPECT_EQ(got.errors, std::vector<std::string>{c.error}) << c.lines.back();
    // The block is open all the same, so its lines are not unknown keywords.
    EXPECT_EQ(fresh.count(), static_cast<int>(c.lines.size()));
  }
}

TEST_F(LinkGroupsTest, TwentyFirstGroupIsIgnoredSilently) {
  for (int i = 1; i <= 20; ++i)
    EXPECT_TRUE(groups.AddLinkGroup("LINKGROUP \"g\" G" + std::to_string(i), messages, log));
  groups.addMember("MEMBER 2:240/1", messages);
  EXPECT_FALSE(groups.AddLinkGroup("LINKGROUP \"g\" LAST", messages, log));
  EXPECT_EQ(groups.count(), 20);
  EXPECT_EQ(groups.group(20).id, "G20");
  EXPECT_EQ(groups.group(20).memberCount, 1);
  EXPECT_TRUE(messages.errors.empty());
  EXPECT_TRUE(messages.warnings.empty());
}

TEST_F(LinkGroupsTest, CollectsMembersAndFlags) {
  groups.AddLinkGroup("LINKGROUP \"a\" A", messages, log);
  groups.addMember("MEMBER 2:240/1|", messages);
  groups.addMember("member  2:240/2  line", messages);
  groups.addMember("MEMBER 2:240/3 aka", messages);
  groups.addMember("MEMBER 2:240/4 NODE", messages);
  groups.addMember("MEMBER abcdefghijklmnopqrstuvwxyz", messages);
  groups.setLineAfter();
  EXPECT_EQ(messages.errors, std::vector<std::string>{"Wrong type-declaration"});

  const LinkGroup& g = groups.group(1);
  ASSERT_EQ(g.memberCount, 4);
  EXPECT_EQ(g.members[0].pattern, "2:240/1|");
  EXPECT_EQ(g.members[0].type, MemberType::Aka);
  EXPECT_EQ(g.members[1].type, MemberType::Line);
  EXPECT_EQ(g.members[2].type, MemberType::Aka);
  EXPECT_EQ(g.members[3].pattern, "ABCDEFGHIJKLMNOPQRST");
  EXPECT_FALSE(g.lineBefore);
  EXPECT_TRUE(g.lineAfter);

  for (int i = 5; i <= 21; ++i) groups.addMember("MEMBER 1:1/" + std::to_string(i), messages);
  EXPECT_EQ(groups.group(1).memberCount, 20);
  EXPECT_EQ(messages.warnings,
            std::vector<std::string>{"Too many member entries (max: 20). Skipping.."});
}

TEST(LinkMemberTest, MatchesByPrefixOrExactly) {
  struct Case {
    const char* pattern;
    const char* value;
    bool expected;
  };
  const Case cases[] = {
      {"2:240/1|", "2:240/1", true},    {"2:240/1|", "2:240/10", false},
      {"2:240/1", "2:240/10", true},    {"2:240/1", "2:240/1.5", true},
      {"2:240/1", "2:240/1", true},     {"2:240/1", "2:24", false},
      {"1", "12", true},                {"|", "", true},
      {"", "", false},                  {"", "x", true},
  };
  for (const Case& c : cases) {
    LinkMember member{c.pattern, MemberType::Aka};
    EXPECT_EQ(member.matches(c.value), c.expected) << c.pattern << " vs " << c.value;
  }
}

}  // namespace
}  // namespace norvek
