/*
 * Picks words out of an argument and turns them into numbers. Errors go to messages, and the
 * functions return a value even then, so a caller learns of a failure from messages.
 */
#include "msd/word_number.h"

#include <string>

#include "msd/arg_scan.h"
#include "support/numbers.h"
#include "support/text.h"

namespace norvek {

uint8_t parseWordNumber(std::string_view arg, CfgMessages& messages) {
  auto wordNr = static_cast<uint8_t>(byteInRange(wordView(arg, 1)));
  if (wordNr == 0) messages.cfgError("Invalid word number");
  return wordNr;
}

SizedWord parseSizedWord(std::string_view arg, CfgMessages& messages) {
  SizedWord sized;
  sized.wordNr = parseWordNumber(arg, messages);
  int32_t multiplier = valInt(wordView(arg, 2));
  // Checked even when the word number was bad, so one argument can give two messages.
  if (multiplier <= 0) messages.cfgError("Invalid multiplicator (must be a positive integer)");
  sized.multiplier = multiplier;
  return sized;
}

int32_t parseInteger(std::string_view arg, CfgMessages& messages) {
  int32_t value = 0;
  int errorPos = 0;
  if (!readInteger(wordView(arg, 1), value, errorPos)) {
    messages.cfgError("Invalid integer (position " + std::to_string(errorPos) + ")");
  }
  return value;
}

}  // namespace norvek
