// The run-wide objects, created at start-up and alive until the process
// ends. The steps of the run take what they need from here.
#pragma once

#include <string>
#include <vector>

#include "config/config.h"
#include "driver/exit_procedure.h"
#include "platform/platform.h"
#include "support/flavour.h"
#include "support/pending_files.h"
#include "support/reporter.h"
#include "support/spinner.h"

namespace norvek {

struct Run {
  Run(Platform& p, const Flavour& f, std::vector<std::string> arguments)
      : platform(p),
        flavour(f),
        args(std::move(arguments)),
        rep(p, std::string(f.name)),
        spinner(rep.messages()),
        exitProc(rep, f) {}

  Platform& platform;
  const Flavour& flavour;
  std::vector<std::string> args;
  Reporter rep;
  Spinner spinner;
  ExitProcedure exitProc;
  Config config;
  // The reports and index files written, waiting to be put in place.
  PendingFiles pending;
  // The output folders this run writes into, locked against other runs.
  std::vector<FolderLock> folderLocks;
  // The outputs are known to the clash checks (see noteOutputs).
  bool outputsNoted = false;
};

// The whole run from start-up to the closing summary. Ends by returning
// normally or by throwing Halt / RunTimeError.
void runSequence(Run& run);

// How the sequence ended: its exit code, a stop signal noticed (0: none),
// or a run-time fault at `address` (`detail`: the message of a failed
// write).
struct RunEnd {
  int code = 0;
  int stop = 0;
  bool fault = false;
  const void* address = nullptr;
  std::string detail;
};

// The exit procedure for that end; returns the exit code. A stop signal
// that comes once the new files are being put in place is too late: the
// run ends as completed and says so.
int endRun(Run& run, const RunEnd& end);

// The sequence, then the exit procedure, whatever way the sequence ended.
// Returns the exit code.
int runToEnd(Run& run);

// Runs the program: the sequence, then the exit procedure. Returns the
// exit code.
int realMain(const Flavour& flavour, int argc, char** argv);

}  // namespace norvek
