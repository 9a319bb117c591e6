/*
 * Holds the report words in one flat array of strings and lets configuration lines replace single
 * entries. kKeys gives each key its keyword, length limit and default texts; kFirstSlot, summed
 * from it at compile time, says where the key's first text lies. The constructor fills in the
 * defaults, readLangLine then overwrites one entry per line, and takeUtf8Texts converts what is
 * stored at that moment, so lines read after it stay as written. The text functions only work out
 * a slot and return a reference.
 */
#include "lang/lang_texts.h"

#include <algorithm>
#include <optional>
#include <span>

#include "platform/cp437.h"
#include "support/numbers.h"
#include "support/text.h"

namespace norvek {

namespace {

constexpr std::string_view kMonthNames[] = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};
constexpr std::string_view kDayNames[] = {"sunday",   "monday", "tuesday", "wednesday",
                                          "thursday", "friday", "saturday"};
constexpr std::string_view kStatModes[] = {
    "mailer statistic", "line statistic", "system statistic",      "top statistic",
    "cost statistic",   "link statistic", "last caller statistic", "frequest statistic",
    "link health report"};

// More than one default makes a key an indexed one, for which readLangLine expects a number before
// the text. firstIndex is the number of the first text, so MONTHNAME 3 is place 3 - 1 = 2 among
// the defaults.
struct KeyInfo {
  std::string_view keyword;
  int maxLength;
  std::span<const std::string_view> defaults;  // one per index
  int firstIndex = 0;                          // of an indexed key
};

// The single defaults need storage the spans can point into.
constexpr std::string_view kSingles[] = {
    "the last", "eur", "incoming", "outgoing", "", "(in/out)",
    "the last", "frequested files:", "the", "most frequested files:",
    "name", "number", "percent", "date", "time", "request-connects",
    "requested files", "no entry", "files", "connects", "for", "for the year",
    "from", "to", "connects", "hour", "day", "month", "hours", "days", "months",
    "costs", "own", "other", "per", ",", "duration", "speed", "total",
    "total connects", "total systems", "total costs", "received", "sent",
    "number of connects in relation to time:",
    "number of connects in relation to the days:",
    "number of connects in relation to the days:",
    "number of connects in relation to the months:",
    "ses", "rcvd", "sent", "time", "costs",
    "failed sessions", "failed calls", "throughput", "files",
    "system", "in", "out", "ok", "fail", "call", "ok%", "files", "thruput",
    "last ok", "last", "reason", "never", "not seen", "last session",
    "failure reasons:", "none", "ok", "failed", "call failed"};

// A span of exactly one text gives a plain key the same form as an indexed one, so sizes can be
// summed without a special case.
constexpr std::span<const std::string_view> single(int n) {
  return std::span<const std::string_view>(kSingles).subspan(n, 1);
}

// A row's position must equal its LangKey value, because the lookups index this table with the
// cast enumerator. A new key goes in at the same place in both, and the single() numbers must
// still point at the right words; the static_asserts check counts, not order.
constexpr std::array<KeyInfo, kLangKeyCount> kKeys{{
    {"MONTHNAME", 10, kMonthNames, 1},
    {"DOW", 10, kDayNames, 0},
    {"THELAST", 15, single(0)},
    {"CURRENCY", 4, single(1)},
    {"STATMODE", 40, kStatModes, 1},
    {"STATMODEIN", 40, single(2)},
    {"STATMODEOUT", 40, single(3)},
    // A statistic over both directions carries no direction word.
    {"STATMODEINOUT", 40, single(4)},
    {"COMPAREINOUT", 30, single(5)},
    {"FRQ_LASTHEADER1", 30, single(6)},
    {"FRQ_LASTHEADER2", 30, single(7)},
    {"FRQ_MOSTHEADER1", 30, single(8)},
    {"FRQ_MOSTHEADER2", 30, single(9)},
    {"FRQ_FILENAME", 12, single(10)},
    {"FRQ_FILENUMBER", 7, single(11)},
    {"FRQ_PERCENT", 8, single(12)},
    {"FRQ_DATE", 10, single(13)},
    {"FRQ_TIME", 5, single(14)},
    {"FRQ_REQUESTCONNECTS", 20, single(15)},
    {"FRQ_REQUESTFILES", 20, single(16)},
    {"FRQ_NOENTRY", 30, single(17)},
    {"FRQ_FILES", 15, single(18)},
    {"FRQ_CONNECTS", 15, single(19)},
    {"FOR", 10, single(20)},
    {"FORTHEYEAR", 20, single(21)},
    {"FROMDATE", 10, single(22)},
    {"TODATE", 10, single(23)},
    {"CONNECTS", 15, single(24)},
    {"HOUR", 10, single(25)},
    {"DAY", 10, single(26)},
    {"MONTH", 10, single(27)},
    {"HOURS", 10, single(28)},
    {"DAYS", 10, single(29)},
    {"MONTHS", 10, single(30)},
    {"COSTS", 10, single(31)},
    {"OWN", 10, single(32)},
    {"OTHER", 10, single(33)},
    {"PER", 5, single(34)},
    {"PREDAY", 10, single(35)},
    {"DURATION", 15, single(36)},
    {"SPEED", 20, single(37)},
    {"TOTAL", 10, single(38)},
    {"TOTALCONNECTS", 25, single(39)},
    {"TOTALSYSTEMS", 25, single(40)},
    {"TOTALCOSTS", 25, single(41)},
    {"RECEIVED", 15, single(42)},
    {"SENT", 15, single(43)},
    {"NORMALHEADLINEDAY", 70, single(44)},
    {"NORMALHEADLINEWEEK", 70, single(45)},
    {"NORMALHEADLINEMONTH", 70, single(46)},
    {"NORMALHEADLINEYEAR", 70, single(47)},
    {"STATHEADERSES", 3, single(48)},
    {"STATHEADERRCVD", 4, single(49)},
    {"STATHEADERSENT", 4, single(50)},
    {"STATHEADERTIME", 5, single(51)},
    {"STATHEADERCOST", 5, single(52)},
    {"FAILEDSESSIONS", 25, single(53)},
    {"FAILEDCALLS", 25, single(54)},
    {"THROUGHPUT", 20, single(55)},
    {"FILES", 15, single(56)},
    // The heads of the health table's columns, each as wide as its column
    // leaves room for.
    {"HEALTHSYSTEM", 15, single(57)},
    {"HEALTHIN", 4, single(58)},
    {"HEALTHOUT", 4, single(59)},
    {"HEALTHOK", 4, single(60)},
    {"HEALTHFAILED", 4, single(61)},
    {"HEALTHCALLS", 4, single(62)},
    {"HEALTHRATIO", 5, single(63)},
    {"HEALTHFILES", 8, single(64)},
    {"HEALTHTHROUGHPUT", 7, single(65)},
    {"HEALTHLASTOK", 15, single(66)},
    {"HEALTHLAST", 15, single(67)},
    {"HEALTHREASON", 15, single(68)},
    {"HEALTHNEVER", 15, single(69)},
    {"HEALTHNOTSEEN", 20, single(70)},
    {"HEALTHLASTSEEN", 20, single(71)},
    {"HEALTHREASONS", 40, single(72)},
    {"HEALTHNONE", 20, single(73)},
    {"RESULTOK", 15, single(74)},
    {"RESULTFAILED", 15, single(75)},
    {"RESULTCALLFAILED", 15, single(76)},
}};

// The three indexed keys bring their own arrays, which leaves 80 - 3 = 77 words here.
static_assert(std::size(kSingles) == kLangKeyCount - 3);

// Where each key's first text lies in the slot array.
constexpr std::array<int, kLangKeyCount + 1> kFirstSlot = [] {
  std::array<int, kLangKeyCount + 1> first{};
  // A running sum of the text counts: MONTHNAME starts at 0, DOW at 12, THELAST at 19, CURRENCY at
  // 20, STATMODE at 21 and STATMODEIN at 30. The extra last element is the total, 105.
  for (int k = 0; k < kLangKeyCount; ++k)
    first[k + 1] = first[k] + static_cast<int>(kKeys[k].defaults.size());
  return first;
}();
static_assert(kFirstSlot[kLangKeyCount] == kLangSlotCount);

// Stands in for an index out of range, so that text can return a reference that stays valid after
// the call.
const std::string kNoText;

// CURRENCY is the only text a leading "_" turns into a blank ("_DM" is
// " DM"), and "__" into "_": there is no other way to start it with one.
std::string currencyText(std::string_view text) {
  // The longer prefix has to be tested first, or "__x" would come out as " _x" instead of "_x".
  if (text.starts_with("__")) return std::string(text.substr(1));
  if (text.starts_with("_")) return " " + std::string(text.substr(1));
  return std::string(text);
}

}  // namespace

