// Shared test helpers: a temporary directory, the fake platform, a
// recording message sink, the debug log scrapers and a runner for the real
// executables.
#pragma once

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "fake_platform.h"
#include "support/cfg_messages.h"
#include "support/debug_log.h"

namespace norvek::test {

// A fresh directory, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(const std::string& name) const;
  // Writes bytes to a file in the directory and returns its full name.
  std::string write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;

 private:
  std::string path_;
};

std::string readFile(const std::string& fullName);
void writeFile(const std::string& fullName, const std::string& bytes);

// A log the way it may reach a reader at `path`, by the name `way`:
// "fifo" (a FIFO a thread writes the bytes into; join it after reading),
// "whole.gz", "cut.gz" (the first half of the compressed bytes) or
// "plain.gz" (not compressed, under a compressed name).
std::thread placeLog(const std::string& way, const std::string& path, const std::string& bytes);

// A debug log at level 4 in a temporary directory of its own, for the
// tests of code that traces.
class TracedLog {
 public:
  TracedLog();
  // Closes the log and returns all that was written.
  std::string text();

  DebugLog log{[] { return DateTime{2026, 3, 5, 7, 4, 9}; }};

 private:
  TempDir dir_;
};

// A configuration message sink that keeps what it was told: errors and
// warnings apart, and both in order as "E:<text>" / "W:<text>".
class RecordingMessages : public CfgMessages {
 public:
  std::vector<std::string> errors, warnings, seen;
  void cfgError(std::string_view text) override {
    errors.emplace_back(text);
    seen.push_back("E:" + std::string(text));
  }
  void cfgWarning(std::string_view text) override {
    warnings.emplace_back(text);
    seen.push_back("W:" + std::string(text));
  }
};

// A fuzz target's invariant: a broken one aborts, and the fuzzer keeps the
// input that broke it.
inline void check(bool ok) {
  if (!ok) std::abort();
}

// A configuration message sink that drops what it is told, for the fuzz
// targets (errors are shown and reading goes on, as with -DONTSTOP).
class QuietMessages : public CfgMessages {
 public:
  void cfgError(std::string_view) override {}
  void cfgWarning(std::string_view) override {}
};

// The lines of a debug log's text that contain `part`, each from that
// text on; a last line without a line end counts too.
std::vector<std::string> logLinesWith(const std::string& log, std::string_view part);

// The "ERROR: <text>" and "WARNING: <text>" lines of a debug log's text,
// in order, without the time stamp that ends them.
std::vector<std::string> reportedLines(const std::string& log);

struct RunResult {
  int exitCode = -1;
  std::string out;  // standard output and standard error, interleaved
  std::string err;  // standard error alone, when asked to keep it apart
};

// A running executable, started with startProgram.
struct Started {
  int pid = -1;
  int outFd = -1;
  int errFd = -1;  // -1: standard error goes with standard output
};

// Runs one of the built executables ("norvek", "norvek-win", "norvek-2")
// in `cwd` with the arguments, stdin from /dev/null, and extra environment
// variables (SOURCE_DATE_EPOCH, TZ=UTC and LC_ALL=C are set unless given).
RunResult runProgram(const std::string& exe, const std::vector<std::string>& args,
                     const std::string& cwd,
                     const std::map<std::string, std::string>& env = {});

// The same, split in two steps; `splitErr` keeps standard error apart.
// `uid` >= 0 runs it as that user and group, without supplementary groups
// (the test must run as root).
Started startProgram(const std::string& exe, const std::vector<std::string>& args,
                     const std::string& cwd, const std::map<std::string, std::string>& env = {},
                     bool splitErr = false, int uid = -1);
// Collects the output until the program ends and waits for it.
RunResult finishProgram(Started started);

// Runs an executable as a job of a fresh pseudo-terminal: its standard
// input, output and error are the terminal. In the background the
// terminal's foreground job is another process, and a program that touches
// the terminal's modes from there is stopped by SIGTTOU. After `seconds`
// it is killed and the exit code is -1. `out` is what appeared on the
// terminal, followed by "[echo on]" or "[echo off]": the terminal's echo
// once the program has ended.
RunResult runOnPty(const std::string& exe, const std::vector<std::string>& args,
                   const std::string& cwd, double seconds, bool background);

// Path of a built executable; a name from the root is kept.
std::string binary(const std::string& exe);

// Waits until `done` or about five seconds have passed.
template <class Done>
bool waitFor(Done done) {
  for (int i = 0; i < 500; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace norvek::test
