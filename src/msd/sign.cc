/*
 * Reads one sign from its quoted configuration text and tests a line against a list of signs by
 * plain search. Rules fall back to this search when a scanner could not number all their signs.
 */
#include "msd/sign.h"

#include "support/numbers.h"

namespace norvek {

namespace {

bool signMatch(std::string_view line, const Sign& sign) {
  // A sign whose text could not be read stands nowhere.
  if (sign.text.empty()) return false;
  if (sign.column == 0) return line.find(sign.text) != std::string_view::npos;
  size_t from = sign.column - 1u;
  // A start beyond the line's size would make substr throw std::out_of_range.
  if (from >= line.size()) return false;
  return line.substr(from, sign.text.size()) == sign.text;
}

}  // namespace

bool signListMatch(std::string_view line, const SignList& list) {
  for (const Sign& sign : list) {
    if (signMatch(line, sign)) return true;
  }
  return false;
}

Sign parseSign(std::string_view arg, CfgMessages& messages) {
  Sign sign;
  size_t comma = arg.find(',');
  std::string_view x = arg.substr(0, comma);
  uint8_t column = 0;
  if (!tryByte(x, column)) messages.cfgError("Invalid x-parameter");
  sign.column = column;

  size_t open = arg.find('"');
  if (open != std::string_view::npos) {
    std::string_view rest = arg.substr(open + 1);
    // Without a closing quote, find gives npos and the text runs to the argument's end.
    std::string_view text = rest.substr(0, rest.find('"'));
    sign.text = std::string(text.substr(0, Sign::kMaxText));
  }
  if (sign.text.empty()) messages.cfgError("Invalid string-parameter");
  return sign;
}

}  // namespace norvek
