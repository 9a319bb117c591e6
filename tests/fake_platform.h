// The one stand-in for the platform in tests, fuzz targets and benchmarks:
// a fixed clock, a private environment, a fixed random source, a console
// that records what was drawn and the real file system with the faults a
// test puts in; it never waits and never sounds, but records the pauses
// and tones asked for. It is a batch run unless a test sets
// `interactiveRun`.
// Header only, so that the fuzz targets use it without the test helpers.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_system.h"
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

// The real file system, with a read or write fault where a test wants one:
// the files whose names contain `name` fail with `error` once `after`
// bytes of them went through (a bad block part-way through a log, a disk
// that fills up during a report). A report is written to a temporary file
// named after it, which the name matches too.
class FaultyFiles : public PosixFileSystem {
 public:
  struct Fault {
    std::string name;  // empty: no fault
    int64_t after = 0;
    int error = EIO;
  };
  Fault readFault;
  Fault writeFault;

  int openRead(const std::string& name, int& fd) override {
    const int rc = PosixFileSystem::openRead(name, fd);
    if (rc == 0) watch(readFault, name, fd, reading_);
    return rc;
  }
  int openWrite(const std::string& name, unsigned mode, int& fd) override {
    const int rc = PosixFileSystem::openWrite(name, mode, fd);
    if (rc == 0) watch(writeFault, name, fd, writing_);
    return rc;
  }
  int createTemp(std::string& pattern, int& fd) override {
    const int rc = PosixFileSystem::createTemp(pattern, fd);
    if (rc == 0) watch(writeFault, pattern, fd, writing_);
    return rc;
  }
  int read(int fd, void* buffer, size_t size, size_t& got) override {
    got = 0;
    auto it = reading_.find(fd);
    if (it == reading_.end()) return PosixFileSystem::read(fd, buffer, size, got);
    const int64_t left = readFault.after - it->second;
    if (left <= 0) return readFault.error;
    const int rc = PosixFileSystem::read(fd, buffer, std::min<size_t>(size, size_t(left)), got);
    it->second += static_cast<int64_t>(got);
    return rc;
  }
  int write(int fd, const void* bytes, size_t size) override {
    auto it = writing_.find(fd);
    if (it == writing_.end()) return PosixFileSystem::write(fd, bytes, size);
    const int64_t left = writeFault.after - it->second;
    if (left < static_cast<int64_t>(size)) {
      // What fits goes out, as on a disk that fills up.
      if (left > 0) PosixFileSystem::write(fd, bytes, size_t(left));
      it->second = writeFault.after;
      return writeFault.error;
    }
    it->second += static_cast<int64_t>(size);
    return PosixFileSystem::write(fd, bytes, size);
  }
  int close(int fd) override {
    reading_.erase(fd);
    writing_.erase(fd);
    return PosixFileSystem::close(fd);
  }

 private:
  static void watch(const Fault& fault, const std::string& name, int fd,
                    std::map<int, int64_t>& watched) {
    if (!fault.name.empty() && name.find(fault.name) != std::string::npos) watched[fd] = 0;
  }

  std::map<int, int64_t> reading_;  // descriptor: bytes so far
  std::map<int, int64_t> writing_;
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

  FaultyFiles fakeFiles;

  Console& console() override { return fakeConsole; }
  FileSystem& files() override { return fakeFiles; }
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
