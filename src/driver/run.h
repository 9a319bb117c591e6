// The run-wide objects, created at start-up and alive until the process
// ends. The steps of the run take what they need from here.
#pragma once

#include <string>
#include <vector>

#include "config/aliases.h"
#include "config/cfg_reader.h"
#include "config/cfg_settings.h"
#include "config/graphic_chars.h"
#include "config/line_names.h"
#include "config/link_groups.h"
#include "config/log_decl.h"
#include "config/patterns.h"
#include "config/statistic_list.h"
#include "driver/exit_procedure.h"
#include "lang/lang_texts.h"
#include "platform/platform.h"
#include "support/flavour.h"
#include "support/reporter.h"
#include "support/run_settings.h"
#include "support/spinner.h"

namespace norvek {

struct Run {
  Run(Platform& p, const Flavour& f, std::vector<std::string> arguments)
      : platform(p),
        flavour(f),
        args(std::move(arguments)),
        rep(p, std::string(f.name)),
        spinner(rep.messages()),
        exitProc(rep, f) {}

  Platform& platform;
  const Flavour& flavour;
  std::vector<std::string> args;
  Reporter rep;
  Spinner spinner;
  ExitProcedure exitProc;
  RunSettings settings;
  CfgSettings cfg;
  StatisticList statistics;
  LinkGroups linkGroups;
  Aliases aliases;
  LineNames lineNames;
  PatternTrees patterns;
  LangTexts langTexts;
  GraphicChars graphicChars;
  LogDeclList mailerLogs;
  LogDeclList requestLogs;

  CfgTargets cfgTargets() {
    return CfgTargets{cfg,      settings,  statistics,   linkGroups, aliases,    lineNames,
                      patterns, langTexts, graphicChars, mailerLogs, requestLogs};
  }
};

// The whole run from start-up to the closing summary. Ends by returning
// normally or by throwing Halt / RunTimeError.
void runSequence(Run& run);

// Runs the program: the sequence, then the exit procedure. Returns the
// exit code.
int realMain(const Flavour& flavour, int argc, char** argv);

}  // namespace norvek
