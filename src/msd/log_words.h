// Blank-separated words of a log line, found without copying the line.
// A blank is the space character only; a tab belongs to a word.
#pragma once

#include <string_view>

namespace norvek {

// 1-based position of the first character of word w; 0 when the line has
// fewer words (or w < 1).
int startOfWord(std::string_view line, int w);

// Word w without its blanks; empty for w < 1 or a missing word.
std::string_view wordText(std::string_view line, int w);

}  // namespace norvek
