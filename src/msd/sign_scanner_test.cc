/*
 * Checks that rules decided by the bits of a scanned line agree with the same rules decided by
 * searching its text. filtersOf() lists the filters a scanner can take, and expectSameAnswers()
 * compares both ways of deciding under each of them. Fixed cases pin the expected answer, others
 * pin the choice of filter and the numbering of signs, and a random test compares the two ways on
 * generated rules and lines.
 */
#include "msd/sign_scanner.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace norvek {
namespace {

// The cast wraps above 255, so columns must stay within 0 to 255.
Sign sign(int column, std::string text) { return Sign{uint8_t(column), std::move(text)}; }

// index() writes the bits into the rules through these pointers, so the vector must not grow while
// they are in use.
std::vector<SignRule*> pointers(std::vector<SignRule>& rules) {
  std::vector<SignRule*> out;
  for (SignRule& rule : rules) out.push_back(&rule);
  return out;
}

using Filter = SignScanner::Filter;
// kNone is left out: it is usable only when no sign may stand anywhere, and then index() has
// already picked it.
constexpr Filter kFilters[] = {Filter::kMemchr, Filter::kNibbles, Filter::kWindows, Filter::kPairs};

// Every way of finding where signs may begin that the scanner can take for
// its signs (each of them gives the same answers), after the one it picked.
std::vector<Filter> filtersOf(const SignScanner& scanner) {
  std::vector<Filter> out{scanner.filter()};
  for (Filter f : kFilters) {
    if (f != scanner.filter() && scanner.canUse(f)) out.push_back(f);
  }
  return out;
}

// Every rule gives the same answer from a scanned line, with each filter,
// as from searching the line for each of its signs.
void expectSameAnswers(const std::vector<SignRule>& rules, SignScanner scanner,
                       std::string_view line, const std::string& what) {
  for (Filter f : filtersOf(scanner)) {
    // The scanner was passed by value, so the caller's keeps its filter.
    scanner.use(f);
    ScannedLine scanned = scanner.scan(line);
    for (size_t i = 0; i < rules.size(); ++i) {
      // The argument's type picks the overload: a ScannedLine is decided by the bits where the
      // rule is indexed, a string_view by searching.
      ASSERT_EQ(rules[i].matches(scanned), rules[i].matches(line))
          << what << ", filter " << int(f) << ", rule " << i << ", line '" << line << "'";
      ASSERT_EQ(rules[i].admits(scanned), rules[i].admits(line))
          << what << ", filter " << int(f) << ", rule " << i << " (admits), line '" << line << "'";
    }
  }
}

TEST(SignScannerTest, Cases) {
  // Columns count from 1. In "12:00 CONNECT 33600" six characters precede the sign, so it matches
  // at column 7 and not at 5. The texts with a NUL give their length, since a plain literal would
  // end at the NUL.
  struct Case {
    const char* what;
    std::vector<Sign> signs;
    std::vector<Sign> notSigns;
    std::string line;
    bool match;
  } cases[] = {
      {"anywhere", {sign(0, "] addr: ")}, {}, "+ 20 Feb 00:54:20 [4030] addr: 2:5020/1", true},
      {"case counts", {sign(0, "CONNECT")}, {}, "12:00 connect 33600", false},
      {"second occurrence", {sign(0, "ab")}, {}, "aXaab", true},
      {"at the very end", {sign(0, "end")}, {}, "the end", true},
      {"cut by the line's end", {sign(0, "ends")}, {}, "the end", false},
      {"whole line", {sign(0, "abc")}, {}, "abc", true},
      {"column", {sign(7, "CONNECT")}, {}, "12:00 CONNECT 33600", true},
      {"wrong column", {sign(5, "CONNECT")}, {}, "12:00 CONNECT 33600", false},
      {"column, text cut", {sign(7, "CONNECT")}, {}, "12:00 CONN", false},
      {"column past the line", {sign(200, "x")}, {}, "short", false},
      {"column 1", {sign(1, "+")}, {}, "+ call", true},
      {"column 255", {sign(255, "z")}, {}, std::string(254, '.') + "z", true},
      {"prefix of another", {sign(0, "done (from ")}, {}, "] done (to 2:5020/1", false},
      {"shorter sign inside a longer", {sign(0, "done")}, {}, "] done (to 2:5020/1", true},
      {"any of several", {sign(0, "a"), sign(0, "b"), sign(0, "c")}, {}, "only c here", true},
      {"empty list", {}, {}, "anything", false},
      {"sign left without text", {sign(0, "")}, {}, "anything", false},
      {"vetoed", {sign(0, "CONNECT")}, {sign(0, "/FAX")}, "CONNECT 9600/FAX", false},
      {"not vetoed", {sign(0, "CONNECT")}, {sign(0, "/FAX")}, "CONNECT 28800/ARQ", true},
      {"veto at a column", {sign(0, "x")}, {sign(2, "x")}, "xx", false},
      {"high bytes", {sign(0, "\xC4\xC4")}, {}, "a\xC4\xC4 b", true},
      {"NUL byte", {sign(0, std::string("a\0b", 3))}, {}, std::string("xa\0bx", 5), true},
      {"empty line", {sign(0, "a")}, {}, "", false},
  };
  for (const Case& c : cases) {
    // A second rule with signs of other first bytes, so that the scanner is
    // also tried with a table of first bytes rather than memchr.
    for (bool manyFirstBytes : {false, true}) {
      std::vector<SignRule> rules(2);
      rules[0].signs = c.signs;
      rules[0].notSigns = c.notSigns;
      // Four first bytes are one more than kMemchr takes, and signs of one byte rule out kWindows,
      // so these rounds run on kPairs and, where the processor allows, kNibbles.
      if (manyFirstBytes) rules[1].signs = {sign(0, "1"), sign(0, "2"), sign(0, "3"), sign(0, "4")};
      SignScanner scanner;
      scanner.index(pointers(rules));
      // Holds for an empty list and for a sign without text too: neither needs a number, so
      // nothing can fail to get one.
      EXPECT_TRUE(rules[0].indexed) << c.what;
      for (Filter f : filtersOf(scanner)) {
        scanner.use(f);
        EXPECT_EQ(rules[0].matches(scanner.scan(c.line)), c.match) << c.what << ", filter " << int(f);
      }
      // The plain search has to give the expected answer as well; otherwise both ways could agree
      // on a wrong one.
      EXPECT_EQ(rules[0].matches(c.line), c.match) << c.what;
    }
  }
}

TEST(SignScannerTest, PicksAFilterBySignsAndProcessor) {
  // The expected pick depends on the machine, so cases with more than three first bytes name a
  // choice for either kind.
  const bool nibbles = SignScanner::nibblesSupported();
  const struct {
    const char* what;
    std::vector<Sign> signs;
    Filter picked;
  } cases[] = {
      {"no signs", {}, Filter::kNone},
      {"columns only", {sign(3, "abc"), sign(9, "xyz")}, Filter::kNone},
      {"three first bytes", {sign(0, "] a"), sign(0, "OK"), sign(0, "x"), sign(0, "] b")}, Filter::kMemchr},
      {"many first bytes, long", {sign(0, "a12"), sign(0, "b12"), sign(0, "c12"), sign(0, "d12")},
       nibbles ? Filter::kNibbles : Filter::kWindows},
      {"many first bytes, short", {sign(0, "a1"), sign(0, "b"), sign(0, "c1"), sign(0, "d1")},
       nibbles ? Filter::kNibbles : Filter::kPairs},
  };
  // "] a" and "] b" share a first byte, so four signs still count as three for kMemchr. In the
  // last case the sign "b" makes the shortest length 1, which leaves kPairs where there are no
  // nibbles.
  for (const auto& c : cases) {
    std::vector<SignRule> rules(1);
    rules[0].signs = c.signs;
    SignScanner scanner;
    scanner.index(pointers(rules));
    EXPECT_EQ(int(scanner.filter()), int(c.picked)) << c.what;
  }
}

TEST(SignScannerTest, SameTextSharesANumber) {
  std::vector<SignRule> rules(3);
  rules[0].signs = {sign(0, "] done (to ")};
  rules[1].signs = {sign(0, "] done (to "), sign(3, "] done (to ")};
  rules[2].notSigns = {sign(0, "] done (to ")};
  SignScanner scanner;
  scanner.index(pointers(rules));
  // The text anywhere counts once although three lists hold it, a veto list among them. At column
  // 3 it hangs below a root of its own and takes the second number.
  EXPECT_EQ(scanner.signCount(), 2u);
}

TEST(SignScannerTest, SignsBeyondTheBitsAreSearched) {
  // Rules whose signs find no number left fall back to searching the line,
  // with the same answers.
  std::vector<SignRule> rules(SignBits::kMax / 4 + 8);
  for (size_t i = 0; i < rules.size(); ++i) {
    // 72 rules of four signs make 288 texts. The first 64 rules use up all 256 numbers and the
    // last 8 get none. The closing dot keeps "s1." from standing inside "s10.".
    for (int k = 0; k < 4; ++k) rules[i].signs.push_back(sign(0, "s" + std::to_string(i * 4 + k) + "."));
  }
  // Gives an unindexed rule a veto, so that the search has to honour notSigns as well.
  rules.back().notSigns = {sign(0, "veto")};
  SignScanner scanner;
  scanner.index(pointers(rules));
  EXPECT_EQ(scanner.signCount(), SignBits::kMax);
  EXPECT_TRUE(rules.front().indexed);
  EXPECT_FALSE(rules.back().indexed);
  const std::string last = "s" + std::to_string(SignBits::kMax - 1) + ".";
  const std::string beyond = "s" + std::to_string(SignBits::kMax) + ".";
  const std::string end = "s" + std::to_string(rules.size() * 4 - 1) + ".";
  // These are "s255.", the last text with a number, joined to "s256.", the first without, so that
  // one line holds signs of an indexed and an unindexed rule. "s287." belongs to the last rule,
  // once alone and once vetoed.
  for (std::string line : {std::string("s0."), last + beyond, end, end + " veto",
                           std::string("none")}) {
    expectSameAnswers(rules, scanner, line, "beyond the bits");
  }
}

TEST(SignScannerTest, SameAnswersAsSearchingOnRandomLines) {
  // Small alphabets, so that signs overlap, share prefixes and stand in
  // the lines often; columns near the line's start and end.
  struct Shape {
    const char* what;
    std::string alphabet;
    int rules;
    int maxSignLength;
    int maxColumn;  // 0: signs anywhere only
    int maxLineLength;
    int minSignLength = 1;
  } shapes[] = {
      {"binary", "ab", 6, 4, 0, 12},
      {"binary with columns", "ab", 8, 3, 10, 12},
      {"log-like", "] adonet(", 24, 8, 0, 60},
      {"log-like with columns", "] adonet(", 24, 6, 30, 40},
      {"few first bytes", "]]]] x", 10, 5, 0, 30},
      {"many first bytes", "abcdefghij", 20, 3, 5, 40},
      {"all bytes", std::string("\0\x01\xff\r\n ab", 8), 12, 3, 4, 20},
      {"long lines", "xyz", 10, 4, 255, 255},
      // Signs of at least 3 bytes that begin with many bytes: the windows
      // of the shortest sign's length.
      {"many first bytes, long signs", "abcdefg] ", 24, 8, 0, 60, 3},
      {"many first bytes, long signs, columns", "abcdef", 24, 6, 20, 40, 4},
      {"many first bytes, signs of one length", "abcde", 16, 3, 0, 30, 3},
      {"many first bytes, signs longer than lines", "abcdefgh", 12, 12, 0, 14, 9},
  };
  // The fixed seed makes a failure repeat on the next run with the same standard library.
  std::mt19937 random(12);
  // Both ends are included, hence the - 1 where an index into the alphabet is drawn.
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  auto text = [&](const std::string& alphabet, int length) {
    std::string out;
    for (int i = 0; i < length; ++i) out.push_back(alphabet[size_t(pick(0, int(alphabet.size()) - 1))]);
    return out;
  };
  for (const Shape& shape : shapes) {
    for (int round = 0; round < 60; ++round) {
      std::vector<SignRule> rules(size_t(pick(1, shape.rules)));
      for (SignRule& rule : rules) {
        for (SignList* list : {&rule.signs, &rule.notSigns}) {
          // The product is 0 in four of its six combinations, so about two thirds of the rules
          // have no veto; frequent vetoes would hide whether the signs themselves were found.
          int count = list == &rule.signs ? pick(0, 4) : pick(0, 2) * pick(0, 1);
          for (int i = 0; i < count; ++i) {
            // Where a shape has columns, about one sign in three gets one and the others may stand
            // anywhere.
            int column = shape.maxColumn > 0 && pick(0, 2) == 0 ? pick(1, shape.maxColumn) : 0;
            // Now and then a sign left without text.
            int length = pick(0, 20) == 0 ? 0 : pick(shape.minSignLength, shape.maxSignLength);
            list->push_back(sign(column, text(shape.alphabet, length)));
          }
        }
      }
      SignScanner scanner;
      scanner.index(pointers(rules));
      for (int l = 0; l < 40; ++l) {
        std::string line = text(shape.alphabet, pick(0, shape.maxLineLength));
        // Lines that surely hold some signs, too.
        if (l % 4 == 0 && !rules[0].signs.empty()) {
          const Sign& s = rules[0].signs[0];
          size_t at = s.column > 0 ? s.column - 1u : size_t(pick(0, int(line.size())));
          // insert() throws for a position beyond the string's size, so a short line is first
          // padded up to the sign's column. The line may then exceed the shape's maxLineLength.
          if (line.size() < at) line.resize(at, ' ');
          line.insert(at, s.text);
        }
        expectSameAnswers(rules, scanner, line, shape.what);
        // A gate over the first and last rules shuts only where neither matches.
        const SignGate gate{&rules.front(), &rules.back()};
        // Only matches() is checked, not admits(): a rule without signs admits lines but adds no
        // bit to the gate. An open gate proves nothing, so only a shut one is tested.
        if (!gate.mayMatch(scanner.scan(line))) {
          ASSERT_FALSE(rules.front().matches(line) || rules.back().matches(line))
              << shape.what << ", gate, line '" << line << "'";
        }
      }
      // A failed ASSERT in expectSameAnswers() returns from that function only; without this check
      // the remaining rounds would go on and repeat the failure.
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace norvek
