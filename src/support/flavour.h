// What tells the three executables apart. Everything else is shared.
#pragma once

#include <string_view>

namespace norvek {

struct Flavour {
  std::string_view name;     // banner name, "coming up"/"stopped" lines, "created by"
  bool cutsNamesTo83;        // requested file names are cut to 8.3
  bool hidesCursor;          // the cursor is hidden while the program runs
  bool acceptsHpfs;          // CREATE=HPFS: the year of the log's birth time
  bool sizesFromTerminal;    // the message window follows the terminal size
};

inline constexpr Flavour kFlavourNorvek{"Norvek", true, false, false, false};
inline constexpr Flavour kFlavourWin{"Norvek/win", false, true, false, false};
inline constexpr Flavour kFlavourOs2{"Norvek/2", false, true, true, true};

inline constexpr std::string_view kVersion = "1.53";

}  // namespace norvek
