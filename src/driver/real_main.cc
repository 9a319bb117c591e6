#include <cstdio>
#include <exception>
#include <new>

#include "driver/command_line.h"
#include "driver/fault_handler.h"
#include "driver/output_checks.h"
#include "driver/run.h"
#include "platform/signals.h"

namespace norvek {

int endRun(Run& run, const RunEnd& end) {
  // However the run ended, its debug log may not be one of the outputs
  // the configuration named so far.
  noteOutputs(run);
  int stop = end.fault ? 0 : end.stop;
  if (stop != 0 && run.pending.committing()) {
    // Too late to leave the previous files: every new one is in place,
    // and the run says so instead of claiming to have been stopped.
    char buffer[24];
    run.rep.showWarning(std::string(signalName(stop, buffer)) +
                        " came after the new files were being put in place; the run was "
                        "completed.");
    stop = 0;
  }
  if (stop != 0) return run.exitProc.runAfterStop(stop);
  run.exitProc.run(end.code, end.fault, end.address, end.detail);
  return end.code;
}

int realMain(const Flavour& flavour, int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Before anything is drawn or logged: one line, as tools answer it.
  if (versionRequested(args)) {
    std::string line = versionLine(flavour);
    fwrite(line.data(), 1, line.size(), stdout);
    return fflush(stdout) == 0 ? 0 : 1;
  }
  Run run(systemPlatform(), flavour, std::move(args));
  installFaultHandlers(run.exitProc);
  return runToEnd(run);
}

int runToEnd(Run& run) {
  int code = 0;
  bool fault = false;
  const void* address = nullptr;
  std::string detail;
  int stop = 0;
  try {
    runSequence(run);
    code = run.rep.exitStatus();
    // A signal during the last steps, after the last place that looks.
    stop = stopSignal();
  } catch (const StopRequested& request) {
    stop = request.signal;
  } catch (const Halt& halt) {
    code = halt.code;
  } catch (const RunTimeError& error) {
    code = error.code;
    fault = true;
    address = error.address;
    detail = error.detail;
  } catch (const std::bad_alloc&) {
    code = kHeapOverflow;
    fault = true;
  } catch (const std::exception&) {
    // Pascal's "unhandled exception": nothing of ours throws anything else.
    code = 217;
    fault = true;
  }
  return endRun(run, RunEnd{code, stop, fault, address, detail});
}

}  // namespace norvek
