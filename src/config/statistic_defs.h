// Statistic definitions: STATISTIC lines of the configuration, -STAT=
// options of the command line, the global OUTPUT switches and the test
// whether an output switch is in effect for a statistic.
#pragma once

#include <optional>
#include <string_view>

#include "config/config.h"
#include "support/cfg_messages.h"
#include "support/reporter.h"

namespace norvek {

class DefinitionFields;
struct DefinitionForm;

class StatisticDefs {
 public:
  StatisticDefs(Config& config, Reporter& reporter)
      : statistics_(config.statistics), settings_(config.cfg), linkGroups_(config.linkGroups),
        cfgDir_(config.settings.cfgDir), reporter_(reporter) {}

  // STATISTIC <mode> [<dir>] <time> <file> [<switch> ...], the whole line.
  void defineStatistic(std::string_view line, CfgMessages& messages);
  // -STAT=<mode>,[<dir>,]<time>,<file>[,<switch>...] (or -STAT:), as typed.
  // The first one of the run discards the statistics defined before.
  void defineStatisticFromCmdLine(std::string_view argument);
  // OUTPUT <switch> ..., the whole line.
  void setGlobalSwitches(std::string_view line, CfgMessages& messages);

 private:
  // The one parser behind both spellings; `form` holds their differences.
  void define(DefinitionFields& fields, const DefinitionForm& form,
              CfgMessages& messages);
  // The steps of define, field by field.
  void readMode(DefinitionFields& fields, const DefinitionForm& form, CfgMessages& messages,
                Statistic& st);
  // False when a direction word of a freq statistic was taken, so that the
  // first switch does not clear the others.
  bool readDirection(DefinitionFields& fields, const DefinitionForm& form, CfgMessages& messages,
                     Statistic& st);
  // False when the window was refused and the statistic removed again.
  bool readTime(DefinitionFields& fields, const DefinitionForm& form, CfgMessages& messages,
                Statistic& st);
  void readSwitches(DefinitionFields& fields, const DefinitionForm& form, CfgMessages& messages,
                    Statistic& st, bool clearOnFirstSwitch);
  std::string expandName(std::string_view name);
  // TOP=<n>: the rows a top or cost ranking keeps.
  static bool isTopWord(std::string_view word);
  void readTopWord(const std::string& word, Statistic& st, CfgMessages& messages);
  void logSwitch(OutputSwitch sw);

  StatisticList& statistics_;
  CfgSettings& settings_;
  const LinkGroups& linkGroups_;
  const std::string& cfgDir_;
  Reporter& reporter_;
};

// Whether switch `sw` is in effect for the statistic: its own setting, or
// the global one when it follows OUTPUT.
bool switchOn(const Statistic& statistic, const CfgSettings& settings, OutputSwitch sw);

// The switch of a code ("LG" ... "GR", upper case), or nothing.
std::optional<OutputSwitch> switchOfCode(std::string_view upperCode);

// The format of a FORMAT= value ("TEXT", "CSV", "JSON", "HTML", upper
// case), or nothing.
std::optional<ReportFormat> formatOfWord(std::string_view upperWord);
// The format an output name asks for by its extension (.csv, .json, .html,
// .htm, in any case); text for every other name.
ReportFormat formatOfName(std::string_view outputName);
// "text", "csv", "json", "html".
std::string_view formatName(ReportFormat format);

// Short names for progress lines.
std::string_view modusName(StatModus modus);  // "mailer" ... "freq"
std::string_view dirName(StatDir dir);        // "in", "out", "inOut"
std::string_view timeName(StatTime time);     // "day" ... "all"

}  // namespace norvek
