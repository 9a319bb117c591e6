#include "driver/exit_procedure.h"

#include <cinttypes>
#include <cstdio>

#include "platform/signals.h"
#include "support/dates.h"

namespace norvek {
namespace {

constexpr std::string_view kFaultText = "An unexpected error occurred. Please report to the author.";
constexpr std::string_view kKeyWait = "Press a key or wait 15 seconds..";

}  // namespace

std::string runTimeErrorText(int code, const void* address) {
  char buf[64];
  snprintf(buf, sizeof buf, "%08" PRIXPTR, reinterpret_cast<uintptr_t>(address));
  return "RUNTIME ERROR " + std::to_string(code) + " AT " + buf + "!!!";
}

void ExitProcedure::run(int exitCode, bool fault, const void* address,
                        const std::string& detail) {
  if (done_) return;
  done_ = true;
  // A fault or a signal ends the run without unwinding: the reports and
  // index written so far are left unfinished, and the previous ones stay.
  discardUnfinishedFiles();
  MessageArea& msg = rep_.messages();
  Platform& platform = rep_.platform();
  // A run that ends before the debug log was checked against the inputs
  // (an error in the configuration) checks it against those known now.
  if (std::string clash = rep_.releaseLog(); !clash.empty()) {
    msg.writeProblem(14, clash + ". Nothing is written..");
  }
  std::string suffix;
  // A full disk, a file size limit, a closed pipe or a lack of memory is
  // no fault of the program: a plain message naming the file and the
  // reason tells the operator what to do. The exit code keeps its number.
  const bool plain = fault && (!detail.empty() || exitCode == kHeapOverflow);
  if (plain) {
    const std::string text = detail.empty() ? std::string("Out of memory..") : detail;
    msg.writeProblem(14, text);
    rep_.writeLog(1, lkItem, "ERROR: " + text, true);
    msg.writeAt(2, 1, 7, "x");
    suffix = " (errorcode " + std::to_string(exitCode) + ")";
  } else if (fault) {
    const std::string_view first = kFaultText;
    std::string second = runTimeErrorText(exitCode, address);
    msg.writeProblem(10, first);
    msg.writeProblem(12, second);
    rep_.writeLog(1, lkItem, first);
    rep_.writeLog(1, lkItem, second);
  } else if (exitCode != 0) {
    msg.writeAt(2, 1, 7, "x");
    suffix = " (errorcode " + std::to_string(exitCode) + ")";
  } else {
    msg.writeAt(2, 1, 7, "\xFB");
    if (platform.random(4) == 0) {
      msg.writeMsg(11, "Thank you. It's been a great time working for you. Feel free to use me again.");
    }
  }
  std::string closing(flavour_.name);
  closing += " v";
  closing += kVersion;
  closing += " stopped" + suffix + ".";
  rep_.writeLog(2, lkLeave, closing, true);
  rep_.log().closeLogfile();

  Console& console = platform.console();
  // Only a person at the console is kept waiting, and not one who has
  // just asked the run to stop.
  if (exitCode != 0 && !stopped_ && !answer_ && platform.interactive()) {
    for (int i = 0; i < 6; ++i) platform.tone(i % 2 == 0 ? 500 : 550, 50);
    msg.writeMsg(10, kKeyWait);
    for (int pauses = 0; pauses < 31; ++pauses) {
      platform.sleepMs(500);
      if (console.keyPending() || stopSignal() != 0) break;
    }
  }
  console.discardKeys();
  console.placeCursor(msg.count() + 3);
  if (flavour_.hidesCursor) console.restoreCursor();
  console.flush();
}

int ExitProcedure::runAfterStop(int signal) {
  const int code = 128 + signal;
  if (done_) return code;
  stopped_ = true;
  char buffer[24];
  std::string text = "Stopped by ";
  text += signalName(signal, buffer);
  text += ".";
  rep_.showWarning(text);
  run(code);
  return code;
}

void ExitProcedure::runInSignal(int exitCode, const void* address) {
  if (done_) return;
  done_ = true;
  discardUnfinishedFilesInSignal();
  MessageArea& msg = rep_.messages();
  Console& console = rep_.platform().console();
  DebugLog& log = rep_.log();
  SafeText second;
  second.add("RUNTIME ERROR ").addDecimal(exitCode).add(" AT ");
  second.addHex(reinterpret_cast<uintptr_t>(address), 8).add("!!!");
  int row = msg.count() + 3;
  console.emergencyLine(row++, 10, kFaultText);
  console.emergencyLine(row++, 12, second.view());
  log.writeLogInSignal(1, lkItem, kFaultText, nullptr);
  log.writeLogInSignal(1, lkItem, second.view(), nullptr);
  SafeText closing;
  closing.add(flavour_.name).add(" v").add(kVersion).add(" stopped.");
  const DateTime now = dateTimeOf(signalSafeLocalSeconds());
  log.writeLogInSignal(2, lkLeave, closing.view(), &now);
  if (rep_.platform().interactive()) {
    // One bell for the six tones: a terminal has no pitch, and sleeping
    // between bells would only delay the wait.
    SafeText wait;
    wait.add("\a").add(kKeyWait);
    console.emergencyLine(row++, 10, wait.view());
    console.emergencyWaitForKey(15500);
  }
  console.emergencyRestore(row);
}

}  // namespace norvek
