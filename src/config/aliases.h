// Aliases (ALIAS <name> ... ENDALIAS): a name that stands in the reports for
// the address of every system listed under it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/patterns.h"
#include "support/debug_log.h"

namespace norvek {

class Aliases {
 public:
  // One address line of the ALIAS block named `aliasName` (leading blanks
  // already removed). Blocks whose names differ only in letter case share
  // one entry, the one created first.
  void addAlias(std::string_view aliasName, std::string_view line, DebugLog& log);

  // The name of the first alias, in order of definition, whose addresses
  // match the address; nothing when none does.
  std::optional<std::string_view> findAlias(std::string_view address) const;

  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    std::string name;  // as typed in the first block of that name
    PatternTree addresses;
  };
  // In order of creation. The lookup goes from the oldest entry to the
  // newest; new entries never displace older ones.
  std::vector<Entry> entries_;
};

}  // namespace norvek
