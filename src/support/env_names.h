// File names as the configuration writes them: environment references
// between percent signs, and relative names placed in the configuration
// file's folder.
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

// A relative name (with or without "./" or "../") in `folder`, which is
// empty or ends in "/"; a rooted name ("/...") and an empty one stay as
// they are. A configuration's names follow the configuration, as daemons
// read theirs, wherever the program is installed or started from.
std::string inFolder(std::string_view name, std::string_view folder);

// The folder part of a file name, up to and including its last "/";
// empty for a bare name.
std::string folderOf(std::string_view name);

}  // namespace norvek
