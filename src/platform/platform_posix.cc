#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/cp437.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/signals.h"

extern char** environ;

namespace norvek {
namespace {

// PC colour numbers to ANSI colour offsets.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The locale's charset as the operator chose it. The program itself keeps
// the "C" locale, so that numbers and letter cases never follow it.
bool localeIsUtf8() {
  bool utf8 = false;
  if (std::setlocale(LC_ALL, "")) {
    const char* cs = nl_langinfo(CODESET);
    utf8 = cs && charsetNameIsUtf8(cs);
  } else {
    // Not installed here (or a static build cannot load it): the name
    // still says what the terminal shows.
    const char* name = nullptr;
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      name = getenv(var);
      if (name && *name) break;
    }
    utf8 = name && localeNameIsUtf8(name);
  }
  std::setlocale(LC_ALL, "C");
  return utf8;
}

// The terminal on `fd` belongs to this process's job. Terminal modes,
// input flushes and cursor changes from a background job would stop it
// with SIGTTOU ("Stopped (tty output)"), so they are made only then.
bool inForeground(int fd) { return isatty(fd) && tcgetpgrp(fd) == getpgrp(); }

// What the exit procedure and a fault handler give back. Kept outside the
// console object so that a signal handler can reach it.
struct TerminalRestore {
  volatile sig_atomic_t rawMode = 0;
  volatile sig_atomic_t cursorHidden = 0;
  struct termios saved {};
};
TerminalRestore gRestore;

class PosixConsole : public Console {
 public:
  PosixConsole()
      : terminal_(isatty(1) != 0),
        colours_(getenv("NO_COLOR") == nullptr || *getenv("NO_COLOR") == '\0'),
        utf8_(localeIsUtf8()) {}

  ~PosixConsole() override { leaveRawMode(); }

  bool isTerminal() const override { return terminal_; }
  bool showsUtf8() const override { return terminal_ && utf8_; }

  int64_t steadyMs() override {
    struct timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
  }

  void clearScreen() override {
    if (terminal_) emit("\x1b[2J\x1b[H");
  }

  void writeAt(int column, int row, int colour, std::string_view text) override {
    if (!terminal_) return;
    std::string s = "\x1b" "7";
    s += position(column, row);
    s += sgr(colour);
    s += convert(text);
    s += "\x1b" "8";
    emit(s);
  }

  void writeRow(int row, int colour, std::string_view text) override {
    if (!terminal_) return;
    std::string s = position(1, row);
    s += sgr(colour);
    s += "\x1b[K";
    s += convert(text);
    if (colours_) s += "\x1b[0m";
    emit(s);
  }

  void plainLine(std::string_view text) override {
    std::string s = convert(text);
    s += '\n';
    if (plainToStderr_) {
      safeWrite(2, s);
      return;
    }
    emit(s);
  }

  void messagesToStandardError() override { plainToStderr_ = true; }

  void turnPlain(int row) override {
    if (!terminal_) return;
    restoreCursor();
    placeCursor(row);
    terminal_ = false;
  }

  void problemLine(std::string_view text) override {
    // Cron mails what a job writes to standard error: `>/dev/null` keeps
    // the progress out and the problems in.
    std::string s = convert(text);
    s += '\n';
    fflush(stdout);
    safeWrite(2, s);
  }

  void placeCursor(int row) override {
    if (!terminal_) return;
    std::string s = colours_ ? "\x1b[0m" : "";
    s += position(1, row);
    emit(s);
  }

  void quietKeys() override {
    // Typed keys would be echoed into the banner and the message window.
    if (terminal_) enterRawMode();
  }

