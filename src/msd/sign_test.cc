#include "msd/sign.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "msd/msd_test_support.h"

namespace norvek {
namespace {

TEST(SignTest, ParsesColumnAndText) {
  struct Case {
    std::string_view arg;
    int column;
    std::string text;
  } cases[] = {
      {R"(0,"CONNECT")", 0, "CONNECT"},
      {R"(5,"CONNECT")", 5, "CONNECT"},
      {R"(255,"a, b")", 255, "a, b"},                  // a comma inside the text
      {R"(3,"open)", 3, "open"},                       // no closing quote: to the end
      {R"(1,"x" anything after)", 1, "x"},
      {R"(0,"0123456789012345678901234567890123456789XYZ")", 0,
       "0123456789012345678901234567890123456789"},  // cut to 40
  };
  for (const Case& c : cases) {
    test::RecordingMessages messages;
    Sign sign = parseSign(c.arg, messages);
    EXPECT_EQ(sign.column, c.column) << c.arg;
    EXPECT_EQ(sign.text, c.text) << c.arg;
    EXPECT_TRUE(messages.seen.empty()) << c.arg;
  }
}

TEST(SignTest, ListMatch) {
  auto sign = [](int column, std::string text) { return Sign{uint8_t(column), std::move(text)}; };
  struct Case {
    SignList list;
    std::string_view line;
    bool match;
  } cases[] = {
      {{sign(0, "CONNECT")}, "12:00 CONNECT 33600", true},
      {{sign(0, "CONNECT")}, "12:00 connect 33600", false},  // case counts
      {{sign(7, "CONNECT")}, "12:00 CONNECT 33600", true},
      {{sign(5, "CONNECT")}, "12:00 CONNECT 33600", false},  // not at column 5
      {{sign(7, "CONNECT")}, "12:00 CONN", false},           // line ends inside the text
      {{sign(200, "x")}, "short", false},
      {{sign(1, "+")}, "+ call", true},
      {{sign(0, "a"), sign(0, "b"), sign(0, "c")}, "only c here", true},
      {{}, "anything", false},                                // an empty list never matches
      {{sign(0, "")}, "anything", false},                     // a sign left without text
  };
  for (const Case& c : cases) {
    EXPECT_EQ(signListMatch(c.line, c.list), c.match) << c.line;
  }
}

TEST(SignTest, RuleWithExclusion) {
  SignRule rule;
  rule.signs = {Sign{0, "CONNECT"}};
  rule.notSigns = {Sign{0, "/FAX"}};
  EXPECT_TRUE(rule.matches("CONNECT 28800/ARQ"));
  EXPECT_FALSE(rule.matches("CONNECT 9600/FAX"));
  EXPECT_FALSE(rule.matches("NO CARRIER"));
}

// Sets of signs that end in different words (or hold none) agree with a
// test of every number, also after a clear, which must not leave a bit of
// a longer set behind.
TEST(SignTest, SignBitsAgreeWithEveryNumber) {
  std::mt19937 random(5);
  auto some = [&] {
    std::vector<size_t> numbers;
    const size_t top = std::vector<size_t>{0, 1, 64, 65, 130, SignBits::kMax}[random() % 6];
    for (size_t k = random() % 4; top > 0 && k > 0; --k) numbers.push_back(random() % top);
    return numbers;
  };
  SignBits reused;
  for (int round = 0; round < 5000; ++round) {
    const std::vector<size_t> a = some();
    const std::vector<size_t> b = some();
    SignBits x;
    SignBits& y = reused;
    y.clear();
    for (size_t n : a) x.set(n);
    for (size_t n : b) y.set(n);
    bool common = false;
    for (size_t n = 0; n < SignBits::kMax; ++n) common = common || (x.test(n) && y.test(n));
    ASSERT_EQ(x.anyOf(y), common) << "round " << round;
    ASSERT_EQ(y.anyOf(x), common) << "round " << round;
    std::vector<size_t> listed;
    y.forEach([&](size_t n) { listed.push_back(n); });
    std::vector<size_t> expected;
    for (size_t n = 0; n < SignBits::kMax; ++n) {
      if (y.test(n)) expected.push_back(n);
    }
    ASSERT_EQ(listed, expected) << "round " << round;
  }
}

}  // namespace
}  // namespace norvek
