// The activity indicator in the banner's status box.
#pragma once

#include <cstdint>

#include "support/message_area.h"

namespace norvek {

class Spinner {
 public:
  // The shortest time between two redraws: ten a second look alive, and
  // a busy read calls step() far more often than a terminal needs.
  static constexpr int64_t kRedrawMs = 100;

  explicit Spinner(MessageArea& messages) : messages_(messages) {}
  // Tells that work goes on; the indicator moves on by one step when the
  // last redraw is kRedrawMs old.
  void step();
  int state() const { return state_; }

 private:
  MessageArea& messages_;
  int state_ = 1;
  bool drawn_ = false;
  int64_t lastDraw_ = 0;
};

}  // namespace norvek
