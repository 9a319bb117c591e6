#include "support/reporter.h"

namespace norvek {

void raiseRunTimeError(int code, const void* address, std::string detail) {
  throw RunTimeError{code, address, std::move(detail)};
}

Reporter::Reporter(Platform& platform, std::string programName)
    : platform_(platform),
      programName_(std::move(programName)),
      log_([&platform] { return platform.now(); }, platform.files()),
      messages_(platform.console()) {
  log_.onWriteError([this](const std::string& text) { messages_.writeProblem(14, text); });
}

void Reporter::showError(std::string_view text) {
  messages_.writeProblem(14, text);
  std::string line = "ERROR: ";
  line += text;
  writeLog(1, lkItem, line, true);
  if (!dontStop) haltProgram(255);
  // The run goes on, but a script or cron must still learn that it was
  // not clean: the status is that of the error that did not stop it.
  raiseExitStatus(255);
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
  // An earlier log that a later option replaces has not been checked
  // against the inputs yet: its lines wait for the check with the others.
  if (log_.held()) {
    const bool created = log_.createdByOpen();
    retired_.push_back(RetiredLog{log_.fileName(), log_.appending(), log_.takeHeld(), created});
  }
  log_.closeLogfile();
  // A re-created log is emptied, not deleted, and only once it is known
  // not to be one of the run's inputs (see releaseLog).
  if (int rc = log_.openFile(name, !create); rc != 0) {
    showError(std::string(create ? "Could not create" : "Could not open") + " logfile (" + name +
              ",rc:" + std::to_string(rc) + ").. (" + errorText(rc) + ")");
    return;
  }
  log_.start(level, programName_);
}

std::string Reporter::logClash() const {
  if (!log_.held()) return {};
  const FileRole* input = files_.anyClash(fileKey(log_.fileName()));
  return input ? clashText("debug log", log_.fileName(), *input) : std::string();
}

void Reporter::dropLog() {
  // An option's file that did not exist before is not left behind empty.
  for (const RetiredLog& retired : retired_) {
    if (retired.created) deleteFile(retired.name);
  }
  retired_.clear();
  log_.discardHeld(true);
}

std::string Reporter::releaseLog() {
  std::string clash;
  for (RetiredLog& retired : retired_) {
    if (const FileRole* input = files_.anyClash(fileKey(retired.name))) {
      if (clash.empty()) clash = clashText("debug log", retired.name, *input);
      continue;
    }
    OutputFile file(platform_.files());
    int rc = retired.append ? file.append(retired.name) : file.create(retired.name);
    if (rc == 0) rc = file.put(retired.lines);
    if (const int closed = file.closeFile(); rc == 0) rc = closed;
    if (rc != 0) {
      writeMsg(14, "Could not write logfile (" + retired.name + ").. (" + errorText(rc) + ")");
    }
  }
  retired_.clear();
  if (!clash.empty()) {
    log_.discardHeld(true);
    return clash;
  }
  clash = logClash();
  if (!clash.empty()) {
    log_.discardHeld(true);
    return clash;
  }
  if (int rc = log_.release(); rc != 0) {
    writeMsg(14, "Could not write logfile (" + log_.fileName() + ").. (" + errorText(rc) + ")");
  }
  return {};
}

}  // namespace norvek
