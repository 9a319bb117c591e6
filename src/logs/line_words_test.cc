/*
 * Compares LineWords with wordView and wordCount on six fixed lines and 394 generated ones, which
 * are the same on every run because the seed is fixed.
 */
#include "logs/line_words.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "support/text.h"

namespace norvek {
namespace {

// Split once, the words must be those wordView finds from the line's start.
TEST(LineWords, AgreesWithWordView) {
  const std::string fixed[] = {"",
                               " ",
                               "one",
                               "  one  two   ",
                               "+ 02.03.26 21:14:09 MXB (Sende 412876) C:\\FILES\\NODELIST.Z61",
                               "a b c d e f g h i j k l"};
  unsigned seed = 99;
  for (int n = 0; n < 400; ++n) {
    std::string line;
    if (n < static_cast<int>(std::size(fixed))) {
      line = fixed[n];
    } else {
      seed = seed * 1103515245u + 12345u;
      // The generator's low bits repeat after a few steps, so the higher ones are used; lengths
      // run from 0 to 39.
      const size_t length = (seed >> 16) % 40;
      for (size_t i = 0; i < length; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The tab must stay inside a word, since only ' ' separates.
        line += " ab\t"[(seed >> 16) % 4];
      }
    }
    LineWords words(line);
    // Both ends go one past the valid numbers: word 10 must be empty even for the twelve-word
    // line, whose last() is still "l".
    for (int w = 0; w <= LineWords::kWords + 1; ++w) {
      const std::string_view expected = w <= LineWords::kWords ? wordView(line, w) : "";
      EXPECT_EQ(words[w], expected) << "'" << line << "' word " << w;
    }
    EXPECT_EQ(words.last(), wordView(line, wordCount(line))) << "'" << line << "'";
  }
}

}  // namespace
}  // namespace norvek