  bool keyPending() override {
    if (!inForeground(0)) return false;
    enterRawMode();
    struct pollfd p{0, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
  }

  void discardKeys() override {
    if (inForeground(0)) tcflush(0, TCIFLUSH);
    leaveRawMode();
  }

  void hideCursor() override {
    if (!terminal_ || !inForeground(1)) return;
    emit("\x1b[?25l");
    gRestore.cursorHidden = 1;
  }

  void restoreCursor() override {
    if (!terminal_ || !gRestore.cursorHidden) return;
    gRestore.cursorHidden = 0;
    if (inForeground(1)) emit("\x1b[?25h");
  }

  bool querySize(int& columns, int& rows) override {
    if (!terminal_) return false;
    struct winsize ws;
    if (ioctl(1, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
    columns = ws.ws_col;
    rows = ws.ws_row;
    return true;
  }

  void flush() override { fflush(stdout); }

  // Only write(2), tcflush, tcsetattr and poll from here on: these run
  // in a fault handler.
  void emergencyLine(int row, int colour, std::string_view text) override {
    SafeText s;
    if (terminal_) {
      s.add("\x1b[").addDecimal(row).add(";1H");
      if (colours_) {
        s.add("\x1b[0;").addDecimal((colour & 8 ? 90 : 30) + kAnsi[colour & 7]).add("m");
      }
      s.add(text);
      if (colours_) s.add("\x1b[0m");
      safeWrite(1, s.view());
    } else {
      s.add(text).add("\n");
      safeWrite(2, s.view());
    }
  }

  bool emergencyWaitForKey(int ms) override {
    if (!inForeground(0)) return false;
    struct pollfd p{0, POLLIN, 0};
    return poll(&p, 1, ms) > 0;
  }

  void emergencyRestore(int row) override {
    if (inForeground(0)) tcflush(0, TCIFLUSH);
    if (gRestore.rawMode && inForeground(0)) tcsetattr(0, TCSANOW, &gRestore.saved);
    gRestore.rawMode = 0;
    if (!terminal_ || !inForeground(1)) return;
    SafeText s;
    if (colours_) s.add("\x1b[0m");
    s.add("\x1b[").addDecimal(row).add(";1H");
    if (gRestore.cursorHidden) s.add("\x1b[?25h");
    gRestore.cursorHidden = 0;
    safeWrite(1, s.view());
  }

 private:
  static std::string position(int column, int row) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
  }

  std::string sgr(int colour) const {
    if (!colours_) return {};
    int fg = colour & 15;
    int bg = (colour >> 4) & 7;
    std::string s = "\x1b[0;";
    s += std::to_string((fg & 8 ? 90 : 30) + kAnsi[fg & 7]);
    if (bg) s += ";" + std::to_string(40 + kAnsi[bg]);
    s += 'm';
    return s;
  }

  std::string convert(std::string_view text) const {
    return utf8_ ? cp437ToUtf8(text) : std::string(text);
  }

  void emit(std::string_view s) {
    fwrite(s.data(), 1, s.size(), stdout);
    fflush(stdout);
    // A signal during a terminal write leaves stdio's error flag set,
    // which would swallow every later message.
    clearerr(stdout);
  }

  void enterRawMode() {
    if (gRestore.rawMode || !inForeground(0)) return;
    struct termios saved;
    if (tcgetattr(0, &saved) != 0) return;
    struct termios t = saved;
    t.c_lflag &= ~(ICANON | ECHO);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    gRestore.saved = saved;
    if (tcsetattr(0, TCSANOW, &t) == 0) gRestore.rawMode = 1;
  }

  void leaveRawMode() {
    // A job sent to the background keeps its mode: its shell restores the
    // terminal when it takes it back.
    if (gRestore.rawMode && inForeground(0)) tcsetattr(0, TCSANOW, &gRestore.saved);
    gRestore.rawMode = 0;
  }

  bool terminal_;
  bool colours_;
  bool utf8_;
  bool plainToStderr_ = false;
};

class PosixPlatform : public Platform {
 public:
  // Seeded from "now", so that a run with SOURCE_DATE_EPOCH is reproducible.
  PosixPlatform() : rng_(static_cast<unsigned>(currentTime())) {}

  Console& console() override { return console_; }
  FileSystem& files() override { return systemFiles(); }

  static time_t currentTime() {
    if (const char* sde = getenv("SOURCE_DATE_EPOCH"); sde && *sde) {
      char* end = nullptr;
      long long v = strtoll(sde, &end, 10);
      if (end && *end == '\0') return static_cast<time_t>(v);
    }
    return time(nullptr);
  }

  DateTime now() override { return localDateTime(currentTime()); }

  static DateTime localDateTime(time_t t) {
    struct tm tm;
    localtime_r(&t, &tm);
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                    tm.tm_hour,        tm.tm_min,     tm.tm_sec,
                    static_cast<int>(tm.tm_gmtoff)};
  }

  // A background job has nobody watching it: it neither waits nor beeps.
  bool interactive() override { return inForeground(0) && isatty(1); }

  void sleepMs(int ms) override {
    struct timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    // A stop signal cuts the pause short; the run stops at its next read.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR && stopSignal() == 0) {
    }
  }

  void tone(int /*hertz*/, int ms) override {
    // A terminal has no pitch; the bell stands for the tone.
    if (inForeground(1)) {
      fputc('\a', stdout);
      fflush(stdout);
    }
    sleepMs(ms);
  }

  std::string exeDir() override {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "./";
    std::string path(buf, static_cast<size_t>(n));
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
  }

  std::optional<std::string> env(std::string_view name) override {
    for (char** e = environ; e && *e; ++e) {
      std::string_view entry(*e);
      auto eq = entry.find('=');
      if (eq == std::string_view::npos || eq != name.size()) continue;
      if (strncasecmp(entry.data(), name.data(), eq) == 0) return std::string(entry.substr(eq + 1));
    }
    return std::nullopt;
  }

  unsigned random(unsigned n) override {
    if (n == 0) return 0;
    return std::uniform_int_distribution<unsigned>(0, n - 1)(rng_);
  }

  std::optional<FileTimes> fileTimes(const std::string& name) override {
    struct statx sx;
    if (statx(AT_FDCWD, name.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) != 0) return std::nullopt;
    FileTimes times;
    times.modified = localDateTime(static_cast<time_t>(sx.stx_mtime.tv_sec));
    if (sx.stx_mask & STATX_BTIME) times.born = localDateTime(static_cast<time_t>(sx.stx_btime.tv_sec));
    if (std::optional<int64_t> stamp = gzipStamp(name)) times.stored = localDateTime(static_cast<time_t>(*stamp));
    return times;
  }

 private:
  PosixConsole console_;
  std::mt19937 rng_;
};

}  // namespace

Platform& systemPlatform() {
  static PosixPlatform platform;
  return platform;
}

}  // namespace norvek
