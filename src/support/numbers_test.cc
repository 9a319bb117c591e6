#include "support/numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace norvek {
namespace {

TEST(NumbersTest, IntTextAndTwoDigits) {
  EXPECT_EQ(intText(0), "0");
  EXPECT_EQ(intText(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(intText(123), "123");
  const std::pair<int, const char*> cases[] = {
      {7, "07"}, {0, "00"}, {12, "12"}, {123, "123"}, {-5, "-5"}};
  for (const auto& [v, text] : cases) EXPECT_EQ(twoDigits(v), text) << v;
}

TEST(NumbersTest, Reading) {
  struct Case {
    const char* text;
    int32_t val;
    bool word, byte;
  } cases[] = {
      {"0", 0, true, true},
      {"255", 255, true, true},
      {"256", 256, true, false},
      {"65535", 65535, true, false},
      {"65536", 65536, false, false},
      {"-1", -1, false, false},
      {"+12", 12, true, true},
      {"  42", 42, true, true},
      {"42 ", 0, false, false},
      {"4x2", 0, false, false},
      {"", 0, false, false},
      {"-", 0, false, false},
      {"2147483647", 2147483647, false, false},
      {"-2147483648", -2147483647 - 1, false, false},
      {"2147483648", 0, false, false},
      {"99999999999999999999999", 0, false, false},
      {"$FF", 0, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(valInt(c.text), c.val) << c.text;
    uint16_t w = 7;
    EXPECT_EQ(tryWord(c.text, w), c.word) << c.text;
    EXPECT_EQ(w, c.word ? uint16_t(c.val) : 0) << c.text;
    uint8_t b = 7;
    EXPECT_EQ(tryByte(c.text, b), c.byte) << c.text;
    EXPECT_EQ(b, c.byte ? uint8_t(c.val) : 0) << c.text;
    int32_t l = 7;
    bool isLong = tryLong(c.text, l);
    EXPECT_EQ(l, c.val) << c.text;
    EXPECT_EQ(isLong, c.val != 0 || std::string(c.text) == "0") << c.text;
  }
}

// Numbers just past a power of two once came back as their remainder:
// 2^64 + 1 read as 1. Every value that does not fit must fail.
TEST(NumbersTest, NeverWraps) {
  struct Case {
    const char* text;
    bool ok;
    int64_t value;
  } cases[] = {
      {"4294967295", true, 4294967295LL},                  // 2^32 - 1
      {"4294967296", true, 4294967296LL},                  // 2^32
      {"4294967297", true, 4294967297LL},                  // 2^32 + 1
      {"9223372036854775807", true, INT64_MAX},            // 2^63 - 1
      {"-9223372036854775808", true, INT64_MIN},           // -2^63
      {"9223372036854775808", false, 0},                   // 2^63
      {"-9223372036854775809", false, 0},
      {"18446744073709551615", false, 0},                  // 2^64 - 1
      {"18446744073709551616", false, 0},                  // 2^64
      {"18446744073709551617", false, 0},                  // 2^64 + 1
      {"18446744073709551619", false, 0},
      {"36893488147419103233", false, 0},                  // 2^65 + 1
      {"000000000000000000000000000001", true, 1},         // long, but small
  };
  for (const auto& c : cases) {
    int64_t v = 7;
    EXPECT_EQ(scanDecimal(c.text, INT64_MIN, INT64_MAX, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
    // The narrow readers agree: none of these is a small number.
    const bool small = c.ok && c.value == 1;
    EXPECT_EQ(valInt(c.text), small ? 1 : 0) << c.text;
    uint8_t b = 9;
    EXPECT_EQ(tryByte(c.text, b), small) << c.text;
    uint16_t w = 9;
    EXPECT_EQ(tryWord(c.text, w), small) << c.text;
  }
  // 2^32 and 2^32 + 1 against a 32-bit range, and the error position.
  int64_t v = 0;
  int at = -1;
  EXPECT_FALSE(scanDecimal("4294967297", INT32_MIN, INT32_MAX, v, &at));
  EXPECT_EQ(at, 10);
  EXPECT_FALSE(scanDecimal("12x", 0, 100, v, &at));
  EXPECT_EQ(at, 3);
  EXPECT_TRUE(scanDecimal("-2147483648", INT32_MIN, INT32_MAX, v, &at));
  EXPECT_EQ(v, INT32_MIN);
  EXPECT_EQ(at, 0);
  EXPECT_FALSE(scanDecimal("0", 1, 31, v, &at));
}

// The scanner written the plain way, digit by digit with the limit checked
// before each step, for comparing the real one with.
bool plainScan(std::string_view text, int64_t lo, int64_t hi, int64_t& value, int& errorPos) {
  size_t pos = text.find_first_not_of(' ');
  if (pos == std::string_view::npos) pos = text.size();
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  errorPos = static_cast<int>(pos) + 1;
  if (pos == text.size()) return false;
  uint64_t limit = 0;
  if (negative && lo < 0) limit = lo == INT64_MIN ? uint64_t{1} << 63 : uint64_t(-lo);
  if (!negative && hi > 0) limit = uint64_t(hi);
  uint64_t magnitude = 0;
  for (; pos < text.size(); ++pos) {
    errorPos = static_cast<int>(pos) + 1;
    if (text[pos] < '0' || text[pos] > '9') return false;
    const uint64_t digit = uint64_t(text[pos] - '0');
    if (magnitude > limit / 10 || magnitude * 10 > limit - std::min(limit, digit) ||
        digit > limit) {
      return false;
    }
    magnitude = magnitude * 10 + digit;
  }
  value = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
  if (value < lo || value > hi) return false;
  errorPos = 0;
  return true;
}

// Same answer, value and error position as the plain scanner for texts
// around every limit the program reads with: the quick path for short
// numbers must not change what a long, stray or too large one gives.
TEST(NumbersTest, ScanDecimalAgreesWithPlainScan) {
  const std::vector<std::pair<int64_t, int64_t>> ranges = {
      {INT64_MIN, INT64_MAX}, {INT32_MIN, INT32_MAX}, {0, 255}, {0, 65535},
      {1, 31},                {0, 100},               {-5, -1}, {0, 0},
      {5, 5},                 {-999999999999999999, 999999999999999999}};
  std::vector<std::string> texts = {
      "", " ", "+", "-", " -", "0", "-0", "+0", "00", "  7", " +7", "1 ", "1x", "x1", "--1",
      "4294967295", "4294967296", "4294967297", "2147483647", "2147483648", "-2147483648",
      "-2147483649", "9223372036854775807", "9223372036854775808", "-9223372036854775808",
      "-9223372036854775809", "18446744073709551615", "18446744073709551616",
      "999999999999999999", "1000000000000000000", "-999999999999999999",
      "-1000000000000000000", "000000000000000000000000000001", "0000000000000000009",
      "256", "255", "65535", "65536", "9999", "0999", "1000", "-255", "-256", "999999999",
      "000000000", "0000000000", "1000000000", "32", "31", "99", "100", "101", " 99x", "1234567890123456789x"};
  // Random texts of digits, blanks, signs and a letter, up to 22 long,
  // mostly digits so that many are numbers near the 18-digit edge.
  std::mt19937 random(12);
  const std::string alphabet = "0123456789012345678901234567899 +-x";
  for (int i = 0; i < 4000; ++i) {
    std::string text;
    const int length = int(random() % 23);
    for (int k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
    texts.push_back(text);
  }
  for (const auto& [lo, hi] : ranges) {
    for (const auto& text : texts) {
      int64_t want = 7, got = 7;
      int wantAt = -1, gotAt = -1;
      const bool wantOk = plainScan(text, lo, hi, want, wantAt);
      const bool gotOk = scanDecimal(text, lo, hi, got, &gotAt);
      ASSERT_EQ(gotOk, wantOk) << '"' << text << "\" in " << lo << ".." << hi;
      EXPECT_EQ(gotAt, wantAt) << '"' << text << "\" in " << lo << ".." << hi;
      if (wantOk) {
        EXPECT_EQ(got, want) << '"' << text << '"';
      }
    }
  }
  // The quick path takes exactly the texts of 1 to 18 digits alone, with
  // the scanner's value.
  for (const auto& text : texts) {
    const bool digitsOnly = !text.empty() && text.size() <= 18 &&
                            text.find_first_not_of("0123456789") == std::string::npos;
    uint64_t quick = 7;
    ASSERT_EQ(readPlainDigits(text, quick), digitsOnly) << '"' << text << '"';
    int64_t want = 0;
    int at = 0;
    if (digitsOnly && plainScan(text, 0, INT64_MAX, want, at)) {
      EXPECT_EQ(quick, uint64_t(want)) << '"' << text << '"';
    }
  }
  // The narrow readers answer as the plain scanner over their ranges.
  for (const auto& text : texts) {
    int64_t want = 0;
    int at = 0;
    int32_t l = 7;
    const bool longOk = plainScan(text, INT32_MIN, INT32_MAX, want, at);
    ASSERT_EQ(tryLong(text, l), longOk) << '"' << text << '"';
    EXPECT_EQ(l, longOk ? want : 0) << '"' << text << '"';
    EXPECT_EQ(valInt(text), longOk ? want : 0) << '"' << text << '"';
    uint16_t w = 7;
    const bool wordOk = plainScan(text, 0, 65535, want, at);
    ASSERT_EQ(tryWord(text, w), wordOk) << '"' << text << '"';
    EXPECT_EQ(w, wordOk ? want : 0) << '"' << text << '"';
    uint8_t b = 7;
    const bool byteOk = plainScan(text, 0, 255, want, at);
    ASSERT_EQ(tryByte(text, b), byteOk) << '"' << text << '"';
    EXPECT_EQ(b, byteOk ? want : 0) << '"' << text << '"';
  }
}

TEST(NumbersTest, RealText2) {
  EXPECT_EQ(realText2(1.5), "1.50");
  EXPECT_EQ(realText2(12.5), "12.50");
  EXPECT_EQ(realText2(0), "0.00");
  EXPECT_EQ(realText2(-3.14159), "-3.14");
  EXPECT_EQ(realText2(1234567.891), "1234567.89");
}

TEST(NumbersTest, NumText) {
  struct Case {
    double value;
    int width;
    const char* right;
    const char* left;
  } cases[] = {
      {12, 4, "  12", "12  "},     {2.26, 4, " 2.3", "2.3 "},
      {2.96, 4, "   3", "3   "},   {1234.6, 4, "1235", "1235"},
      {123.4, 4, " 123", "123 "},  // "123.4" is too long: no decimal
      {12345, 3, "12345", "12345"}, {0, 3, "  0", "0  "},
      {0.04, 4, "   0", "0   "},   {-2.5, 5, " -2.5", "-2.5 "},
      {99.96, 4, " 100", "100 "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numText(c.value, c.width), c.right) << c.value << "," << c.width;
    EXPECT_EQ(numTextLeft(c.value, c.width), c.left) << c.value << "," << c.width;
  }
}

// Sums of hostile logs are held at the limits of their type, both ways,
// and for the 32-bit counters as for the 64-bit sums.
TEST(Numbers, ClampedArithmeticHoldsAtTheLimits) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
  EXPECT_EQ(addClamped(kMax - 1, 5), kMax);
  EXPECT_EQ(addClamped(kMin + 1, -5), kMin);
  EXPECT_EQ(addClamped(int64_t{40}, 2), 42);
  EXPECT_EQ(addClamped(kMax32, 1), kMax32);
  EXPECT_EQ(addClamped(int32_t{-kMax32}, -5), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(mulClamped(kMax / 2, 3), kMax);
  EXPECT_EQ(mulClamped(-(kMax / 2), 3), kMin);
  EXPECT_EQ(clampTo32(int64_t{1} << 40), kMax32);
  EXPECT_EQ(clampTo32(-(int64_t{1} << 40)), std::numeric_limits<int32_t>::min());
}

}  // namespace
}  // namespace norvek
