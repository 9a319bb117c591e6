// What a report body needs to write the statistic being built: the parts
// of the configuration it reads, that statistic and the open report. The
// driver makes one per run; buildStatistic sets the statistic and the
// report, bodies read it and write through reportLine.
#pragma once

#include <string>
#include <string_view>

#include "config/config.h"
#include "reports/report_output.h"
#include "support/flavour.h"
#include "support/reporter.h"
#include "support/spinner.h"

namespace norvek {

struct ReportContext {
  ReportContext(Reporter& reporter, Spinner& spin, const Flavour& f, Config& config)
      : rep(reporter), spinner(spin), flavour(f), settings(config.settings), cfg(config.cfg),
        lang(config.langTexts), chars(config.graphicChars), linkGroups(config.linkGroups),
        statistics(config.statistics), lineNames(config.lineNames) {}

  Reporter& rep;
  Spinner& spinner;
  const Flavour& flavour;
  const RunSettings& settings;
  const CfgSettings& cfg;
  const LangTexts& lang;
  const GraphicChars& chars;
  const LinkGroups& linkGroups;
  StatisticList& statistics;
  // LINENAME names for the rows of a line statistic.
  const LineNames& lineNames;
  // The statistic being built, number `index` of the list, and its open
  // report; set by buildStatistic.
  Statistic* statistic = nullptr;
  int index = 0;
  LineSink* out = nullptr;
  // Finished reports wait here until the last one is built; without it
  // each report goes in place when it is finished.
  PendingFiles* pending = nullptr;

  Statistic& current() { return *statistic; }
  const StatCounters& counters() { return current().counters; }
  // The output switch test for the current statistic.
  bool switchOn(OutputSwitch sw);
  void reportLine(std::string_view text) { out->reportLine(text); }

  const std::string& text(LangKey key) const { return lang.text(key); }
  const std::string& glyph(GraphicChar entry) const { return chars.text(entry); }
  std::string glyphs(GraphicChar entry, int n) const { return chars.repeated(entry, n); }
};

}  // namespace norvek
