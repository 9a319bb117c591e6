// File names as the configuration writes them: environment references
// between percent signs, and names placed in the program's directory.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "support/debug_log.h"

namespace norvek {

// Expands %NAME% with the environment (names in any letter case; an unset
// one gives nothing); "%%" is a single "%", a reference left open at the
// end is expanded all the same, and a lone trailing "%" is kept:
// "%LOGDIR%debug.log" -> "<LOGDIR>debug.log", "100%" -> "100%".
// Writes "parseStrEnv <text> -> <result>" to the debug log (level 4).
std::string parseStrEnv(std::string_view text, Platform& platform, DebugLog& log);

// The name in the program directory `exeDir` (which ends in "/"), unless
// it is rooted ("/...") or explicitly relative ("./...", "../...").
std::string addExeDir(std::string_view name, std::string_view exeDir);

}  // namespace norvek
