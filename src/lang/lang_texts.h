// The table of replaceable report words: month and weekday names, names of
// the statistic kinds, headings, column titles and the small words between
// numbers. English by default; LANGDEF blocks of the configuration replace
// any of them. Console and debug log messages are not part of it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/cfg_messages.h"

namespace norvek {

// The keys, in table order; the enumerators are the configuration keywords.
// MONTHNAME (1..12), DOW (0..6, 0 = Sunday) and STATMODE (1..9, art.modus
// + 1) hold one text per index.
enum class LangKey : uint8_t {
  MONTHNAME,
  DOW,
  THELAST,
  CURRENCY,
  STATMODE,
  STATMODEIN,
  STATMODEOUT,
  STATMODEINOUT,
  COMPAREINOUT,
  FRQ_LASTHEADER1,
  FRQ_LASTHEADER2,
  FRQ_MOSTHEADER1,
  FRQ_MOSTHEADER2,
  FRQ_FILENAME,
  FRQ_FILENUMBER,
  FRQ_PERCENT,
  FRQ_DATE,
  FRQ_TIME,
  FRQ_REQUESTCONNECTS,
  FRQ_REQUESTFILES,
  FRQ_NOENTRY,
  FRQ_FILES,
  FRQ_CONNECTS,
  FOR,
  FORTHEYEAR,
  FROMDATE,
  TODATE,
  CONNECTS,
  HOUR,
  DAY,
  MONTH,
  HOURS,
  DAYS,
  MONTHS,
  COSTS,
  OWN,
  OTHER,
  PER,
  PREDAY,
  DURATION,
  SPEED,
  TOTAL,
  TOTALCONNECTS,
  TOTALSYSTEMS,
  TOTALCOSTS,
  RECEIVED,
  SENT,
  NORMALHEADLINEDAY,
  NORMALHEADLINEWEEK,
  NORMALHEADLINEMONTH,
  NORMALHEADLINEYEAR,
  STATHEADERSES,
  STATHEADERRCVD,
  STATHEADERSENT,
  STATHEADERTIME,
  STATHEADERCOST,
  FAILEDSESSIONS,
  FAILEDCALLS,
  THROUGHPUT,
  FILES,
  HEALTHSYSTEM,
  HEALTHIN,
  HEALTHOUT,
  HEALTHOK,
  HEALTHFAILED,
  HEALTHCALLS,
  HEALTHRATIO,
  HEALTHFILES,
  HEALTHTHROUGHPUT,
  HEALTHLASTOK,
  HEALTHLAST,
  HEALTHREASON,
  HEALTHNEVER,
  HEALTHNOTSEEN,
  HEALTHLASTSEEN,
  HEALTHREASONS,
  HEALTHNONE,
  RESULTOK,
  RESULTFAILED,
  RESULTCALLFAILED,
};
inline constexpr int kLangKeyCount = 80;
// One slot per text: the indexed keys take 12 + 7 + 9 of them.
inline constexpr int kLangSlotCount = kLangKeyCount - 3 + 12 + 7 + 9;

class LangTexts {
 public:
  LangTexts() { setDefaultTexts(); }

  // Every entry back to its English default.
  void setDefaultTexts();
  // One line of a LANGDEF block: "<KEY> <text>" or "<KEY> <index> <text>".
  // Errors: "Wrong index", "Unknown keyword '<KEY>'"; the line is then not
  // stored.
  void readLangLine(std::string_view line, CfgMessages& messages);
  // Reports in UTF-8: texts written in UTF-8 (a configuration saved by a
  // UTF-8 editor) become code page 437 like all the others, so that the
  // report's columns count characters and every text is converted once,
  // on the way out.
  void takeUtf8Texts();

  // An entry without index.
  const std::string& text(LangKey key) const;
  // An entry of MONTHNAME, DOW or STATMODE; an index outside the key's
  // range gives an empty text.
  const std::string& text(LangKey key, int index) const;

  const std::string& monthName(int month) const { return text(LangKey::MONTHNAME, month); }
  // 0 = Sunday, as dayOfWeek counts.
  const std::string& dayName(int dow) const { return text(LangKey::DOW, dow); }
  // The name of a statistic of mode `modus` (art.modus, 0..8).
  const std::string& statModeName(int modus) const {
    return text(LangKey::STATMODE, modus + 1);
  }

  static std::string_view keyword(LangKey key);
  static int maxLength(LangKey key);

 private:
  std::array<std::string, kLangSlotCount> texts_;
};

}  // namespace norvek
