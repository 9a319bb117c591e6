// The command line. One table holds every option (its text, whole word or
// prefix, the pass it acts in and its handler); each pass below walks the
// arguments through it: --version before anything, the log options at
// start-up, the configuration name and help request before the
// configuration file, and everything that overrides the file after it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/flavour.h"
#include "support/reporter.h"
#include "support/run_settings.h"

namespace norvek {

// --version anywhere on the command line: the run only tells its version.
bool versionRequested(const std::vector<std::string>& args);
// "Norvek/win v1.53" and a line end.
std::string versionLine(const Flavour& flavour);

// Start-up pass: -LOGAPPEND: and -LOGNEW:, each replacing the log of an
// earlier one.
void handleLogOptions(const std::vector<std::string>& args, Reporter& rep);

// First pass: -CFG:, -DONTSTOP and the help request (-h, -HELP, --HELP,
// -?, /?, -HILFE). Returns true when help was asked for (the caller shows
// it and ends the run). Named as the debug log's "CallProc" line reads.
bool LookforNewCfgfileNameOrHelpRequest(const std::vector<std::string>& args,
                                        RunSettings& run, Reporter& rep);

// Second pass: the options that override the configuration, in order.
// `defineStatistic` takes a -STAT= argument as typed. An argument that no
// pass knows is an error that points to --help.
void readCmdLine(const std::vector<std::string>& args, RunSettings& run, Reporter& rep,
                 const std::function<void(std::string_view)>& defineStatistic);

}  // namespace norvek
