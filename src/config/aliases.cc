/*
 * Files address patterns under alias names and finds the name for an address by walking the
 * entries from the oldest on.
 */
#include "config/aliases.h"

#include <algorithm>

#include "support/text.h"

namespace norvek {


void Aliases::addAlias(std::string_view aliasName, std::string_view line,
                       DebugLog& log) {
  // Tested before an entry is made, so a block holding only lines such as "@fidonet" leaves no
  // entry behind.
  if (trimRightView(PatternTree::patternKey(line)).empty()) return;

  auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return equalsNoCase(e.name, aliasName);
  });
  if (entry == entries_.end()) {
    entries_.push_back(Entry{std::string(aliasName.substr(0, kMaxText)), {}});
    entry = entries_.end() - 1;
  }
  entry->addresses.addPattern(line);

  std::string text = "inserted alias for ";
  text.append(aliasName).append(" (").append(line).append(").");
  log.writeLog(4, lkItem, text);
}

std::optional<std::string_view> Aliases::findAlias(std::string_view address) const {
  // The view returned points into the entry's name and can dangle once addAlias grows the vector.
  for (const Entry& entry : entries_)
    if (entry.addresses.matchesPattern(address)) return entry.name;
  return std::nullopt;
}

}  // namespace norvek
