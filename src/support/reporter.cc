#include "support/reporter.h"

namespace norvek {

void raiseRunTimeError(int code, const void* address) { throw RunTimeError{code, address}; }

Reporter::Reporter(Platform& platform, std::string programName)
    : platform_(platform),
      programName_(std::move(programName)),
      log_([&platform] { return platform.now(); }),
      messages_(platform.console()) {}

void Reporter::showError(std::string_view text) {
  messages_.writeProblem(14, text);
  std::string line = "ERROR: ";
  line += text;
  writeLog(1, lkItem, line, true);
  if (!dontStop) haltProgram(255);
}

void Reporter::showWarning(std::string_view text) {
  std::string line = "WARNING: ";
  line += text;
  writeLog(1, lkItem, line, true);
  messages_.writeProblem(14, text);
  if (beepOnWarning) beep(2000, 100);
}

void Reporter::beep(int hertz, int ms) {
  // A batch run never sleeps.
  if (platform_.interactive()) platform_.tone(hertz, ms);
}

void Reporter::haltProgram(int code) { throw Halt{code}; }

void Reporter::openLogfile(const std::string& name, bool create, int level) {
  log_.closeLogfile();
  std::string code;
  if (create) {
    if (fileExists(name)) {
      if (int rc = deleteFile(name); rc != 0) {
        showError("Could not create logfile (" + name + ",rc:" + std::to_string(rc) + ")..");
      }
    }
    if (int rc = log_.openFile(name, false); rc != 0) {
      showError("Could not create logfile (" + name + ",rc:" + std::to_string(rc) + ")..");
      return;
    }
  } else if (int rc = log_.openFile(name, true); rc != 0) {
    showError("Could not open logfile (" + name + ",rc:" + std::to_string(rc) + ")..");
    return;
  }
  log_.start(level, programName_);
}

}  // namespace norvek
