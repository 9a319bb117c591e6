/*
 * Turns stop signals into a flag that the run polls, routes fatal signals to one registered
 * handler, and supplies text, output and clock helpers that work inside a handler. The stop
 * handler only stores the signal number; stopIfRequested later turns it into an exception in
 * normal code. The clock needs prepareSignalSafeClock to run beforehand, since the zone lookup is
 * not allowed in a handler.
 */
#include "platform/signals.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace norvek {
namespace {

volatile sig_atomic_t gStopSignal = 0;

void onStopSignal(int sig) {
  if (gStopSignal != 0) {
    // Asked twice: the operator does not want to wait for a clean end.
    signal(sig, SIG_DFL);
    // The signal is blocked while its own handler runs, so the raised one stays pending and kills
    // the process by default action once this returns. Any of the handled stop signals counts as
    // the second: SIGTERM after SIGINT ends here too.
    raise(sig);
    return;
  }
  gStopSignal = sig;
}

bool gClockFixed = false;
int64_t gClockValue = 0;  // the fixed moment, or the offset from UTC

}  // namespace

void installStopHandlers() {
  struct sigaction sa{};
  sa.sa_handler = onStopSignal;
  // No SA_RESTART: a read blocked on a FIFO must come back with EINTR so
  // that the run can stop there.
  sa.sa_flags = 0;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old{};
    sigaction(sig, nullptr, &old);
    // nohup and "trap '' HUP" ask for the signal to be ignored; keep that.
    if (old.sa_handler == SIG_IGN) continue;
    sigaction(sig, &sa, nullptr);
  }
}

namespace {

FaultHandler gFaultHandler = nullptr;

FaultKind kindOf(int sig, int siCode) {
  // Despite its name SIGFPE also reports integer faults; the signal code tells which kind it was.
  if (sig != SIGFPE) return FaultKind::Other;
  return siCode == FPE_INTDIV || siCode == FPE_INTOVF ? FaultKind::IntegerDivision
                                                       : FaultKind::FloatingPoint;
}

void onFault(int sig, siginfo_t* info, void*) {
  const FaultKind kind = kindOf(sig, info ? info->si_code : 0);
  const void* address = info ? info->si_addr : nullptr;
  if (gFaultHandler) gFaultHandler(kind, address);
  // A handler must not return; should it, the fault would come again.
  _exit(255);
}

}  // namespace

void installFaultSignals(FaultHandler handler) {
  gFaultHandler = handler;
  // Static, because after a stack overflow the normal stack has no room left for the handler.
  // sigaltstack registers it for the calling thread only.
  static char altStack[64 * 1024];
  stack_t ss{};
  ss.ss_sp = altStack;
  ss.ss_size = sizeof altStack;
  sigaltstack(&ss, nullptr);
  struct sigaction sa{};
  sa.sa_sigaction = onFault;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGSEGV, SIGFPE, SIGBUS, SIGILL}) sigaction(sig, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

void exitAtOnce(int code) { _exit(code); }

int stopSignal() { return gStopSignal; }

void stopIfRequested() {
  // The flag is never cleared, so every later call throws again, including one made during
  // cleanup.
  if (int sig = gStopSignal; sig != 0) throw StopRequested{sig};
}

std::string_view signalName(int signal, char (&buffer)[24]) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: break;
  }
  // The result points into the caller's buffer here, without a terminating zero, and is valid only
  // as long as that buffer.
  SafeText text;
  text.add("signal ").addDecimal(signal);
  std::string_view v = text.view();
  size_t n = v.size() < sizeof buffer ? v.size() : sizeof buffer;
  for (size_t i = 0; i < n; ++i) buffer[i] = v[i];
  return std::string_view(buffer, n);
}

SafeText& SafeText::add(std::string_view text) {
  for (char c : text) {
    if (length_ == sizeof buffer_) break;
    buffer_[length_++] = c;
  }
  return *this;
}

SafeText& SafeText::addDecimal(int64_t value, int minDigits) {
  char digits[24];
  int n = 0;
  // Negated as unsigned, so that the lowest int64_t, which has no positive counterpart, still
  // gives its right magnitude.
  uint64_t v = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    // Digits are collected last first and written out backwards. The sign does not count towards
    // minDigits: -7 with two digits becomes "-07".
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0 && n < 20);
  while (n < minDigits && n < 20) digits[n++] = '0';
  if (value < 0) add("-");
  while (n > 0) add(std::string_view(&digits[--n], 1));
  return *this;
}

SafeText& SafeText::addHex(uint64_t value, int minDigits) {
  char digits[20];
  int n = 0;
  do {
    digits[n++] = "0123456789ABCDEF"[value & 15];
    value >>= 4;
  } while (value != 0 && n < 16);
  while (n < minDigits && n < 16) digits[n++] = '0';
  while (n > 0) add(std::string_view(&digits[--n], 1));
  return *this;
}

SafeText& SafeText::addRepeated(char c, int n) {
  for (int i = 0; i < n; ++i) add(std::string_view(&c, 1));
  return *this;
}

void safeWrite(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Gives up silently: a handler has nowhere to report a failed write.
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void prepareSignalSafeClock() {
  if (const char* sde = getenv("SOURCE_DATE_EPOCH"); sde && *sde) {
    char* end = nullptr;
    long long v = strtoll(sde, &end, 10);
    if (end && *end == '\0') {
      gClockFixed = true;
      gClockValue = v;
    }
  }
  time_t t = gClockFixed ? static_cast<time_t>(gClockValue) : time(nullptr);
  struct tm tm;
  localtime_r(&t, &tm);
  // A fixed clock holds the complete local moment: epoch 0 in a zone one hour ahead gives 3600. A
  // running clock holds only the offset, added at each reading.
  if (gClockFixed) {
    gClockValue += tm.tm_gmtoff;
  } else {
    gClockValue = tm.tm_gmtoff;
  }
}

int64_t signalSafeLocalSeconds() {
  if (gClockFixed) return gClockValue;
  struct timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) + gClockValue;
}

}  // namespace norvek
