#include "config/line_names.h"

#include "support/numbers.h"
#include "support/text.h"

namespace norvek {

void LineNames::readLineNameLine(std::string_view line, CfgMessages& messages) {
  int number = valInt(wordView(line, 2));
  if (number < 1 || number > 255) {
    messages.cfgError("Wrong line number");
    return;
  }
  addLineName(number, wordsFromView(line, 3));
}

void LineNames::addLineName(int number, std::string_view name) {
  if (number < 1 || number > 255 || name.empty()) return;
  names_[number] = name.substr(0, kMaxName);
}

std::string LineNames::lineName(int number) const {
  if (number >= 1 && number <= 255 && !names_[number].empty()) return names_[number];
  return "Line Nr. " + intText(number);
}

}  // namespace norvek
