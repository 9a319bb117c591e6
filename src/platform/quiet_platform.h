// A platform that shows nothing, asks nothing and never waits, with a fixed
// clock: what the fuzz targets run the program's code on.
#pragma once

#include <map>
#include <string>

#include "platform/platform.h"

namespace norvek {

class QuietConsole : public Console {
 public:
  bool isTerminal() const override { return false; }
  void clearScreen() override {}
  void writeAt(int, int, int, std::string_view) override {}
  void writeRow(int, int, std::string_view) override {}
  void plainLine(std::string_view) override {}
  void placeCursor(int) override {}
  bool keyPending() override { return false; }
  void discardKeys() override {}
  void hideCursor() override {}
  void restoreCursor() override {}
  bool querySize(int&, int&) override { return false; }
  void flush() override {}
};

class QuietPlatform : public Platform {
 public:
  explicit QuietPlatform(std::string dir = "/tmp/", DateTime clock = {2026, 3, 5, 7, 4, 9})
      : dir_(std::move(dir)), clock_(clock) {}

  // Environment variables the code under test may look up (exact names).
  std::map<std::string, std::string, std::less<>> environment;

  Console& console() override { return console_; }
  DateTime now() override { return clock_; }
  bool interactive() override { return false; }
  void sleepMs(int) override {}
  void tone(int, int) override {}
  std::string exeDir() override { return dir_; }
  std::optional<std::string> env(std::string_view name) override {
    auto it = environment.find(name);
    if (it == environment.end()) return std::nullopt;
    return it->second;
  }
  unsigned random(unsigned) override { return 0; }
  std::optional<int> fileBirthYear(const std::string&) override { return std::nullopt; }

 private:
  QuietConsole console_;
  std::string dir_;
  DateTime clock_;
};

}  // namespace norvek
