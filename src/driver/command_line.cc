#include "driver/command_line.h"

#include "support/dates.h"
#include "support/numbers.h"
#include "support/text.h"

namespace norvek {
namespace {

bool isHelp(std::string_view upper) {
  return upper == "-?" || upper == "/?" || upper == "-HELP" || upper == "-HILFE" ||
         upper == "--HELP";
}

}  // namespace

bool versionRequested(const std::vector<std::string>& args) {
  for (const auto& arg : args) {
    if (upperCase(arg) == "--VERSION") return true;
  }
  return false;
}

std::string versionLine(const Flavour& flavour) {
  std::string line(flavour.name);
  line += " v";
  line += kVersion;
  line += '\n';
  return line;
}

void handleLogOptions(const std::vector<std::string>& args, Reporter& rep) {
  for (const auto& arg : args) {
    if (startsWithNoCase(arg, "-LOGAPPEND:")) {
      rep.openLogfile(arg.substr(11), false, 4);
    } else if (startsWithNoCase(arg, "-LOGNEW:")) {
      rep.openLogfile(arg.substr(8), true, 4);
    }
  }
}

bool LookforNewCfgfileNameOrHelpRequest(const std::vector<std::string>& args,
                                        RunSettings& run, Reporter& rep) {
  for (const auto& arg : args) {
    std::string upper = upperCase(arg);
    if (upper.compare(0, 5, "-CFG:") == 0) {
      // The name keeps its case: the file system tells case apart.
      run.cfgFileName = arg.substr(5);
    } else if (upper == "-DONTSTOP") {
      rep.dontStop = true;
    } else if (upper == "-NOWAIT") {
      run.noWait = true;
    } else if (isHelp(upper)) {
      return true;
    }
  }
  return false;
}

void readCmdLine(const std::vector<std::string>& args, RunSettings& run, Reporter& rep,
                 const std::function<void(std::string_view)>& defineStatistic) {
  int i = 0;
  for (const auto& arg : args) {
    ++i;
    rep.writeLog(4, lkItem, "cmdline parameter (" + std::to_string(i) + "): " + arg);
    std::string upper = upperCase(arg);
    if (upper.compare(0, 6, "-STAT:") == 0 || upper.compare(0, 6, "-STAT=") == 0) {
      defineStatistic(arg);
    } else if (upper.compare(0, 5, "-DAY:") == 0) {
      int n = valInt(std::string_view(arg).substr(5));
      if (n < 1 || n > 31) {
        rep.showError("Invalid day (" + arg.substr(5) + ").");
      } else {
        run.day = n;
      }
    } else if (upper.compare(0, 7, "-MONTH:") == 0) {
      int n = valInt(std::string_view(arg).substr(7));
      if (n < 1 || n > 12) {
        rep.showError("Invalid month (" + arg.substr(7) + ").");
      } else {
        run.month = n;
      }
    } else if (upper.compare(0, 6, "-YEAR:") == 0) {
      int32_t n = 0;
      if (!tryLong(std::string_view(arg).substr(6), n) || n < -32768 || n > 32767) {
        rep.showError("Invalid year (" + arg.substr(6) + ").");
      } else {
        run.year = n;
      }
    } else if (upper.compare(0, 10, "-SESSIONS:") == 0) {
      // The name keeps its case, like every file name.
      run.sessionsFile = arg.substr(10);
      if (run.sessionsFile.empty()) rep.showError("No file name given in '" + arg + "'..");
    } else if (upper == "-YESTERDAY") {
      setYesterday(run, rep.platform().now());
    } else if (upper.compare(0, 5, "-CFG:") == 0 || isHelp(upper) ||
               upper.compare(0, 11, "-LOGAPPEND:") == 0 || upper.compare(0, 8, "-LOGNEW:") == 0 ||
               upper.compare(0, 9, "-DONTSTOP") == 0 || upper == "-NOWAIT") {
      // Taken by an earlier pass.
    } else {
      rep.showError("Unknown commandline argument '" + arg + "'..");
    }
  }
}

}  // namespace norvek
