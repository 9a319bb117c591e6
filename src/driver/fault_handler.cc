#include "driver/fault_handler.h"

#include <signal.h>
#include <unistd.h>

#include <new>

#include "platform/signals.h"

namespace norvek {
namespace {

ExitProcedure* gExitProc = nullptr;  // the signal handler has no other way in
volatile sig_atomic_t gInFault = 0;

int codeOf(int sig, int siCode) {
  switch (sig) {
    case SIGFPE:
      return (siCode == FPE_INTDIV || siCode == FPE_INTOVF) ? kDivisionByZero : kInvalidFloat;
    default:
      return kGeneralProtectionFault;
  }
}

void onFault(int sig, siginfo_t* info, void*) {
  int code = codeOf(sig, info ? info->si_code : 0);
  // A fault inside the exit procedure must not loop.
  if (gInFault || !gExitProc) _exit(code);
  gInFault = 1;
  gExitProc->runInSignal(code, info ? info->si_addr : nullptr);
  _exit(code);
}

void onNewFailure() { raiseRunTimeError(kHeapOverflow, __builtin_return_address(0)); }

}  // namespace

void installFaultHandlers(ExitProcedure& exitProc) {
  gExitProc = &exitProc;
  // Its own stack, so that even a stack overflow is reported.
  static char altStack[64 * 1024];
  stack_t ss{};
  ss.ss_sp = altStack;
  ss.ss_size = sizeof altStack;
  sigaltstack(&ss, nullptr);
  struct sigaction sa{};
  sa.sa_sigaction = onFault;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGSEGV, SIGFPE, SIGBUS, SIGILL}) sigaction(sig, &sa, nullptr);
  // A closed pipe shows up as a failed write, which the writers report.
  signal(SIGPIPE, SIG_IGN);
  // A file size limit (ulimit -f) would kill the run without a word and
  // leave its temporary files; ignored, the write fails with "File too
  // large" and the run ends through its usual error path.
  signal(SIGXFSZ, SIG_IGN);
  std::set_new_handler(onNewFailure);
  prepareSignalSafeClock();
  installStopHandlers();
}

}  // namespace norvek
