#include "msd/field_spec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "msd/log_words.h"
#include "msd/msd_test_support.h"

namespace norvek {
namespace {

std::string extract(std::string_view spec, std::string_view line) {
  test::RecordingMessages messages;
  FieldSpec parsed = parseFieldSpec(spec, messages);
  EXPECT_TRUE(messages.seen.empty()) << spec << ": " << messages.seen.front();
  return std::string(extractField(line, parsed));
}

TEST(FieldSpecTest, Extracts) {
  const std::string longLine = "abc" + std::string(250, '.') + "YZ";  // 255 characters
  struct Case {
    std::string_view spec;
    std::string_view line;
    std::string_view field;
  } cases[] = {
      // The start is where the text itself stands, the end just before its text.
      {R"~(STRING="(",STRING=")")~", "call (abc) ok", "(abc"},
      {R"~(STRING="("+1,STRING=")")~", "call (abc) ok", "abc"},
      {"WORDNR=3,WORDNR=4-2", "one two three four five", "three"},
      {"WORDNR=3,WORDNR=4", "one two three four five", "three f"},
      {"WORDNR=2,EOL", "one two  three", "two  three"},
      {"wordnr=2+1,wordnr=3-2", "ab cde fg", "de"},
      {"WORDNR=5,EOL", "a b", ""},
      {R"(STRING="x"*3,EOL)", "axbxc", ""},
      {R"(STRING="x"*2,EOL)", "axbxc", "xc"},
      {R"(STRING="x"*2+1,STRING="x"*3)", "1x2x3x4", "3"},
      // An occurrence begins behind the previous one's start, never on it.
      {R"~(STRING=" ("*2,STRING=")"*2)~", "a (b) (c)", " (c"},
      {R"(STRING="aa"*2,EOL)", "aaa", "aa"},
      {R"(STRING="end",EOL)", "the end", "end"},           // the text ends the line
      {R"(STRING="ends",EOL)", "the end", ""},             // cut by the line's end
      {R"(STRING="]"*2,EOL)", "[1] [2]", "]"},             // the last byte
      {R"(STRING="x",EOL)", "", ""},
      // An end text before the start gives nothing, as does one at column 1.
      {R"(STRING="start",STRING="end")", "x end start", ""},
      {R"(ABSPOS=1,STRING="e")", "end", ""},
      {R"~(STRING="(",STRING=")")~", "no brackets", ""},
      {"ABSPOS=10,ABSPOS=14", "0123456789ABCDEFG", "9ABCD"},
      {"ABSPOS=10,ABSPOS=14,", "0123456789ABCDEFG", "9ABCD"},
      {"ABSPOS=10,ABSPOS=30", "0123456789ABCDEFG", "9ABCDEFG"},
      {"ABSPOS=20,EOL", "0123456789ABCDEFG", ""},
      {"ABSPOS=1,EOL", "", ""},
      // Offsets wrap on 8 bits: 3 - 5 is 254.
      {R"(STRING="c"-5,EOL)", "abcdef", ""},
      {R"(STRING="c"-5,EOL)", longLine, "YZ"},
      {R"(ABSPOS=2,STRING="d"+255)", "abcdef", "b"},
      // A start of 0 reads from column 1 and keeps the length e - s + 1.
      {R"(STRING="b"-2,ABSPOS=3)", "abcdef", "abcd"},
      {R"(STRING="addr: "+6,EOL)", "+ 01 Jan 03:21:12 [4011] addr: 2:241/537@fidonet",
       "2:241/537@fidonet"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(extract(c.spec, c.line), c.field) << c.spec << " on '" << c.line << "'";
  }
}

TEST(FieldSpecTest, ParsesBothHalves) {
  test::RecordingMessages messages;
  FieldSpec spec = parseFieldSpec(R"(String=",x"*3-2,Abspos=200)", messages);
  EXPECT_TRUE(messages.seen.empty());
  EXPECT_EQ(spec.start.text, ",x");
  EXPECT_EQ(spec.start.occurrence, 3);
  EXPECT_EQ(spec.start.offset, -2);
  EXPECT_EQ(spec.end.absPos, 200);
  EXPECT_FALSE(spec.end.toEndOfLine);

  spec = parseFieldSpec(R"(WORDNR=4-1,STRING="]"*2+3)", messages);
  EXPECT_TRUE(messages.seen.empty());
  EXPECT_EQ(spec.start.wordNr, 4);
  EXPECT_EQ(spec.start.offset, -1);
  EXPECT_EQ(spec.end.text, "]");
  EXPECT_EQ(spec.end.occurrence, 2);
  EXPECT_EQ(spec.end.offset, 3);
}

TEST(FieldSpecTest, Words) {
  struct Case {
    std::string_view line;
    int w;
    int start;
    std::string_view text;
  } cases[] = {
      {"one two three", 1, 1, "one"},
      {"  one  two", 2, 8, "two"},
      {"one\ttwo three", 2, 9, "three"},  // a tab belongs to the word
      {"one two", 3, 0, ""},
      {"one two", 0, 0, ""},
      {"", 1, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(startOfWord(c.line, c.w), c.start) << c.line << " " << c.w;
    EXPECT_EQ(wordText(c.line, c.w), c.text) << c.line << " " << c.w;
  }
}

// The field rule read the plain way: each occurrence by
// std::string_view::find from behind the previous one's start, positions
// from 1 on 8 bits. The extraction, which looks for each text by a byte
// chosen when the rule is read, must cut out the same piece of every line.
std::string_view plainExtract(std::string_view line, const FieldSpec& spec) {
  auto position = [&](const FieldHalf& half) {
    if (half.text.empty()) {
      if (half.absPos != 0) return int{half.absPos};
      if (half.wordNr != 0) return startOfWord(line, half.wordNr);
      return half.toEndOfLine ? static_cast<int>(line.size()) + 1 : 0;
    }
    size_t pos = line.find(half.text);
    for (int k = 2; k <= half.occurrence && pos != std::string_view::npos; ++k) {
      pos = line.find(half.text, pos + 1);
    }
    return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
  };
  const int start = position(spec.start);
  if (start == 0) return {};
  const int s = (start + spec.start.offset) & 0xFF;
  // The end stands before its text; the end of the line is its last byte.
  int end = position(spec.end);
  if (!spec.end.text.empty() || spec.end.toEndOfLine) end = end == 0 ? 0 : end - 1;
  if (end == 0) return {};
  const int e = (end + spec.end.offset) & 0xFF;
  if (e < s) return {};
  const size_t from = s == 0 ? 0 : static_cast<size_t>(s) - 1;
  if (from >= line.size()) return {};
  return line.substr(from, static_cast<size_t>(e - s + 1));
}

TEST(FieldSpecTest, ExtractsAsThePlainSearch) {
  const char* const specs[] = {
      R"(STRING="] addr: "+8,EOL)",      R"~(STRING=" ("+2,STRING=", ")~",
      R"(STRING="] done (to "+11,STRING=",")", R"(STRING="] "+2,EOL)",
      R"(STRING="["+1,STRING="]")",       R"(STRING="a"*3,STRING="a"*4)",
      R"(STRING="aa"*2-1,STRING="b")",    R"(STRING="abcdefghabcdefgh"*2,EOL)",
      R"(STRING="ab"-5,STRING="ab"*2+3)", R"(STRING="] ]"*2+250,EOL)",
      R"(STRING="]"+1,ABSPOS=40)",        R"(WORDNR=2,STRING="(")",
      R"(ABSPOS=3,STRING="a"*255)",       R"(STRING="Y",EOL)",
  };
  const std::string longLine = "a" + std::string(252, ']') + " aY";  // 256 bytes
  std::vector<std::string> lines = {
      "+ 01 Jan 00:14:15 [4197] rcvd: 34d7f894.pkt (288558, 137819.88 CPS, 2:280/891@fidonet)",
      "+ 01 Jan 00:13:02 [4939] done (to 2:5020/1@fidonet, OK, S/R: 1/2 (3/4 bytes))",
      "+ 01 Jan 03:21:12 [4011] addr: 2:241/537@fidonet",
      "] addr: ", "] done (to ", "aaaaaab", "b aaaa", "abcdefghabcdefghabcdefgh", "", "a",
      "ab ab ab ab", "] ] ] ] ]", "(", " (x, ", longLine};
  std::mt19937 random(3);
  for (int round = 0; round < 3000; ++round) {
    std::string line(random() % 300, ' ');
    for (char& c : line) c = "ab] (,["[random() % 7];
    lines.push_back(line);
  }
  for (const char* text : specs) {
    test::RecordingMessages messages;
    const FieldSpec spec = parseFieldSpec(text, messages);
    ASSERT_TRUE(messages.seen.empty()) << text << ": " << messages.seen.front();
    for (const std::string& line : lines) {
      const std::string_view got = extractField(line, spec);
      const std::string_view want = plainExtract(line, spec);
      // The same bytes of the line, not only equal texts.
      ASSERT_TRUE(got.data() == want.data() || want.empty()) << text << " on '" << line << "'";
      ASSERT_EQ(got, want) << text << " on '" << line << "'";
    }
  }
}

}  // namespace
}  // namespace norvek
