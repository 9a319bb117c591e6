#include "support/spinner.h"

namespace norvek {

void Spinner::step() {
  static constexpr const char* kChars[] = {"|", "/", "-", "\\"};
  Console& console = messages_.console();
  // Off a terminal the console draws nothing, so nothing is counted there.
  if (!console.isTerminal()) return;
  const int64_t now = console.steadyMs();
  if (drawn_ && now - lastDraw_ < kRedrawMs) return;
  drawn_ = true;
  lastDraw_ = now;
  if (++state_ > 4) state_ = 1;
  messages_.writeAt(2, 1, 7, kChars[state_ - 1]);
}

}  // namespace norvek
