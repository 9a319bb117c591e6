// Address and file name patterns: sessions and requested files that are not
// counted (EXCLUDE_AKA, EXCLUDE_FILE) and the exceptions to that
// (INCLUDE_AKA, INCLUDE_FILE). Each alias keeps one more tree of addresses.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace norvek {

// An unbalanced binary search tree of patterns of up to 18 characters,
// ordered byte-wise. Lookups test only the patterns on the value's path, so
// whether a wildcard pattern matches depends on the order of insertion; the
// configurations in use rely on that, so the tree is never rebalanced.
class PatternTree {
 public:
  static constexpr size_t kMaxPattern = 18;

  // The part of a pattern or value that is compared: everything from the
  // first "@" on removed (a domain never takes part), cut to 18 characters.
  static std::string_view patternKey(std::string_view text);

  // Stores the text unless an equal pattern is already there. Trailing
  // blanks (left over from "addr @domain" or an untidy line) are dropped:
  // no address or value carries them, so they could only make the pattern
  // dead.
  void addPattern(std::string_view text);
  // True when the value equals a pattern on its path, or a pattern on its
  // path ends with "*" and the value begins with what precedes the "*".
  bool matchesPattern(std::string_view value) const;

  bool empty() const { return nodes_.empty(); }
  size_t size() const { return nodes_.size(); }

 private:
  struct Node {
    std::array<char, kMaxPattern> text{};
    uint8_t length = 0;
    int32_t smaller = -1;
    int32_t greater = -1;
    std::string_view pattern() const { return {text.data(), length}; }
  };
  std::vector<Node> nodes_;  // nodes_[0] is the root
};

// The four run-wide pattern trees and the configuration keywords that fill
// them.
struct PatternTrees {
  PatternTree excludeAkas, includeAkas, excludeFiles, includeFiles;

  // EXCLUDE_AKA / INCLUDE_AKA <address>: the rest of the line from word 2,
  // as typed.
  void readExcludeAka(std::string_view line);
  void readIncludeAka(std::string_view line);
  // EXCLUDE_FILE <file>: the rest of the line from word 2, in upper case.
  void readExcludeFile(std::string_view line);
  // INCLUDE_FILE <file>: word 2 alone, in upper case.
  void readIncludeFile(std::string_view line);

  // A session of this address is not counted: it is excluded and not
  // included again.
  bool akaExcluded(std::string_view aka) const {
    return excludeAkas.matchesPattern(aka) && !includeAkas.matchesPattern(aka);
  }
  // The same for a requested file; the caller passes the name in upper case.
  bool fileExcluded(std::string_view upperName) const {
    return excludeFiles.matchesPattern(upperName) &&
           !includeFiles.matchesPattern(upperName);
  }
};

}  // namespace norvek
