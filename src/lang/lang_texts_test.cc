/*
 * Checks the default words, their replacement by configuration lines and the errors for bad ones.
 * The line tests run tables of cases, each with a new LangTexts and a new message recorder, so
 * that no case sees what another one stored. The last test keeps one object throughout, because it
 * is about the order of lines.
 */
#include "lang/lang_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "test_util.h"

namespace norvek {
namespace {

using RecordedMessages = test::RecordingMessages;

TEST(LangTextsTest, DefaultsByKeyAndIndex) {
  LangTexts texts;
  EXPECT_EQ(texts.monthName(1), "january");
  EXPECT_EQ(texts.monthName(12), "december");
  EXPECT_EQ(texts.dayName(0), "sunday");
  EXPECT_EQ(texts.dayName(6), "saturday");
  // statModeName adds 1 to the mode, so mode 0 reads STATMODE 1 and mode 7 reads STATMODE 8.
  EXPECT_EQ(texts.statModeName(0), "mailer statistic");
  EXPECT_EQ(texts.statModeName(7), "frequest statistic");
  EXPECT_EQ(texts.text(LangKey::STATMODEINOUT), "");
  EXPECT_EQ(texts.text(LangKey::PREDAY), ",");
  EXPECT_EQ(texts.text(LangKey::NORMALHEADLINEMONTH),
            "number of connects in relation to the days:");
  EXPECT_EQ(texts.text(LangKey::STATHEADERCOST), "costs");
  // Months count from 1 and weekdays from 0, so the numbers just outside are 0 and 13 here, and 7
  // for the days.
  EXPECT_EQ(texts.monthName(0), "");
  EXPECT_EQ(texts.monthName(13), "");
  EXPECT_EQ(texts.dayName(7), "");
  EXPECT_EQ(LangTexts::keyword(LangKey::STATHEADERCOST), "STATHEADERCOST");
  EXPECT_EQ(LangTexts::maxLength(LangKey::FRQ_FILENUMBER), 7);
}

TEST(LangTextsTest, LanguageLinesReplaceEntries) {
  // Ten characters longer than the limit of 70 that NORMALHEADLINEDAY has.
  const std::string eighty(80, 'x');
  struct Case {
    std::string line;
    LangKey key;
    int index;  // -1: no index
    std::string expected;
  };
  // Besides plain replacement these cover the cut at the limit ("Septemberle" has 11 characters,
  // 10 are kept), a blank kept at the end, missing text stored as empty, keywords in mixed case,
  // and the leading "_", which only CURRENCY changes.
  const Case cases[] = {
      {"MONTHNAME 3 Maerz", LangKey::MONTHNAME, 3, "Maerz"},
      {"MONTHNAME 9 Septemberle", LangKey::MONTHNAME, 9, "Septemberl"},
      {"DOW 0 Sonntag", LangKey::DOW, 0, "Sonntag"},
      {"DOW x Sonntag", LangKey::DOW, 0, "Sonntag"},  // not a number reads as 0
      {"DOW 6", LangKey::DOW, 6, ""},
      {"STATMODE 8 Dateianfragen", LangKey::STATMODE, 8, "Dateianfragen"},
      {"TOTALCONNECTS Verbindungen insgesamt ", LangKey::TOTALCONNECTS, -1,
       "Verbindungen insgesamt "},
      {"NORMALHEADLINEDAY " + eighty, LangKey::NORMALHEADLINEDAY, -1, eighty.substr(0, 70)},
      {"CURRENCY _DM", LangKey::CURRENCY, -1, " DM"},
      {"CURRENCY __x", LangKey::CURRENCY, -1, "_x"},
      {"CURRENCY DM", LangKey::CURRENCY, -1, "DM"},
      {"CURRENCY _EURO", LangKey::CURRENCY, -1, " EUR"},
      {"FOR _fuer", LangKey::FOR, -1, "_fuer"},
      {"month Monat", LangKey::MONTH, -1, "Monat"},
      {"STATHEADERSES", LangKey::STATHEADERSES, -1, ""},
      {"Frq_FileName Dateiname", LangKey::FRQ_FILENAME, -1, "Dateiname"},
  };
  for (const Case& c : cases) {
    RecordedMessages messages;
    LangTexts texts;
    texts.readLangLine(c.line, messages);
    EXPECT_TRUE(messages.errors.empty()) << c.line;
    // The overload without an index is used for the plain keys, marked by -1.
    const std::string& got = c.index < 0 ? texts.text(c.key) : texts.text(c.key, c.index);
    EXPECT_EQ(got, c.expected) << c.line;
  }
}

TEST(LangTextsTest, BadLinesAreReportedAndNotStored) {
  struct Case {
    const char* line;
    std::string error;
  };
  // For the indexed keys the numbers lie just outside the range, or read as 0 where counting
  // starts at 1. A tab does not end a word, so the last line is one long unknown keyword.
  const Case cases[] = {
      {"MONTHNAME 13 x", "Wrong index"},
      {"MONTHNAME x Maerz", "Wrong index"},
      {"MONTHNAME 0 x", "Wrong index"},
      {"DOW 7 x", "Wrong index"},
      {"DOW -1 x", "Wrong index"},
      {"STATMODE 0 x", "Wrong index"},
      {"STATMODE 10 x", "Wrong index"},
      {"weekday Montag", "Unknown keyword 'WEEKDAY'"},
      {"THELAST\tx", "Unknown keyword 'THELAST\tX'"},
  };
  for (const Case& c : cases) {
    RecordedMessages messages;
    LangTexts texts;
    texts.readLangLine(c.line, messages);
    // Comparing the whole list also proves that a bad line gives one message and no more.
    EXPECT_EQ(messages.errors, std::vector<std::string>{c.error}) << c.line;
    // An untouched table is the reference: a bad index must not have landed in a neighbouring
    // entry.
    LangTexts defaults;
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(texts.monthName(m), defaults.monthName(m));
    for (int d = 0; d <= 6; ++d) EXPECT_EQ(texts.dayName(d), defaults.dayName(d));
    for (int s = 0; s <= 8; ++s) EXPECT_EQ(texts.statModeName(s), defaults.statModeName(s));
  }
}

TEST(LangTextsTest, LaterLinesWinAndDefaultsRestore) {
  RecordedMessages messages;
  LangTexts texts;
  texts.readLangLine("MONTHNAME 3 Maerz", messages);
  texts.readLangLine("MONTHNAME 3 Marz", messages);
  EXPECT_EQ(texts.monthName(3), "Marz");
  // The entry next to the replaced one keeps its default.
  EXPECT_EQ(texts.monthName(4), "april");
  texts.setDefaultTexts();
  EXPECT_EQ(texts.monthName(3), "march");
}

}  // namespace
}  // namespace norvek
