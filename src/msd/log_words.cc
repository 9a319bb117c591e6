/*
 * Finds word w by counting the steps from blank to non-blank, and cuts it out as a view from
 * there.
 */
#include "msd/log_words.h"

namespace norvek {

int startOfWord(std::string_view line, int w) {
  if (w < 1) return 0;
  bool afterBlank = true;
  for (size_t i = 0; i < line.size(); ++i) {
    bool blank = line[i] == ' ';
    // For w = 2 in "  one  two", w drops to 1 at column 3 and to 0 at column 8.
    if (!blank && afterBlank && --w == 0) return static_cast<int>(i) + 1;
    afterBlank = blank;
  }
  return 0;
}

std::string_view wordText(std::string_view line, int w) {
  int start = startOfWord(line, w);
  if (start == 0) return {};
  std::string_view rest = line.substr(static_cast<size_t>(start) - 1);
  return rest.substr(0, rest.find(' '));
}

}  // namespace norvek
