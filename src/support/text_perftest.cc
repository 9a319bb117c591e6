// Times the word and number routines the log readers call for every line.
#include <chrono>
#include <cstdio>
#include <string>

#include "support/numbers.h"
#include "support/text.h"

using namespace norvek;

int main() {
  const std::string line =
      "+ 05 Mar 07:04:09 BINK Session with 2:240/12.3 (Some System, Joe Sysop) 12345 bytes";
  constexpr int kRounds = 2000000;
  auto start = std::chrono::steady_clock::now();
  // Every result goes into the sum, which is printed at the end, so the optimizer can't drop the
  // calls.
  long long sum = 0;
  for (int i = 0; i < kRounds; ++i) {
    int words = wordCount(line);
    sum += words;
    // The line has 14 words, so this asks for the 13th, "12345", and wordStart has to walk nearly
    // the whole line.
    sum += wordView(line, words - 1).size();
    sum += valInt(wordView(line, words - 1));
    sum += textBetweenView(line, "(", ")").size();
    sum += wordsFromView(line, 6).size();
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d lines in %.3f s (%.0f ns/line) [%lld]\n", kRounds, seconds,
              seconds * 1e9 / kRounds, sum);
  return 0;
}
