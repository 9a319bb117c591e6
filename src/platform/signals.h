// Signals that end a run, and the few things a signal handler may do.
//
// SIGINT, SIGTERM and SIGHUP do not kill the process on the spot: the
// handler only notes the signal, and the run stops at the next place where
// it can stop cleanly (a read, a wait), so that the exit procedure still
// closes the debug log and gives the terminal back. A blocked read or open
// (a FIFO nobody writes) is interrupted by the signal and stops there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace norvek {

// Thrown where the run notices a stop signal; the driver catches it and
// ends through the exit procedure with 128 + the signal number.
struct StopRequested {
  int signal;
};

// Installs the handlers for SIGINT, SIGTERM and SIGHUP. A second signal
// while the first is being handled ends the process at once.
void installStopHandlers();
// 0, or the signal that asked the run to stop.
int stopSignal();
// Throws StopRequested when a stop signal has arrived.
void stopIfRequested();
// "SIGTERM" for the stop signals, "signal <n>" otherwise.
std::string_view signalName(int signal, char (&buffer)[24]);

// What a fatal signal says went wrong.
enum class FaultKind { IntegerDivision, FloatingPoint, Other };
// Called on a stack of its own (so that a stack overflow is caught too),
// with async-signal-safe calls only; it must not return.
using FaultHandler = void (*)(FaultKind kind, const void* address);
// Sends SIGSEGV, SIGFPE, SIGBUS and SIGILL to `handler`. A closed pipe
// and a file size limit (ulimit -f) become failed writes instead of
// signals that kill the run without a word and leave its temporary files.
void installFaultSignals(FaultHandler handler);
// Ends the process at once with `code`, without unwinding or flushing.
[[noreturn]] void exitAtOnce(int code);

// Text put together without allocating, for signal handlers: what does
// not fit is dropped.
class SafeText {
 public:
  SafeText& add(std::string_view text);
  SafeText& addDecimal(int64_t value, int minDigits = 1);
  SafeText& addHex(uint64_t value, int minDigits);
  SafeText& addRepeated(char c, int n);
  std::string_view view() const { return std::string_view(buffer_, length_); }
  void clear() { length_ = 0; }

 private:
  char buffer_[512];
  size_t length_ = 0;
};

// write(2) until done or failed; safe in a signal handler.
void safeWrite(int fd, std::string_view bytes);

// The local time as seconds since 1970 as "now" is meant (SOURCE_DATE_EPOCH
// when set), readable in a signal handler. Prepared once at start-up; the
// offset from UTC is the one in force then.
void prepareSignalSafeClock();
int64_t signalSafeLocalSeconds();

}  // namespace norvek
