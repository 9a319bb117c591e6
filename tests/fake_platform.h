// The one stand-in for the platform in tests, fuzz targets and benchmarks:
// a fixed clock, a private environment, a fixed random source and a
// console that records what was drawn; it never waits and never sounds,
// but records the pauses and tones asked for. It is a batch run unless a
// test sets `interactiveRun`.
// Header only, so that the fuzz targets use it without the test helpers.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "support/text.h"

namespace norvek::test {

// A console that records what was drawn, as plain text lines. Long fuzz
// runs switch the recording off.
class FakeConsole : public Console {
 public:
  bool terminal = false;
  bool record = true;
  std::vector<std::string> plain;   // plainLine() calls
  std::vector<std::string> drawn;   // "row,col,colour:text" of writeAt/writeRow
  bool isTerminal() const override { return terminal; }
  void clearScreen() override {}
  void writeAt(int column, int row, int colour, std::string_view text) override {
    if (!record) return;
    drawn.push_back(std::to_string(row) + "," + std::to_string(column) + "," +
                    std::to_string(colour) + ":" + std::string(text));
  }
  void writeRow(int row, int colour, std::string_view text) override {
    writeAt(1, row, colour, text);
  }
  void plainLine(std::string_view text) override {
    if (record) plain.emplace_back(text);
  }
  void placeCursor(int) override {}
  // A key is pressed once keyPending() has been asked this often; -1: never.
  int keyAfterPolls = -1;
  int keyPolls = 0;
  bool keyPending() override {
    ++keyPolls;
    return keyAfterPolls >= 0 && keyPolls >= keyAfterPolls;
  }
  void discardKeys() override {}
  void hideCursor() override {}
  void restoreCursor() override {}
  bool querySize(int& c, int& r) override {
    c = columns;
    r = rows;
    return columns > 0;
  }
  int columns = 0, rows = 0;  // a terminal's size; 0: none to ask
  void flush() override {}
  int64_t steadyClock = 0;  // milliseconds; moved on by the test
  int64_t steadyMs() override { return steadyClock; }
  std::vector<std::string> emergency;  // "row,colour:text" of emergencyLine
  std::vector<int> emergencyWaits;     // the ms of emergencyWaitForKey
  void emergencyLine(int row, int colour, std::string_view text) override {
    emergency.push_back(std::to_string(row) + "," + std::to_string(colour) + ":" + std::string(text));
  }
  bool emergencyWaitForKey(int ms) override {
    emergencyWaits.push_back(ms);
    return false;
  }
};

class FakePlatform : public Platform {
 public:
  FakeConsole fakeConsole;
  DateTime clock{2026, 3, 5, 7, 4, 9};
  // Looked up without regard to case, as the real platform does.
  std::map<std::string, std::string> environment;
  std::string dir = "/opt/norvek/";
  bool interactiveRun = false;        // a person at the console
  std::vector<std::pair<int, int>> tones;  // hertz, ms
  std::vector<int> sleeps;                 // ms
  // What random(n) returns, cut to 0..n-1.
  unsigned randomValue = 1;

  Console& console() override { return fakeConsole; }
  DateTime now() override { return clock; }
  bool interactive() override { return interactiveRun; }
  void sleepMs(int ms) override {
    if (fakeConsole.record) sleeps.push_back(ms);
  }
  void tone(int hertz, int ms) override {
    if (fakeConsole.record) tones.emplace_back(hertz, ms);
  }
  std::string exeDir() override { return dir; }
  std::optional<std::string> env(std::string_view name) override {
    for (const auto& [key, value] : environment) {
      if (equalsNoCase(key, name)) return value;
    }
    return std::nullopt;
  }
  unsigned random(unsigned n) override { return n == 0 ? 0 : randomValue % n; }
  std::optional<FileTimes> fileTimes(const std::string&) override { return std::nullopt; }
};

}  // namespace norvek::test
