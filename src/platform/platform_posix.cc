#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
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
#include "platform/platform.h"

extern char** environ;

namespace norvek {
namespace {

// PC colour numbers to ANSI colour offsets.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

bool localeIsUtf8() {
  std::setlocale(LC_CTYPE, "");
  const char* cs = nl_langinfo(CODESET);
  bool utf8 = cs && (strcmp(cs, "UTF-8") == 0 || strcmp(cs, "utf8") == 0);
  std::setlocale(LC_CTYPE, "C");
  return utf8;
}

class PosixConsole : public Console {
 public:
  PosixConsole()
      : terminal_(isatty(1) != 0),
        colours_(getenv("NO_COLOR") == nullptr || *getenv("NO_COLOR") == '\0'),
        utf8_(localeIsUtf8()) {}

  ~PosixConsole() override { leaveRawMode(); }

  bool isTerminal() const override { return terminal_; }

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
    emit(s);
  }

  void placeCursor(int row) override {
    if (!terminal_) return;
    std::string s = colours_ ? "\x1b[0m" : "";
    s += position(1, row);
    emit(s);
  }

  bool keyPending() override {
    if (!isatty(0)) return false;
    enterRawMode();
    struct pollfd p{0, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
  }

  void discardKeys() override {
    if (isatty(0)) tcflush(0, TCIFLUSH);
    leaveRawMode();
  }

  void hideCursor() override {
    if (terminal_) emit("\x1b[?25l");
  }

  void restoreCursor() override {
    if (terminal_) emit("\x1b[?25h");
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
  }

  void enterRawMode() {
    if (raw_) return;
    if (tcgetattr(0, &saved_) != 0) return;
    struct termios t = saved_;
    t.c_lflag &= ~(ICANON | ECHO);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (tcsetattr(0, TCSANOW, &t) == 0) raw_ = true;
  }

  void leaveRawMode() {
    if (raw_) tcsetattr(0, TCSANOW, &saved_);
    raw_ = false;
  }

  bool terminal_;
  bool colours_;
  bool utf8_;
  bool raw_ = false;
  struct termios saved_{};
};

class PosixPlatform : public Platform {
 public:
  // Seeded from "now", so that a run with SOURCE_DATE_EPOCH is reproducible.
  PosixPlatform() : rng_(static_cast<unsigned>(currentTime())) {}

  Console& console() override { return console_; }

  static time_t currentTime() {
    if (const char* sde = getenv("SOURCE_DATE_EPOCH"); sde && *sde) {
      char* end = nullptr;
      long long v = strtoll(sde, &end, 10);
      if (end && *end == '\0') return static_cast<time_t>(v);
    }
    return time(nullptr);
  }

  DateTime now() override {
    time_t t = currentTime();
    struct tm tm;
    localtime_r(&t, &tm);
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                    tm.tm_hour,        tm.tm_min,     tm.tm_sec};
  }

  bool interactive() override { return isatty(0) && isatty(1); }

  void sleepMs(int ms) override {
    struct timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
  }

  void tone(int /*hertz*/, int ms) override {
    // A terminal has no pitch; the bell stands for the tone.
    if (isatty(1)) {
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

  std::optional<int> fileBirthYear(const std::string& name) override {
    struct statx sx;
    if (statx(AT_FDCWD, name.c_str(), 0, STATX_BTIME, &sx) != 0) return std::nullopt;
    if (!(sx.stx_mask & STATX_BTIME)) return std::nullopt;
    time_t t = static_cast<time_t>(sx.stx_btime.tv_sec);
    struct tm tm;
    localtime_r(&t, &tm);
    return tm.tm_year + 1900;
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
