// Feeds arbitrary bytes to the word, cutting and number routines and checks
// that their results agree with each other and stay inside the text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "support/dates.h"
#include "support/fido_address.h"
#include "support/numbers.h"
#include "support/text.h"
#include "support/units.h"
#include "test_util.h"

using namespace norvek;
using test::check;

namespace {

// An empty part passes without a look at its pointer, since functions such as wordView return a
// default view, with a null pointer, when they find nothing.
bool inside(std::string_view part, std::string_view whole) {
  return part.empty() ||
         (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

}  // namespace

// The first two bytes become signed numbers from -128 to 127, used as widths, positions and flags,
// so negative ones are tried too; the rest is the text. Inputs under two bytes have no such
// numbers and are passed over.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  int a = int(int8_t(data[0]));
  int b = int(int8_t(data[1]));
  std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  int words = wordCount(text);
  for (int n = 1; n <= words; ++n) {
    std::string_view word = wordView(text, n);
    check(!word.empty() && word.find(' ') == std::string_view::npos && inside(word, text));
    std::string_view rest = wordsFromView(text, n);
    // The rest from word n has to begin with that same word, which ties the two functions to one
    // idea of a word's start.
    check(rest.substr(0, word.size()) == word && inside(rest, text));
  }
  check(wordView(text, words + 1).empty());

  check(inside(copyRangeView(text, a, b), text));
  // The marks are the text's own first two bytes, so the start mark is found whenever there is
  // one. std::min keeps substr from throwing on an empty text.
  check(inside(textBetweenView(text, text.substr(0, 1),
                                   text.substr(std::min<size_t>(1, text.size()), 1)), text));
  check(int(fitLeft(text, a).size()) == std::clamp(a, 0, kMaxText));
  check(int(fitRight(text, b).size()) == std::clamp(b, 0, kMaxText));
  check(centerText(text, a).size() <= size_t(std::max<int>(kMaxText, text.size())));
  check(trimRightView(text).size() <= text.size());
  check(upperCase(text).size() == text.size());
  // The remainder lies between 0 and the text's size, a start substr accepts. The result isn't
  // checked; the call is made for its reads.
  startsSame(text, text.substr(size_t(std::abs(a)) % (text.size() + 1)), b);

  int32_t value = 0;
  if (tryLong(text, value)) {
    int32_t again = -1;
    check(tryLong(intText(value), again) && again == value);
  }
  // value is still 0 when tryLong refused the text, so valInt has to give 0 for it.
  check(valInt(text) == value);

  double real = 0;
  if (text.size() >= sizeof real) {
    // Any bit pattern may come out, NaN and the infinities included.
    std::memcpy(&real, text.data(), sizeof real);
    numText(real, a);
    numTextLeft(real, b);
    sizeText(real, a & 1);
    sizeTextFine(real, b & 1);
    realText2(real);
    // Every byte count a list can sum fits a column of five with its blank.
    if (real >= 0 && real <= 9.2e18) check(sizeText(real, a & 1, 4).size() <= 4);
    if (std::isfinite(real) && std::fabs(real) < 1e18) check(countText(real, 4).size() <= 4);
  }
  durationText(value);
  costText(value);
  // A column of six holds any cost, and a duration of up to 27 years.
  const int64_t wide = int64_t{value} * 1000;
  // The product is taken in 64 bits, where a 32-bit value times 1000 can't overflow.
  check(costText(wide, 5).size() <= 5);
  // From 10000 days on the text would need six bytes, and durationText has no unit above days to
  // move to.
  if (wide >= 0 && wide < int64_t{86400} * 9999) check(durationText(wide, 5).size() <= 5);

  int64_t seconds = int64_t(value) * 3;
  DateTime moment = dateTimeOf(seconds);
  if (moment.year != 0) check(secondsOf(moment) == (seconds < 0 ? -1 : seconds));
  Date date = dateOfDayNumber(value);
  if (date.year != 0) check(dayNumber(date) == value);
  dayOfWeek(a, b, value);
  fullYear(a, value);

  check(inside(zoneView(text), text) && inside(netView(text), text) &&
        inside(nodeView(text), text));
  return 0;
}
