#include "driver/fault_handler.h"

#include <csignal>
#include <new>

#include "platform/signals.h"

namespace norvek {
namespace {

ExitProcedure* gExitProc = nullptr;  // the signal handler has no other way in
volatile std::sig_atomic_t gInFault = 0;

int codeOf(FaultKind kind) {
  switch (kind) {
    case FaultKind::IntegerDivision: return kDivisionByZero;
    case FaultKind::FloatingPoint: return kInvalidFloat;
    case FaultKind::Other: break;
  }
  return kGeneralProtectionFault;
}

void onFault(FaultKind kind, const void* address) {
  const int code = codeOf(kind);
  // A fault inside the exit procedure must not loop.
  if (gInFault || !gExitProc) exitAtOnce(code);
  gInFault = 1;
  gExitProc->runInSignal(code, address);
  exitAtOnce(code);
}

void onNewFailure() { raiseRunTimeError(kHeapOverflow, __builtin_return_address(0)); }

}  // namespace

void installFaultHandlers(ExitProcedure& exitProc) {
  gExitProc = &exitProc;
  installFaultSignals(onFault);
  std::set_new_handler(onNewFailure);
  prepareSignalSafeClock();
  installStopHandlers();
}

}  // namespace norvek
