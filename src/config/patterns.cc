/*
 * Keeps patterns in a vector of nodes linked by index and looks values up with the same byte-wise
 * comparison that placed them, so an equal pattern is met on the value's path. Stored text and
 * looked-up values are both cut at "@" and to 18 characters. The keyword readers raise file
 * patterns to upper case, so lookups need upper-case names.
 */
#include "config/patterns.h"

#include <algorithm>

#include "support/text.h"

namespace norvek {

std::string_view PatternTree::patternKey(std::string_view text) {
  text = text.substr(0, text.find('@'));
  return text.substr(0, kMaxPattern);
}

void PatternTree::addPattern(std::string_view text) {
  text = text.substr(0, text.find('@'));
  text = trimRightView(text).substr(0, kMaxPattern);

  int32_t* link = nullptr;
  if (!nodes_.empty()) {
    int32_t at = 0;
    while (at >= 0) {
      Node& node = nodes_[at];
      int order = text.compare(node.pattern());
      if (order == 0) return;
      link = order < 0 ? &node.smaller : &node.greater;
      at = *link;
    }
  }
  int32_t fresh = static_cast<int32_t>(nodes_.size());
  if (link) *link = fresh;  // before push_back: the vector may move
  Node node;
  std::copy(text.begin(), text.end(), node.text.begin());
  node.length = static_cast<uint8_t>(text.size());
  nodes_.push_back(node);
}

bool PatternTree::matchesPattern(std::string_view value) const {
  value = patternKey(value);
  int32_t at = nodes_.empty() ? -1 : 0;
  while (at >= 0) {
    const Node& node = nodes_[at];
    std::string_view pattern = node.pattern();
    int order = value.compare(pattern);
    if (order == 0) return true;
    if (!pattern.empty() && pattern.back() == '*' &&
        value.starts_with(pattern.substr(0, pattern.size() - 1)))
      return true;
    at = order < 0 ? node.smaller : node.greater;
  }
  return false;
}

void PatternTrees::readExcludeAka(std::string_view line) {
  excludeAkas.addPattern(wordsFromView(line, 2));
}

void PatternTrees::readIncludeAka(std::string_view line) {
  includeAkas.addPattern(wordsFromView(line, 2));
}

void PatternTrees::readExcludeFile(std::string_view line) {
  excludeFiles.addPattern(upperCase(wordsFromView(line, 2)));
}

void PatternTrees::readIncludeFile(std::string_view line) {
  includeFiles.addPattern(upperCase(wordView(line, 2)));
}

}  // namespace norvek
