#include "support/spinner.h"

namespace norvek {

void Spinner::step() {
  static constexpr const char* kChars[] = {"|", "/", "-", "\\"};
  if (++state_ > 4) state_ = 1;
  // Off a terminal the console draws nothing, so this costs nothing there.
  if (messages_.console().isTerminal()) messages_.writeAt(2, 1, 7, kChars[state_ - 1]);
}

}  // namespace norvek
