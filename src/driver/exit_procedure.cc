#include "driver/exit_procedure.h"

#include <cinttypes>
#include <cstdio>

namespace norvek {

std::string runTimeErrorText(int code, const void* address) {
  char buf[64];
  snprintf(buf, sizeof buf, "%08" PRIXPTR, reinterpret_cast<uintptr_t>(address));
  return "RUNTIME ERROR " + std::to_string(code) + " AT " + buf + "!!!";
}

void ExitProcedure::run(int exitCode, bool fault, const void* address) {
  if (done_) return;
  done_ = true;
  MessageArea& msg = rep_.messages();
  Platform& platform = rep_.platform();
  std::string suffix;
  if (fault) {
    const std::string first = "An unexpected error occured. Please report to the author.";
    const std::string second = runTimeErrorText(exitCode, address);
    msg.writeMsg(10, first);
    msg.writeMsg(12, second);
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
  // Only a person at the console is kept waiting.
  if (exitCode != 0 && platform.interactive()) {
    for (int i = 0; i < 6; ++i) platform.tone(i % 2 == 0 ? 500 : 550, 50);
    msg.writeMsg(10, "Press a key or wait 15 seconds..");
    for (int pauses = 0; pauses < 31; ++pauses) {
      platform.sleepMs(500);
      if (console.keyPending()) break;
    }
  }
  console.discardKeys();
  console.placeCursor(msg.count() + 3);
  if (flavour_.hidesCursor) console.restoreCursor();
  console.flush();
}

}  // namespace norvek
