#include "support/message_area.h"

#include <algorithm>
#include <vector>

#include "support/flavour.h"

namespace norvek {

std::string visibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && b != '\t') || b == 0x7F) {
      out += '^';
      out += static_cast<char>(b ^ 0x40);  // ^@ for NUL, ^[ for ESC, ^? for DEL
    } else {
      out += c;
    }
  }
  return out;
}

void MessageArea::writeMsg(int colour, std::string_view text) { show(colour, text, false); }

void MessageArea::writeProblem(int colour, std::string_view text) { show(colour, text, true); }

void MessageArea::show(int colour, std::string_view raw, bool problem) {
  if (raw.empty()) return;
  // Names and keywords from files reach the console here: a stray ESC in a
  // configuration must not move the cursor or retitle the terminal.
  const std::string shown = visibleText(raw);
  const std::string_view text = shown;
  const size_t width = static_cast<size_t>(screenWidth_);
  std::vector<std::string_view> pieces;
  pieces.push_back(text.substr(0, width));
  for (size_t at = width; at < text.size(); at += width - 2) pieces.push_back(text.substr(at, width - 2));
  // A message taller than the window keeps only its last lines on screen.
  if (pieces.size() > static_cast<size_t>(msgLines_)) {
    pieces.erase(pieces.begin(), pieces.end() - msgLines_);
  }
  const int n = static_cast<int>(pieces.size());
  const bool scroll = count_ + n > msgLines_;
  if (scroll) {
    for (int i = n + 1; i <= msgLines_; ++i) {
      lines_[i - n - 1] = lines_[i - 1];
      colours_[i - n - 1] = colours_[i - 1];
    }
    count_ = std::max(0, count_ - n);
  }
  for (int i = 0; i < n; ++i) {
    std::string line(i == 0 ? "" : "+ ");
    line += pieces[i];
    addLine(colour, line, !scroll);
  }
  if (scroll && console_.isTerminal()) {
    for (int i = 1; i <= msgLines_; ++i) {
      console_.writeRow(i + 2, colours_[i - 1], i <= count_ ? lines_[i - 1] : "");
    }
  }
  // Off a terminal nothing is drawn: the message is one plain line.
  if (!console_.isTerminal()) {
    if (problem) {
      console_.problemLine(text);
    } else {
      console_.plainLine(text);
    }
  }
}

void MessageArea::addLine(int colour, std::string_view text, bool draw) {
  ++count_;
  lines_[count_ - 1].assign(text);
  colours_[count_ - 1] = colour;
  if (draw) console_.writeAt(1, count_ + 2, colour, text);
}

void MessageArea::clearMsgArea() {
  console_.clearScreen();
  count_ = 0;
}

void MessageArea::writeAt(int column, int row, int colour, std::string_view text) {
  console_.writeAt(column, row, colour, text);
}

void MessageArea::showBanner(std::string_view programName) {
  // A terminal narrower than the banner gets it cut, not wrapped into the
  // message window.
  const size_t width = static_cast<size_t>(screenWidth_);
  std::string title = "[ ] ";
  title += programName;
  title += ". ";
  writeAt(1, 1, 15, std::string_view(title).substr(0, width));
  std::string rule = "\xC4\xC4 it's version ";
  rule += kVersion;
  rule += ' ';
  if (rule.size() < width) rule.append(width - rule.size(), '\xC4');
  writeAt(1, 2, 7, std::string_view(rule).substr(0, width));
}

std::string MessageArea::querySize(bool followsTerminal) {
  int columns = 0, rows = 0;
  if (!console_.querySize(columns, rows)) return {};
  // Rows 1 and 2 hold the banner; the row after the window takes the
  // cursor at the end, where the shell's prompt appears. A wrapped line
  // needs room for "+ " and one character.
  if (followsTerminal) {
    screenWidth_ = std::clamp(columns, 3, 255);
    msgLines_ = std::clamp(rows - 4, 1, kMaxLines);
  } else {
    screenWidth_ = std::clamp(columns, 3, screenWidth_);
    msgLines_ = std::clamp(rows - 3, 1, msgLines_);
  }
  return "VideoRes: " + std::to_string(columns) + "x" + std::to_string(rows);
}

}  // namespace norvek
