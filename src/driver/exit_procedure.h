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
  // `address`, whose code is the exit code.
  void run(int exitCode, bool fault = false, const void* address = nullptr);
  bool done() const { return done_; }

 private:
  Reporter& rep_;
  const Flavour& flavour_;
  bool done_ = false;
};

// "RUNTIME ERROR 216 AT 0040A1B2!!!"
std::string runTimeErrorText(int code, const void* address);

}  // namespace norvek
