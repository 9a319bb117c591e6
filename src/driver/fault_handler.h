// Turns the process's fatal signals and memory exhaustion into run-time
// errors that end through the exit procedure, and lets SIGINT, SIGTERM and
// SIGHUP stop the run through it too.
#pragma once

#include "driver/exit_procedure.h"

namespace norvek {

// Installs the handlers; `exitProc` must live until the process ends.
void installFaultHandlers(ExitProcedure& exitProc);

}  // namespace norvek
