// What a report body needs to write the current statistic: the run-wide
// tables, the settings, the statistic list and the open report. The driver
// fills one per run; bodies read it and write through reportLine.
#pragma once

#include <string>
#include <string_view>

#include "config/cfg_settings.h"
#include "config/graphic_chars.h"
#include "config/link_groups.h"
#include "config/statistic.h"
#include "config/statistic_list.h"
#include "lang/lang_texts.h"
#include "reports/report_output.h"
#include "support/flavour.h"
#include "support/reporter.h"
#include "support/run_settings.h"
#include "support/spinner.h"

namespace norvek {

struct ReportContext {
  Reporter& rep;
  Spinner& spinner;
  const Flavour& flavour;
  const RunSettings& settings;
  const CfgSettings& cfg;
  const LangTexts& lang;
  const GraphicChars& chars;
  const LinkGroups& linkGroups;
  StatisticList& statistics;
  // The open report of the current statistic; set by buildStatistic.
  LineSink* out = nullptr;

  Statistic& current() { return statistics.current(); }
  const StatCounters& counters() { return current().counters; }
  // The output switch test for the current statistic.
  bool switchOn(OutputSwitch sw);
  void reportLine(std::string_view text) { out->reportLine(text); }

  const std::string& text(LangKey key) const { return lang.text(key); }
  const std::string& glyph(GraphicChar entry) const { return chars.text(entry); }
  std::string glyphs(GraphicChar entry, int n) const { return chars.repeated(entry, n); }
};

}  // namespace norvek
