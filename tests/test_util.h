// Shared test helpers: a temporary directory, a fake platform with a fixed
// clock and a recording console, and a runner for the real executables.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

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

// A console that records what was drawn, as plain text lines.
class FakeConsole : public Console {
 public:
  bool terminal = false;
  std::vector<std::string> plain;   // plainLine() calls
  std::vector<std::string> drawn;   // "row,col,colour:text" of writeAt/writeRow
  bool isTerminal() const override { return terminal; }
  void clearScreen() override {}
  void writeAt(int column, int row, int colour, std::string_view text) override;
  void writeRow(int row, int colour, std::string_view text) override;
  void plainLine(std::string_view text) override { plain.emplace_back(text); }
  void placeCursor(int) override {}
  bool keyPending() override { return false; }
  void discardKeys() override {}
  void hideCursor() override {}
  void restoreCursor() override {}
  bool querySize(int&, int&) override { return false; }
  void flush() override {}
};

// A platform with a fixed clock, a private environment and a recording
// console; never waits and never sounds.
class FakePlatform : public Platform {
 public:
  FakeConsole fakeConsole;
  DateTime clock{2026, 3, 5, 7, 4, 9};
  std::map<std::string, std::string> environment;  // names in upper case
  std::string dir = "/opt/norvek/";
  std::vector<std::pair<int, int>> tones;
  unsigned randomValue = 1;

  Console& console() override { return fakeConsole; }
  DateTime now() override { return clock; }
  bool interactive() override { return false; }
  void sleepMs(int) override {}
  void tone(int hertz, int ms) override { tones.emplace_back(hertz, ms); }
  std::string exeDir() override { return dir; }
  std::optional<std::string> env(std::string_view name) override;
  unsigned random(unsigned) override { return randomValue; }
  std::optional<int> fileBirthYear(const std::string&) override { return std::nullopt; }
};

struct RunResult {
  int exitCode = -1;
  std::string out;  // standard output and standard error, interleaved
};

// Runs one of the built executables ("norvek", "norvek-win", "norvek-2")
// in `cwd` with the arguments, stdin from /dev/null, and extra environment
// variables (SOURCE_DATE_EPOCH, TZ=UTC and LC_ALL=C are set unless given).
RunResult runProgram(const std::string& exe, const std::vector<std::string>& args,
                     const std::string& cwd,
                     const std::map<std::string, std::string>& env = {});

// Path of a built executable.
std::string binary(const std::string& exe);

}  // namespace norvek::test
