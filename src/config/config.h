// Everything the configuration file and the command line produce, in one
// object: the driver owns one per run, readCfgFile and the command line
// fill it, and the readers and report writers take it whole or take the
// parts they need.
#pragma once

#include "config/aliases.h"
#include "config/cfg_settings.h"
#include "config/graphic_chars.h"
#include "config/line_names.h"
#include "config/link_groups.h"
#include "config/log_decl.h"
#include "config/patterns.h"
#include "config/statistic_list.h"
#include "lang/lang_texts.h"
#include "support/run_settings.h"

namespace norvek {

struct Config {
  CfgSettings cfg;
  RunSettings settings;  // wanted date, exeDir, cfgFileName; filled further by the run
  StatisticList statistics;
  LinkGroups linkGroups;
  Aliases aliases;
  LineNames lineNames;
  PatternTrees patterns;
  LangTexts langTexts;
  GraphicChars graphicChars;
  LogDeclList mailerLogs;
  LogDeclList requestLogs;
};

}  // namespace norvek
