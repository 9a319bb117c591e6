#include "driver/command_line.h"

#include <array>
#include <span>

#include "support/dates.h"
#include "support/text.h"

namespace norvek {
namespace {

// When an option acts: --version before anything else, the log options at
// start-up, the configuration name and help before the configuration
// file, and everything that overrides the file after it.
enum class OptionPass { Version, StartUp, First, Second };

// What the handlers of all passes may need; a pass fills in its part.
struct OptionTargets {
  RunSettings* run = nullptr;
  Reporter* rep = nullptr;
  const std::function<void(std::string_view)>* defineStatistic = nullptr;
  bool found = false;  // --version or a help request was given
  // The arguments after the option that belong to it.
  std::span<const std::string> operands;
};

struct CmdOption {
  std::string_view text;  // in upper case
  bool prefix;            // only `text` is compared; the rest is the value
  OptionPass pass;
  // `arg` as typed; `value` is the part after a prefix, as typed.
  void (*handler)(OptionTargets& t, const std::string& arg, std::string_view value);
  // How many of the arguments after it the option takes as its own.
  size_t operands = 0;
};

void found(OptionTargets& t, const std::string&, std::string_view) { t.found = true; }

// The whole argument: the definition reader tells its own fields apart.
void statistic(OptionTargets& t, const std::string& arg, std::string_view) {
  (*t.defineStatistic)(arg);
}

void wantedPart(OptionTargets& t, WantedPart part, const char* what, std::string_view value) {
  if (!setWantedPart(*t.run, part, value)) {
    t.rep->showError(std::string("Invalid ") + what + " (" + std::string(value) + ").");
  }
}

// The definition check needs the definition and the log; the prefix form
// carries the first in itself.
void checkMsd(OptionTargets& t, const std::string& arg, std::string_view value) {
  const bool prefixed = t.operands.size() == 1;
  t.run->checkMsdFile = prefixed ? std::string(value) : t.operands.front();
  t.run->checkLogFile = t.operands.back();
  if (t.run->checkMsdFile.empty() || t.run->checkLogFile.empty()) {
    t.rep->showError("No file name given in '" + arg + "'..");
  }
}

// Whole words are compared whole: "-DONTSTOPXYZ" is no -DONTSTOP, and
// "-h" is the help, as most tools have it.
constexpr std::array kOptions{
    CmdOption{"--VERSION", false, OptionPass::Version, found},
    CmdOption{"-LOGAPPEND:", true, OptionPass::StartUp,
              [](OptionTargets& t, const std::string&, std::string_view value) {
                t.rep->openLogfile(std::string(value), false, 4);
              }},
    CmdOption{"-LOGNEW:", true, OptionPass::StartUp,
              [](OptionTargets& t, const std::string&, std::string_view value) {
                t.rep->openLogfile(std::string(value), true, 4);
              }},
    CmdOption{"-CFG:", true, OptionPass::First,
              [](OptionTargets& t, const std::string&, std::string_view value) {
                // The name keeps its case: the file system tells case apart.
                t.run->cfgFileName = value;
              }},
    CmdOption{"-DONTSTOP", false, OptionPass::First,
              [](OptionTargets& t, const std::string&, std::string_view) { t.rep->dontStop = true; }},
    CmdOption{"-NOWAIT", false, OptionPass::First,
              [](OptionTargets& t, const std::string&, std::string_view) { t.run->noWait = true; }},
    CmdOption{"--CHECK-MSD", false, OptionPass::First, checkMsd, 2},
    CmdOption{"-CHECKMSD:", true, OptionPass::First, checkMsd, 1},
    CmdOption{"-?", false, OptionPass::First, found},
    CmdOption{"/?", false, OptionPass::First, found},
    CmdOption{"-H", false, OptionPass::First, found},
    CmdOption{"-HELP", false, OptionPass::First, found},
    CmdOption{"--HELP", false, OptionPass::First, found},
    CmdOption{"-HILFE", false, OptionPass::First, found},
    CmdOption{"-STAT:", true, OptionPass::Second, statistic},
    CmdOption{"-STAT=", true, OptionPass::Second, statistic},
    CmdOption{"-DAY:", true, OptionPass::Second,
              [](OptionTargets& t, const std::string&, std::string_view value) {
                wantedPart(t, WantedPart::Day, "day", value);
              }},
    CmdOption{"-MONTH:", true, OptionPass::Second,
              [](OptionTargets& t, const std::string&, std::string_view value) {
                wantedPart(t, WantedPart::Month, "month", value);
              }},
    CmdOption{"-YEAR:", true, OptionPass::Second,
              [](OptionTargets& t, const std::string&, std::string_view value) {
                wantedPart(t, WantedPart::Year, "year", value);
              }},
    CmdOption{"-SESSIONS:", true, OptionPass::Second,
              [](OptionTargets& t, const std::string& arg, std::string_view value) {
                // The name keeps its case, like every file name.
                t.run->sessionsFile = value;
                if (value.empty()) t.rep->showError("No file name given in '" + arg + "'..");
              }},
    CmdOption{"-YESTERDAY", false, OptionPass::Second,
              [](OptionTargets& t, const std::string&, std::string_view) {
                setYesterday(*t.run, t.rep->platform().now());
              }},
};

const CmdOption* findOption(std::string_view arg) {
  const std::string upper = upperCase(arg);
  for (const CmdOption& option : kOptions) {
    if (option.prefix ? upper.starts_with(option.text) : upper == option.text) return &option;
  }
  return nullptr;
}

// Runs the handlers of one pass in the order of the arguments; the second
// pass also traces every argument and names the unknown ones. A pass that
// looks for --version or help stops at the first one found.
void readOptions(OptionPass pass, const std::vector<std::string>& args, OptionTargets& t) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (pass == OptionPass::Second) {
      t.rep->writeLog(4, lkItem, "cmdline parameter (" + std::to_string(i + 1) + "): " + arg);
    }
    const CmdOption* option = findOption(arg);
    if (option == nullptr) {
      if (pass == OptionPass::Second) {
        t.rep->showError("Unknown commandline argument '" + arg + "'.. For help use '--help'.");
      }
      continue;
    }
    // An option's operands are never read as options of their own.
    if (args.size() - i - 1 < option->operands) {
      if (pass == option->pass) {
        t.rep->showError("Missing file name after '" + arg + "'.. For help use '--help'.");
      }
      return;
    }
    t.operands = std::span<const std::string>(args).subspan(i + 1, option->operands);
    i += option->operands;
    if (option->pass != pass) continue;
    std::string_view value = option->prefix ? std::string_view(arg).substr(option->text.size())
                                            : std::string_view();
    option->handler(t, arg, value);
    if (t.found) return;
  }
}

}  // namespace

bool versionRequested(const std::vector<std::string>& args) {
  OptionTargets t;
  readOptions(OptionPass::Version, args, t);
  return t.found;
}

std::string versionLine(const Flavour& flavour) {
  std::string line(flavour.name);
  line += " v";
  line += kVersion;
  line += '\n';
  return line;
}

void handleLogOptions(const std::vector<std::string>& args, Reporter& rep) {
  OptionTargets t;
  t.rep = &rep;
  readOptions(OptionPass::StartUp, args, t);
}

bool LookforNewCfgfileNameOrHelpRequest(const std::vector<std::string>& args,
                                        RunSettings& run, Reporter& rep) {
  OptionTargets t;
  t.run = &run;
  t.rep = &rep;
  readOptions(OptionPass::First, args, t);
  return t.found;
}

void readCmdLine(const std::vector<std::string>& args, RunSettings& run, Reporter& rep,
                 const std::function<void(std::string_view)>& defineStatistic) {
  OptionTargets t;
  t.run = &run;
  t.rep = &rep;
  t.defineStatistic = &defineStatistic;
  readOptions(OptionPass::Second, args, t);
}

}  // namespace norvek
