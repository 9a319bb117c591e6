// Everything the program tells its operator passes through the Reporter:
// the debug log, the console message area, errors and warnings.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "support/debug_log.h"
#include "support/file_roles.h"
#include "support/message_area.h"

namespace norvek {

// Thrown by haltProgram; the driver catches it and runs the exit procedure.
// Never catch it anywhere else.
struct Halt {
  int code;
};

// A run-time fault (disk write error, heap overflow, ...): ends the run
// through the exit procedure with a Pascal run-time error code.
struct RunTimeError {
  int code;
  const void* address;
  // The message naming the file and the system's reason, when a file
  // could not be written.
  std::string detail;
};

// Pascal's run-time error numbers.
enum RunTimeErrorCode : int {
  kDiskWriteError = 101,
  kDivisionByZero = 200,
  kHeapOverflow = 203,
  kInvalidFloat = 207,
  kGeneralProtectionFault = 216,
};

[[noreturn]] void raiseRunTimeError(int code, const void* address, std::string detail = {});

class Reporter {
 public:
  Reporter(Platform& platform, std::string programName);

  Platform& platform() { return platform_; }
  DebugLog& log() { return log_; }
  MessageArea& messages() { return messages_; }
  const std::string& programName() const { return programName_; }

  void writeLog(int level, int kind, std::string_view text, bool stamp = false) {
    log_.writeLog(level, kind, text, stamp);
  }
  void writeMsg(int colour, std::string_view text) { messages_.writeMsg(colour, text); }

  // Shows the text in yellow, logs "ERROR: <text>" and ends the run with 255
  // unless dontStop is set; then the caller goes on, and the run, when it
  // ends normally, ends with 255 all the same.
  void showError(std::string_view text);
  void showWarning(std::string_view text);
  void beep(int hertz, int ms);
  [[noreturn]] void haltProgram(int code);
  // Opens the debug log; a failure is reported with showError. Nothing is
  // written to the file before releaseLog.
  void openLogfile(const std::string& name, bool create, int level);
  // Forgets the held debug logs unwritten: the run writes nothing.
  void dropLog();
  // The clash of the held debug log with a file known so far, or empty.
  std::string logClash() const;
  // Checks the held debug log against the inputs and outputs known so far
  // (every spelling of the log options and keyword) and starts
  // writing it; on a clash the file is left untouched and the text of the
  // clash comes back (the caller reports it).
  std::string releaseLog();

  // The files the run reads, checked against every file it writes.
  FileRoles& files() { return files_; }
  const FileRoles& files() const { return files_; }

  // The exit status of a run that ends normally: 1 when something the run
  // was asked to read could not be read, 255 after an error that -DONTSTOP
  // did not let end the run.
  void raiseExitStatus(int code) { exitStatus_ = std::max(exitStatus_, code); }
  int exitStatus() const { return exitStatus_; }

  bool dontStop = false;
  bool beepOnWarning = false;

 private:
  Platform& platform_;
  std::string programName_;
  DebugLog log_;
  MessageArea messages_;
  FileRoles files_;
  int exitStatus_ = 0;
  // Logs that a later log option replaced before they were checked.
  struct RetiredLog {
    std::string name;
    bool append;
    std::string lines;
    bool created;  // the option created the file empty
  };
  std::vector<RetiredLog> retired_;
};

}  // namespace norvek
