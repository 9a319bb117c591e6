// The configuration file reader: reads the configuration file (and one
// include file) line by line, stores the simple settings itself and hands
// every other line to the table or definition that owns it.
#pragma once

#include <string>
#include <string_view>

#include "config/config.h"
#include "support/cfg_messages.h"
#include "support/flavour.h"
#include "support/reporter.h"

namespace norvek {

// Reads settings.cfgFileName (the one findCfgFile finds while it is still
// "!DEFAULTCFGFILE!"); its relative names are taken from its folder.
// Errors end the run through the reporter unless dontStop is set.
void readCfgFile(Config& config, Reporter& reporter, const Flavour& flavour);

// The file and line a configuration message points at: the include file
// while one is read, otherwise the configuration file.
class CfgPosition : public CfgMessages {
 public:
  explicit CfgPosition(Reporter& reporter) : reporter_(reporter) {}

  // "<text> (<file>,<line>)." through showError.
  void cfgError(std::string_view text) override;
  // The same through showWarning, then a short pause so that a person at
  // the console can read it before it scrolls away.
  void cfgWarning(std::string_view text) override;

  std::string fileName;
  int lineNr = 0;

 private:
  std::string withPosition(std::string_view text) const;

  Reporter& reporter_;
};

}  // namespace norvek
