// The machine behind the program: console, clock, tones, environment.
// Parsers and report writers never talk to the system directly; they get a
// Platform (or one of its parts) so that tests can put fakes in its place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace norvek {

// A local calendar moment, as the clock and the stamps see it.
struct DateTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
  // How far the local zone was ahead of UTC at that moment (negative
  // west of it), for stamps that name their zone.
  int utcOffsetSeconds = 0;
};

// The text console. Columns and rows count from 1; colours are PC text
// attributes (foreground in the low four bits).
class Console {
 public:
  virtual ~Console() = default;
  // True when the console draws (ANSI terminal); false when it only takes
  // plain lines (a pipe, a file, cron).
  virtual bool isTerminal() const = 0;
  // True when text on standard output is shown as UTF-8 (a terminal whose
  // locale says so); the console converts its own text then.
  virtual bool showsUtf8() const { return false; }
  virtual void clearScreen() = 0;
  // Writes text at a position in a colour; the cursor and the current
  // colour stay where they were.
  virtual void writeAt(int column, int row, int colour, std::string_view text) = 0;
  // Moves the cursor, sets the colour, clears the row from there and writes.
  virtual void writeRow(int row, int colour, std::string_view text) = 0;
  // Off a terminal: one message as one plain line.
  virtual void plainLine(std::string_view text) = 0;
  // Off a terminal: an error or warning as one plain line (standard error).
  virtual void problemLine(std::string_view text) { plainLine(text); }
  // From now on plain lines go to standard error too: a report is being
  // written to standard output, and a pipe must get the report alone.
  virtual void messagesToStandardError() {}
  // From now on nothing is drawn: the console takes plain lines below row
  // `row`, as off a terminal, since the run's answer is text on standard
  // output that a drawn screen would write over.
  virtual void turnPlain(int /*row*/) {}
  // Puts the cursor at column 1 of a row (used once, at exit).
  virtual void placeCursor(int row) = 0;
  // While the program draws, typed keys are not echoed; discardKeys gives
  // the terminal its mode back.
  virtual void quietKeys() {}
  virtual bool keyPending() = 0;
  virtual void discardKeys() = 0;
  virtual void hideCursor() = 0;
  virtual void restoreCursor() = 0;
  // The terminal's size; false when there is no terminal to ask.
  virtual bool querySize(int& columns, int& rows) = 0;
  virtual void flush() = 0;
  // Milliseconds on a clock that never goes back (not the time of day),
  // to pace redraws.
  virtual int64_t steadyMs() = 0;

  // For a fault handler, with async-signal-safe calls only: a message line
  // (at a row on a terminal, else on standard error), a wait for a key, and
  // the terminal given back with the cursor at a row.
  virtual void emergencyLine(int /*row*/, int /*colour*/, std::string_view /*text*/) {}
  virtual bool emergencyWaitForKey(int /*ms*/) { return false; }
  virtual void emergencyRestore(int /*row*/) {}
};

// What the file system says about a file's age.
struct FileTimes {
  std::optional<DateTime> born;  // where the file system keeps a birth time
  DateTime modified;
  // A compressed log (".gz"): the modification time its gzip header keeps,
  // the original file's, which compressing it later does not change.
  std::optional<DateTime> stored;
  // When the newest line was written: what a log's lines are dated by.
  const DateTime& newestContent() const { return stored ? *stored : modified; }
};

inline bool operator<(const DateTime& a, const DateTime& b) {
  auto key = [](const DateTime& t) {
    return std::tuple(t.year, t.month, t.day, t.hour, t.minute, t.second);
  };
  return key(a) < key(b);
}

class FileSystem;

class Platform {
 public:
  virtual ~Platform() = default;
  virtual Console& console() = 0;
  // The files the run reads and writes go through here.
  virtual FileSystem& files() = 0;
  // "Now" in local time; SOURCE_DATE_EPOCH, when set, stands for now.
  virtual DateTime now() = 0;
  // True when a person sits at the console: stdin and stdout are terminals
  // and the process is the terminal's foreground job. Waits and tones
  // happen only then.
  virtual bool interactive() = 0;
  virtual void sleepMs(int ms) = 0;
  virtual void tone(int hertz, int ms) = 0;
  // The directory of the running executable, ending in "/".
  virtual std::string exeDir() = 0;
  // Environment variable looked up regardless of letter case.
  virtual std::optional<std::string> env(std::string_view name) = 0;
  // A number in 0..n-1 from a clock-seeded source.
  virtual unsigned random(unsigned n) = 0;
  // In local time; empty when the file cannot be looked at.
  virtual std::optional<FileTimes> fileTimes(const std::string& name) = 0;
};

// The POSIX platform of the running process.
Platform& systemPlatform();

}  // namespace norvek
