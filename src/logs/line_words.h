// The first words of a request log line, split once.
#pragma once

#include <array>
#include <string_view>

namespace norvek {

// Words are runs of bytes other than ' ', numbered from 1 as wordView
// numbers them. The rules for a request line look at several words of
// every line; finding each from the line's start would read the line once
// per word.
class LineWords {
 public:
  static constexpr int kWords = 9;

  explicit LineWords(std::string_view line) : line_(line) {
    size_t at = 0;
    const size_t size = line.size();
    while (count_ < kWords) {
      while (at < size && line[at] == ' ') ++at;
      if (at == size) break;
      const size_t start = at;
      while (at < size && line[at] != ' ') ++at;
      words_[static_cast<size_t>(count_++)] = line.substr(start, at - start);
    }
  }

  // The n-th word (1 <= n <= kWords); empty when the line has fewer.
  std::string_view operator[](int n) const {
    return n >= 1 && n <= count_ ? words_[static_cast<size_t>(n - 1)] : std::string_view();
  }

  // The line's last word, wherever it stands; empty for a blank line.
  std::string_view last() const {
    size_t end = line_.size();
    while (end > 0 && line_[end - 1] == ' ') --end;
    size_t start = end;
    while (start > 0 && line_[start - 1] != ' ') --start;
    return line_.substr(start, end - start);
  }

 private:
  std::string_view line_;
  std::array<std::string_view, kWords> words_{};
  int count_ = 0;
};

}  // namespace norvek
