// The activity indicator in the banner's status box.
#pragma once

#include "support/message_area.h"

namespace norvek {

class Spinner {
 public:
  explicit Spinner(MessageArea& messages) : messages_(messages) {}
  // Advances the indicator by one step and draws it.
  void step();
  int state() const { return state_; }

 private:
  MessageArea& messages_;
  int state_ = 1;
};

}  // namespace norvek