// Overwrites every slot, so replacements read earlier are lost.
void LangTexts::setDefaultTexts() {
  for (int k = 0; k < kLangKeyCount; ++k) {
    const KeyInfo& info = kKeys[k];
    for (size_t i = 0; i < info.defaults.size(); ++i)
      texts_[kFirstSlot[k] + i] = info.defaults[i];
  }
}

void LangTexts::takeUtf8Texts() {
  for (std::string& text : texts_) {
    // An entry for which the conversion gives no result keeps its bytes.
    if (std::optional<std::string> cp437 = utf8ToCp437(text)) text = std::move(*cp437);
  }
}

void LangTexts::readLangLine(std::string_view line, CfgMessages& messages) {
  // Keywords match in any case because the word is raised to upper case first; the error message
  // shows it in that form too.
  std::string keyword = upperCase(wordView(line, 1));
  int k = 0;
  while (k < kLangKeyCount && kKeys[k].keyword != keyword) ++k;
  if (k == kLangKeyCount) {
    messages.cfgError("Unknown keyword '" + keyword + "'");
    return;
  }
  const KeyInfo& info = kKeys[k];
  int slot = kFirstSlot[k];
  std::string value;
  if (info.defaults.size() > 1) {
    // A word that is no number reads as 0. That is Sunday for DOW, but gives -1 and so an error
    // for MONTHNAME and STATMODE.
    int index = valInt(wordView(line, 2)) - info.firstIndex;
    if (index < 0 || index >= static_cast<int>(info.defaults.size())) {
      messages.cfgError("Wrong index");
      return;
    }
    slot += index;
    value = wordsFromView(line, 3);
  } else {
    // With no text after the key the value is empty, and an empty text is stored like any other.
    value = wordsFromView(line, 2);
  }
  if (static_cast<LangKey>(k) == LangKey::CURRENCY) value = currencyText(value);
  // The limit counts bytes and applies after the currency change: "_EURO" becomes " EURO" and is
  // stored as " EUR".
  value.resize(std::min<size_t>(value.size(), info.maxLength));
  texts_[slot] = std::move(value);
}

// For an indexed key this gives its first text. The reference points into the table, so a later
// line for the same entry changes what it shows.
const std::string& LangTexts::text(LangKey key) const {
  return texts_[kFirstSlot[static_cast<int>(key)]];
}

const std::string& LangTexts::text(LangKey key, int index) const {
  int k = static_cast<int>(key);
  // Without this range check an index too high would read the next key's texts, such as "sunday"
  // for month 13.
  int at = index - kKeys[k].firstIndex;
  if (at < 0 || at >= static_cast<int>(kKeys[k].defaults.size())) return kNoText;
  return texts_[kFirstSlot[k] + at];
}

std::string_view LangTexts::keyword(LangKey key) {
  return kKeys[static_cast<int>(key)].keyword;
}

int LangTexts::maxLength(LangKey key) { return kKeys[static_cast<int>(key)].maxLength; }

}  // namespace norvek
