// Builds a pattern tree and an alias list from arbitrary lines and checks
// that every stored pattern is found again and lookups stay in bounds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "config/aliases.h"
#include "config/patterns.h"
#include "support/text.h"
#include "test_util.h"

using namespace norvek;
using test::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  PatternTree tree;
  Aliases aliases;
  DebugLog log([] { return DateTime{}; });
  std::vector<std::string_view> lines;
  while (!input.empty()) {
    size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    lines.push_back(line);
    tree.addPattern(line);
    aliases.addAlias(wordView(line, 1), line, log);
  }
  check(tree.size() <= lines.size());
  for (std::string_view line : lines) {
    // What was stored is the line cut at "@", without trailing blanks, cut
    // to 18; looking up that key must find it.
    std::string_view key = line.substr(0, line.find('@'));
    key = trimRightView(key).substr(0, PatternTree::kMaxPattern);
    check(tree.matchesPattern(key));
    if (auto name = aliases.findAlias(key)) check(name->size() <= kMaxText);
  }
  return 0;
}
