/*
 * Checks the text routines with tables of inputs and expected results, and the two searches
 * against std::string_view::find. The tables hold the edge cases: empty texts, widths and word
 * numbers of zero or less, positions past the end, and letters next to the ends of the alphabet.
 * The searches run over fixed lines in full combination and then over random short texts, whose
 * generators have fixed seeds so that a failure comes back on the next run.
 */
#include "support/text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace norvek {
namespace {

struct PadCase {
  const char* text;
  int width;
  const char* expected;
};

// The same kind of input tells the functions apart: "abcde" at width 3 stays whole in padRight but
// is cut to "abc" by fitLeft, and fitRight too keeps the start of a long text, not its end. The
// centering cases cover an odd and an even rest: 8 - 3 = 5 and 9 - 3 = 6 give 2 and 3 blanks.
TEST(TextTest, Padding) {
  const PadCase padRightCases[] = {
      {"ab", 4, "ab  "}, {"abcde", 3, "abcde"}, {"", 2, "  "}, {"ab", -1, "ab"}};
  for (const auto& c : padRightCases)
    EXPECT_EQ(padRight(c.text, c.width), c.expected) << c.text << "," << c.width;

  const PadCase fitLeftCases[] = {
      {"ab", 4, "ab  "}, {"abcde", 3, "abc"}, {"abc", 3, "abc"}, {"abc", 0, ""}};
  for (const auto& c : fitLeftCases)
    EXPECT_EQ(fitLeft(c.text, c.width), c.expected) << c.text << "," << c.width;

  const PadCase fitRightCases[] = {
      {"12345", 3, "123"}, {"ab", 4, "  ab"}, {"abc", 3, "abc"}, {"", 2, "  "}};
  for (const auto& c : fitRightCases)
    EXPECT_EQ(fitRight(c.text, c.width), c.expected) << c.text << "," << c.width;

  const PadCase centerCases[] = {
      {"abc", 8, "  abc"}, {"abc", 9, "   abc"}, {"abc", 3, "abc"}, {"abcdef", 2, "abcdef"}};
  for (const auto& c : centerCases)
    EXPECT_EQ(centerText(c.text, c.width), c.expected) << c.text << "," << c.width;

  EXPECT_EQ(fitRightWith("7", 3, "0"), "007");
  EXPECT_EQ(fitRightWith("7", 3, "xyz"), "xx7");
  EXPECT_EQ(fitRightWith("7", 3, ""), "7");
  // An empty fill stops the padding only; a text that is too long is still cut.
  EXPECT_EQ(fitRightWith("12345", 3, ""), "123");
}

TEST(TextTest, ResultsAreCutAt255) {
  std::string longText(300, 'x');
  // Here the text itself is cut, while the next line cuts the width to pad to.
  EXPECT_EQ(padRight(longText, 400).size(), 255u);
  EXPECT_EQ(padRight("a", 400).size(), 255u);
  EXPECT_EQ(fitLeft("a", 400).size(), 255u);
  EXPECT_EQ(fitRight("a", 400).size(), 255u);
  // (600 - 1) / 2 gives 299 blanks, so the cut at 255 leaves blanks only and the letter is gone.
  EXPECT_EQ(centerText("a", 600).size(), 255u);
  EXPECT_EQ(charString("-", 300).size(), 255u);
}

TEST(TextTest, CharString) {
  EXPECT_EQ(charString("-", 3), "---");
  // Only the fill's first byte is repeated, and a byte above 0x7F is kept as it is.
  EXPECT_EQ(charString("\xC4x", 2), "\xC4\xC4");
  EXPECT_EQ(charString("", 3), "");
  EXPECT_EQ(charString("-", 0), "");
  EXPECT_EQ(charString("-", -4), "");
}

TEST(TextTest, Trimming) {
  std::string s = "  a b  ";
  trimLeft(s);
  EXPECT_EQ(s, "a b  ");
  EXPECT_EQ(trimRight("  a b  "), "  a b");
  // The tab stops the trimming, as it isn't a blank.
  EXPECT_EQ(trimRight("\ta\t "), "\ta\t");
  EXPECT_EQ(trimRight("   "), "");
  EXPECT_EQ(trimLeftView("   "), "");
}

// One row serves both families: `word` is what wordAt and wordView give for n, `from` what
// wordsFrom gives.
struct WordCase {
  const char* text;
  int n;
  const char* word;
  const char* from;
};

// The row with n = 0 shows where they part: there is no word 0, but the rest of the line starts at
// the first word. The row "a  b  c " shows that trailing blanks stay in the rest and never in the
// word.
TEST(TextTest, Words) {
  const WordCase cases[] = {
      {"  one two", 1, "one", "one two"},
      {"  one two", 2, "two", "two"},
      {"  one two", 3, "", ""},
      {"one", 2, "", ""},
      {"one", 0, "", "one"},
      {"a  b  c", 2, "b", "b  c"},
      {"a  b  c ", 3, "c", "c "},
      {"a\tb c", 1, "a\tb", "a\tb c"},
      {"", 1, "", ""},
      {"   ", 1, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wordAt(c.text, c.n), c.word) << '"' << c.text << "\" " << c.n;
    EXPECT_EQ(wordView(c.text, c.n), c.word) << '"' << c.text << "\" " << c.n;
    EXPECT_EQ(wordsFrom(c.text, c.n), c.from) << '"' << c.text << "\" " << c.n;
  }

  const std::pair<const char*, int> counts[] = {
      {"", 0}, {"   ", 0}, {"  a  b ", 2}, {"a", 1}, {"a\tb", 1}, {" x y z", 3}};
  for (const auto& [text, count] : counts) EXPECT_EQ(wordCount(text), count) << text;

  std::string line = " first middle  last ";
  // The count is also the number of the last word, whatever blanks surround it.
  EXPECT_EQ(wordAt(line, wordCount(line)), "last");
}

TEST(TextTest, CopyRange) {
  EXPECT_EQ(copyRange("abcdef", 2, 4), "bcd");
  EXPECT_EQ(copyRange("abcdef", 4, 4), "d");
  EXPECT_EQ(copyRange("abcdef", 4, 3), "");
  EXPECT_EQ(copyRange("abcdef", 5, 99), "ef");
  // The start lies one past the last byte, the nearest position that gives nothing.
  EXPECT_EQ(copyRange("abcdef", 7, 9), "");
  EXPECT_EQ(copyRange("abcdef", 0, 2), "ab");
}

// The rows cover a missing end mark, a missing or empty start mark, an empty end mark, which takes
// the rest of the line, and a second end mark, which is ignored.
TEST(TextTest, TextBetween) {
  struct Case {
    const char* text;
    const char* start;
    const char* end;
    const char* expected;
  } cases[] = {
      {"say \"hi there\" and \"bye\"", "\"", "\"", "hi there"},
      {"say \"open", "\"", "\"", "open"},
      {"no marks", "\"", "\"", ""},
      {"x[ab]cd]", "[", "]", "ab"},
      {"keyFILE=abc;", "FILE=", ";", "ILE=abc"},  // only the mark's first byte goes
      {"abc", "", "c", ""},
      {"abc", "a", "", "bc"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(textBetween(c.text, c.start, c.end), c.expected) << c.text;
}

// The compared part ends at n or at the pattern's end: "abc" agrees with "ab" for n = 5, since
// only two bytes count. "ab" against "abc*" with n = 3 fails for being too short, and n = 0
// compares nothing and holds.
TEST(TextTest, StartsSame) {
  struct Case {
    const char* text;
    const char* pattern;
    int n;
    bool expected;
  } cases[] = {
      {"abcdef", "abc*", 3, true},  {"abxdef", "abc*", 3, false},
      {"ab", "abc*", 3, false},     {"anything", "x", 0, true},
      {"abc", "ab", 5, true},       {"", "", 3, true},
      {"Abc", "abc", 3, false},     {"ab", "ab", 2, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(startsSame(c.text, c.pattern, c.n), c.expected)
        << c.text << " " << c.pattern << " " << c.n;
}

TEST(TextTest, LetterCase) {
  // "{" follows "z" and "@" comes just before "A", so a range one byte too wide would change them.
  // "[" and "`" do the same for lowerCase.
  EXPECT_EQ(upperCase("abz{AZ@\x84\x81"), "ABZ{AZ@\x84\x81");
  EXPECT_EQ(lowerCase("ABZ[az`\x8E"), "abz[az`\x8E");
}

// The search by a rare byte finds what the plain search finds, from every
// start, with the anchor at the text's front, middle and end, texts that
// overlap themselves, hits cut off by the line's end, and lines of few
// bytes where every position is a near miss.
TEST(TextTest, FindTextAgreesWithFind) {
  const std::vector<std::string> lines = {
      "- 01 Jan 00:12:58 [4939] rcvd: file.zip (12345, 1234.56 CPS, 2:5020/1)",
      "+ 01 Jan 00:13:02 [4939] done (to 2:5020/1@fidonet, OK, S/R: 1/2 (3/4 bytes))",
      "", " ", "(", " (", "  ((( ((  ( ", ", , ,,", "aaaaab", "ab(ab(ab(", "x] done (", "(((("};
  const std::vector<std::string> texts = {
      " (", ", ", "] done (to ", "] ", "(", " ", "ab(", "b(ab", "aab", "((", "( ", "zz",
      "bytes))", "2:5020/1", "", "S/R: "};
  for (const std::string& line : lines) {
    for (const std::string& text : texts) {
      // The last start lies one past the line's end, where find gives npos even for the empty
      // text; at the end itself the empty text is still found.
      for (size_t from = 0; from <= line.size() + 1; ++from) {
        ASSERT_EQ(findText(line, text, from), std::string_view(line).find(text, from))
            << "'" << text << "' in '" << line << "' from " << from;
      }
    }
  }
  std::mt19937 random(11);
  for (int round = 0; round < 20000; ++round) {
    auto some = [&](size_t most) {
      std::string s(random() % (most + 1), ' ');
      // With only five different bytes and texts of up to four, real hits, near misses and
      // overlaps come up often.
      for (char& c : s) c = " (a,]"[random() % 5];
      return s;
    };
    const std::string line = some(24);
    const std::string text = some(4);
    // The remainder takes in size() + 1, so the start past the end is tried here as well.
    const size_t from = random() % (line.size() + 2);
    ASSERT_EQ(findText(line, text, from), std::string_view(line).find(text, from))
        << "'" << text << "' in '" << line << "' from " << from;
  }
}

// The n-th occurrence found from the given anchor byte is the one the
// plain search finds by stepping from one start to the next, for every
// anchor of the text (the rarest one, the others and one past the end),
// texts of every length the compare loads words for (1 to past 16),
// occurrences that overlap and texts that end the line.
TEST(TextTest, FindOccurrenceAgreesWithPlainSearch) {
  // Going on one byte behind the last start, and not behind its end, lets occurrences overlap:
  // "aa" stands in "aaa" at 0 and at 1.
  auto plain = [](std::string_view line, std::string_view text, int n) {
    size_t pos = line.find(text);
    for (int k = 2; k <= n && pos != std::string_view::npos; ++k) pos = line.find(text, pos + 1);
    return pos;
  };
  const std::vector<std::string> lines = {
      "+ 01 Jan 00:14:15 [4197] rcvd: 34d7f894.pkt (288558, 137819.88 CPS, 2:280/891@fidonet)",
      "+ 01 Jan 00:13:02 [4939] done (to 2:5020/1@fidonet, OK, S/R: 1/2 (3/4 bytes))",
      "", "a", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "abcdefghabcdefghXabcdefghabcdefghY",
      "] ] ] ]] ]]] ", "x] done (to x] done (to "};
  // "abcdefghabcdefgh" has 16 bytes, the longest text compared by two loads; with the "Y" it has
  // 17 and goes to memcmp.
  const std::vector<std::string> texts = {
      "a", "]", " (", ", ", "aa", "aab", "] ] ", "] done (", "] done (to ", "aaaaaaaa",
      "abcdefghabcdefgh", "abcdefghabcdefghY", "aaaaaaaaaaaaaaaaab", "bytes))", "zz"};
  for (const std::string& line : lines) {
    for (const std::string& text : texts) {
      // The last anchor equals the text's size, which findOccurrence has to treat as 0.
      for (size_t anchor = 0; anchor <= text.size(); ++anchor) {
        for (int n = 1; n <= 4; ++n) {
          ASSERT_EQ(findOccurrence(line, text, anchor, n), plain(line, text, n))
              << "'" << text << "' *" << n << " by byte " << anchor << " in '" << line << "'";
        }
      }
    }
  }
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    auto some = [&](size_t least, size_t most) {
      std::string s(least + random() % (most - least + 1), ' ');
      for (char& c : s) c = "a] ("[random() % 4];
      return s;
    };
    const std::string line = some(0, 40);
    // The text has at least one byte: the anchor below is a remainder by its size, and for an
    // empty text findOccurrence gives npos where find gives a position.
    const std::string text = some(1, 20);
    const size_t anchor = random() % text.size();
    const int n = 1 + static_cast<int>(random() % 3);
    ASSERT_EQ(findOccurrence(line, text, anchor, n), plain(line, text, n))
        << "'" << text << "' *" << n << " by byte " << anchor << " in '" << line << "'";
  }
}

}  // namespace
}  // namespace norvek
