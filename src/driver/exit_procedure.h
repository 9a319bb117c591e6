// The exit procedure: the last words of every run, whatever ended it.
#pragma once

#include "platform/platform.h"
#include "support/flavour.h"
#include "support/reporter.h"

namespace norvek {

class ExitProcedure {
 public:
  ExitProcedure(Reporter& rep, const Flavour& flavour) : rep_(rep), flavour_(flavour) {}

  // Runs once; later calls do nothing. `fault` marks a run-time fault at
  // `address`, whose code is the exit code; `detail`, the message of a
  // failed write naming the file and the reason, is shown plainly instead
  // of the fault's text, as is the lack of memory.
  void run(int exitCode, bool fault = false, const void* address = nullptr,
           const std::string& detail = {});
  // The run was asked to stop by a signal: the exit code is 128 + the
  // signal's number, and nobody is kept waiting for a key. Returns it.
  int runAfterStop(int signal);
  // From a fault handler: the same report with async-signal-safe calls
  // only, because the fault may have struck inside the allocator or stdio.
  void runInSignal(int exitCode, const void* address);
  bool done() const { return done_; }
  // The exit code answers a question (the definition check): nobody is
  // kept waiting for a key for it.
  void endsWithAnswer() { answer_ = true; }

 private:
  Reporter& rep_;
  const Flavour& flavour_;
  bool done_ = false;
  bool stopped_ = false;
  bool answer_ = false;
};

// "RUNTIME ERROR 216 AT 0040A1B2!!!"
std::string runTimeErrorText(int code, const void* address);

}  // namespace norvek
