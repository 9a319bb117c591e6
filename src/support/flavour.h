// What tells the three executables apart. Everything else is shared.
#pragma once

#include <string_view>

namespace norvek {

struct Flavour {
  std::string_view name;     // banner name, "coming up"/"stopped" lines, "created by"
  std::string_view program;  // the executable's name, as the usage shows it
  bool cutsNamesTo83;        // requested file names are cut to 8.3
  bool hidesCursor;          // the cursor is hidden while the program runs
  bool acceptsHpfs;          // CREATE=HPFS: the year of the log's birth time
  bool sizesFromTerminal;    // the message window follows the terminal size
};

// One per executable: norvek, norvek-win, norvek-2.
inline constexpr Flavour kFlavourNorvek{"Norvek", "norvek", true, false, false, false};
inline constexpr Flavour kFlavourWin{"Norvek/win", "norvek-win", false, true, false, false};
inline constexpr Flavour kFlavourNorvek2{"Norvek/2", "norvek-2", false, true, true, true};

inline constexpr std::string_view kVersion = "1.53";

}  // namespace norvek
