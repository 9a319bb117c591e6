// Signs: the texts that tell what kind of line a log line is. A keyword of
// an MSD file collects a list of signs; its _NOT twin collects the signs
// that veto it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/cfg_messages.h"

namespace norvek {

struct Sign {
  static constexpr size_t kMaxText = 40;
  uint8_t column = 0;  // 0: anywhere in the line; else the text's first column
  std::string text;    // at most kMaxText characters
};

// In the order the MSD file gives them; an empty list matches no line.
using SignList = std::vector<Sign>;

// True when any sign of the list stands in the line.
bool signListMatch(std::string_view line, const SignList& list);

// A set of signs of one MSD, by the numbers its SignScanner gave them.
class SignBits {
 public:
  static constexpr size_t kMax = 256;
  void set(size_t number) {
    const size_t word = number / 64;
    words_[word] |= uint64_t{1} << (number % 64);
    if (word >= used_) used_ = static_cast<uint8_t>(word + 1);
  }
  bool test(size_t number) const { return (words_[number / 64] >> (number % 64)) & 1u; }
  // Most MSDs have fewer than 64 signs and most K_NOT lists none: only the
  // words up to the last one either set holds a bit are compared.
  bool anyOf(const SignBits& other) const {
    const size_t n = std::min(used_, other.used_);
    for (size_t i = 0; i < n; ++i) {
      if ((words_[i] & other.words_[i]) != 0) return true;
    }
    return false;
  }
  void clear() {
    std::fill_n(words_.begin(), used_, 0);
    used_ = 0;
  }
  // Calls f(number) for every number set, lowest first.
  template <class F>
  void forEach(F f) const {
    for (size_t i = 0; i < used_; ++i) {
      for (uint64_t w = words_[i]; w != 0; w &= w - 1) {
        f(i * 64 + static_cast<size_t>(__builtin_ctzll(w)));
      }
    }
  }

 private:
  std::array<uint64_t, kMax / 64> words_{};
  uint8_t used_ = 0;  // words_ from here on are 0
};

// A log line and the signs of its MSD that stand in it, found by one scan
// over the line (SignScanner::scan). It stands for the line wherever the
// text itself is wanted, so code that cuts fields out of a line takes it
// as it is.
struct ScannedLine {
  std::string_view text;
  SignBits found;
  operator std::string_view() const { return text; }
};

// A sign keyword K together with K_NOT.
struct SignRule {
  SignList signs;
  SignList notSigns;
  // Set when the MSD's scanner numbered every sign of both lists: then the
  // rule is decided by the bits of a scanned line instead of searching it
  // again for each sign.
  bool indexed = false;
  SignBits signBits;
  SignBits notBits;

  // "The line is K": it has one of K's signs and none of K_NOT's.
  bool matches(std::string_view line) const {
    return signListMatch(line, signs) && !signListMatch(line, notSigns);
  }
  // The same answer, from a line scanned by the scanner of this rule's MSD.
  bool matches(const ScannedLine& line) const {
    if (!indexed) return matches(line.text);
    return line.found.anyOf(signBits) && !line.found.anyOf(notBits);
  }
  // For a keyword whose absence means "every line" (IDENT_VALID_LINE): no
  // sign given, or one stands in the line; a K_NOT sign vetoes either way.
  bool admits(std::string_view line) const {
    return (signs.empty() || signListMatch(line, signs)) && !signListMatch(line, notSigns);
  }
  bool admits(const ScannedLine& line) const {
    if (!indexed) return admits(line.text);
    return (signs.empty() || line.found.anyOf(signBits)) && !line.found.anyOf(notBits);
  }
};

// The signs of a few rules tested one after another on every line: a line
// with none of them is none of the rules, which one test of its signs
// tells. Where some rule is decided by searching the line, every line may
// be any of them.
class SignGate {
 public:
  // No rules known: every line may be any.
  SignGate() = default;
  explicit SignGate(std::initializer_list<const SignRule*> rules) : everyLine_(false) {
    for (const SignRule* rule : rules) {
      if (!rule->indexed) everyLine_ = true;
      rule->signBits.forEach([&](size_t n) { any_.set(n); });
    }
  }
  // False only where none of the rules can match (nor admit: a rule of
  // no sign admits every line, so it stays out of a gate).
  bool mayMatch(const ScannedLine& line) const { return everyLine_ || line.found.anyOf(any_); }

 private:
  bool everyLine_ = true;
  SignBits any_;
};

// x,"text". Reports "Invalid x-parameter" / "Invalid string-parameter";
// the sign then holds what could be read.
Sign parseSign(std::string_view arg, CfgMessages& messages);

}  // namespace norvek
