// The console message area below the two banner rows.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace norvek {

// Control bytes (below 0x20 except tab, and 0x7F) as ^X, the way the
// console shows text that comes from files.
std::string visibleText(std::string_view text);

class MessageArea {
 public:
  static constexpr int kMaxLines = 50;

  explicit MessageArea(Console& console) : console_(console) {}

  void writeMsg(int colour, std::string_view text);
  // An error or warning: shown like any message, but off a terminal it goes
  // to standard error.
  void writeProblem(int colour, std::string_view text);
  void clearMsgArea();
  void writeAt(int column, int row, int colour, std::string_view text);
  // The two banner rows with the program's name.
  void showBanner(std::string_view programName);
  // Fits the window to the terminal: the build's own size where the
  // terminal has room, else the terminal's (`followsTerminal`: always the
  // terminal's). Returns the "VideoRes" text to log, or empty when there
  // is no terminal to ask.
  std::string querySize(bool followsTerminal);

  int count() const { return count_; }
  int screenWidth() const { return screenWidth_; }
  int msgLines() const { return msgLines_; }
  const std::string& line(int i) const { return lines_[i - 1]; }
  int colour(int i) const { return colours_[i - 1]; }
  Console& console() { return console_; }

 private:
  void show(int colour, std::string_view text, bool problem);
  void addLine(int colour, std::string_view text, bool draw);

  Console& console_;
  int screenWidth_ = 80;
  int msgLines_ = 23;
  int count_ = 0;
  std::array<std::string, kMaxLines> lines_;
  std::array<int, kMaxLines> colours_{};
};

}  // namespace norvek
