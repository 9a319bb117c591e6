// Where the configuration is when the command line names none: the places
// a Unix program's users look first, the program's own folder last.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace norvek {

struct CfgChoice {
  std::string fileName;  // from the root
  std::string how;       // which place it is, for the debug log and the help
};

inline constexpr const char* kSystemCfgFile = "/etc/norvek/norvek.cfg";

// $NORVEK_CONFIG when it is set (whether or not the file exists: a name
// given on purpose is never passed over), else the first that exists of
// $XDG_CONFIG_HOME/norvek/norvek.cfg (~/.config/norvek/norvek.cfg when
// that is unset), `systemFile` and norvek.cfg in `exeDir`; when none
// exists, the one in `exeDir`, whose "cannot be opened" then says so.
CfgChoice findCfgFile(Platform& platform, const std::string& exeDir,
                      const std::string& systemFile = kSystemCfgFile);

// The lines the help shows about it.
std::vector<std::string> cfgSearchHelp(const CfgChoice& choice);

}  // namespace norvek
