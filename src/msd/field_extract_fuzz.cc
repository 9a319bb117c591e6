// Fuzzes the definition languages and the extraction: the first line of
// the input is a field spec, the second a sign, the third a date part; the
// remaining lines are log lines to test them on. Every value cut out must
// be a piece of its line.
#include <cstdint>
#include <string>
#include <string_view>

#include "msd/date_part.h"
#include "msd/field_spec.h"
#include "msd/log_words.h"
#include "msd/sign.h"
#include "msd/sign_scanner.h"
#include "msd/word_number.h"
#include "support/cfg_messages.h"
#include "test_util.h"

namespace {

std::string_view nextLine(std::string_view& rest) {
  size_t nl = rest.find('\n');
  std::string_view line = rest.substr(0, nl);
  rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
  return line;
}

void within(std::string_view line, std::string_view value) {
  if (!value.empty() && (value.data() < line.data() ||
                         value.data() + value.size() > line.data() + line.size())) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace norvek;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  norvek::test::QuietMessages quiet;
  FieldSpec spec = parseFieldSpec(nextLine(rest), quiet);
  Sign sign = parseSign(nextLine(rest), quiet);
  std::string_view partArg = nextLine(rest);
  DatePart datePart = parseDatePart(partArg, quiet);
  DayPart dayPart = parseDayPart(partArg, quiet);
  uint8_t wordNr = parseWordNumber(partArg, quiet);
  (void)parseSizedWord(partArg, quiet);
  (void)parseInteger(partArg, quiet);
  SignList list{sign};
  // The scanner answers as searching does, also for overlapping signs.
  SignRule rule;
  rule.signs = {sign, Sign{0, sign.text.substr(sign.text.empty() ? 0 : 1)}};
  rule.notSigns = {Sign{uint8_t(sign.column + 1), sign.text}};
  SignScanner scanner;
  scanner.index({&rule});
  while (!rest.empty()) {
    std::string_view line = nextLine(rest);
    // Lines reach the readers cut to 255 characters; longer ones are tried
    // too, the extraction must hold for them as well.
    within(line, extractField(line, spec));
    within(line, datePartText(line, datePart));
    within(line, wordText(line, wordNr));
    volatile int day = dayValue(line, dayPart);
    volatile bool match = signListMatch(line, list);
    if (rule.matches(scanner.scan(line)) != rule.matches(line)) __builtin_trap();
    (void)day;
    (void)match;
  }
  return 0;
}
