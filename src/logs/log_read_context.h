// What reading either family of logs takes from the run: the parts of the
// configuration both readers read or fill, and the wanted period. Each
// reader's context adds its own parts.
#pragma once

#include "config/config.h"
#include "support/date.h"
#include "support/pending_files.h"
#include "support/reporter.h"
#include "support/run_settings.h"
#include "support/spinner.h"

namespace norvek {

struct LogReadContext {
  LogReadContext(Config& config, Reporter& rep, Spinner& spin, Date first, Date last)
      : statistics(config.statistics), cfg(config.cfg), settings(config.settings),
        patterns(config.patterns), reporter(rep), spinner(spin), firstWanted(first),
        lastWanted(last) {}

  StatisticList& statistics;
  const CfgSettings& cfg;
  RunSettings& settings;
  const PatternTrees& patterns;
  Reporter& reporter;
  Spinner& spinner;
  // The wanted period of the family's logs (getFirstWantedDate and, with
  // SKIPEND, getLastWantedDate).
  Date firstWanted;
  Date lastWanted;
  // Index files wait here to go in place with the reports; without it
  // each goes in place when its log is closed.
  PendingFiles* pending = nullptr;
};

}  // namespace norvek
