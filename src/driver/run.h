// The run-wide objects, created at start-up and alive until the process
// ends. The steps of the run take what they need from here.
#pragma once

#include <string>
#include <vector>

#include "config/config.h"
#include "driver/exit_procedure.h"
#include "platform/platform.h"
#include "support/flavour.h"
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
};

// The whole run from start-up to the closing summary. Ends by returning
// normally or by throwing Halt / RunTimeError.
void runSequence(Run& run);

// Runs the program: the sequence, then the exit procedure. Returns the
// exit code.
int realMain(const Flavour& flavour, int argc, char** argv);

}  // namespace norvek
