// End to end: every statistic mode in every window it has, with and without
// the costs column, over logs whose sums outgrow their columns, in the
// default words and with every word at its longest. No report line may
// pass column 79 (one byte is one column in code page 437).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "lang/lang_texts.h"
#include "support/text.h"
#include "test_util.h"

namespace norvek::test {
namespace {

const std::string kFixtures = std::string(NORVEK_SOURCE_DIR) + "/tests/fixtures/";

struct Mode {
  const char* keyword;
  std::vector<const char*> windows;
  bool direction;  // takes IN, OUT or INOUT
};

const Mode kModes[] = {
    {"MAILER", {"DAY", "WEEK", "MONTH", "YEAR", "ALL"}, true},
    {"LINE", {"DAY", "WEEK", "MONTH", "YEAR"}, true},
    {"SYSTEM", {"DAY", "WEEK", "MONTH", "YEAR"}, true},
    {"LINK:N240", {"DAY", "WEEK", "MONTH", "YEAR"}, true},
    {"TOP", {"DAY", "WEEK", "MONTH", "YEAR", "ALL"}, true},
    {"COST", {"DAY", "WEEK", "MONTH", "YEAR", "ALL"}, true},
    {"LAST", {"DAY", "WEEK", "MONTH", "YEAR", "ALL", "20"}, true},
    {"FREQ", {"DAY", "WEEK", "MONTH", "YEAR", "ALL"}, false},
    {"HEALTH", {"DAY", "WEEK", "MONTH", "YEAR", "ALL"}, true},
    {"HEALTH:N240", {"DAY", "WEEK", "MONTH", "YEAR", "ALL"}, true},
};

// Every switch but the costs column: a statistic that names its switches
// shows only those.
const char* const kWithoutCosts = "LG SD DG DD KG KD GG GD CG CD GR FA TP FI";

// A LANGDEF block that sets every word to its longest: its keyword in
// lower case, filled up with "x".
std::string longestWords() {
  std::string block = "LANGDEF\n";
  for (int k = 0; k < kLangKeyCount; ++k) {
    const LangKey key = static_cast<LangKey>(k);
    std::string word = std::string(LangTexts::keyword(key)) + std::string(80, 'x');
    for (char& c : word) c = lowerChar(c);
    word.resize(size_t(LangTexts::maxLength(key)));
    int first = 0, last = -1;  // the indexes of an indexed word
    if (key == LangKey::MONTHNAME) first = 1, last = 12;
    if (key == LangKey::DOW) first = 0, last = 6;
    if (key == LangKey::STATMODE) first = 1, last = 9;
    if (last < 0) block += std::string(LangTexts::keyword(key)) + " " + word + "\n";
    for (int i = first; i <= last; ++i) {
      block += std::string(LangTexts::keyword(key)) + " " + std::to_string(i) + " " + word + "\n";
    }
  }
  return block + "ENDLANGDEF\n";
}

class ReportWidths : public ::testing::TestWithParam<bool> {};

TEST_P(ReportWidths, NoLinePassesColumn79) {
  TempDir dir;
  dir.write("calls.msd", readFile(kFixtures + "reports/calls.msd"));
  dir.write("calls.log", readFile(kFixtures + "reports/calls.log"));
  dir.write("wide.log", readFile(kFixtures + "tables/wide.log"));
  dir.write("mxbuck.log", readFile(kFixtures + "requests/mxbuck.log"));
  std::ostringstream cfg;
  cfg << "MAILERLOG calls.log MSDFILE=./calls.msd\n"
         "MAILERLOG wide.log MSDFILE=./calls.msd\n"
         "REQUESTLOG mxbuck.log TYPE=MXBUCK\n"
         "LINKGROUP \"Net 240\" N240\n  MEMBER 2:240/\nENDGROUP\n";
  if (GetParam()) cfg << longestWords();
  std::vector<std::string> reports;
  for (const Mode& mode : kModes) {
    for (const char* window : mode.windows) {
      for (bool costs : {true, false}) {
        const std::string name = "r" + std::to_string(reports.size()) + ".txt";
        cfg << "STATISTIC " << mode.keyword << (mode.direction ? " INOUT " : " ") << window << " "
            << name << (costs ? "" : std::string(" ") + kWithoutCosts) << "\n";
        reports.push_back(name + ": " + mode.keyword + " " + window +
                          (costs ? "" : " without costs"));
      }
    }
  }
  dir.write("widths.cfg", cfg.str());
  const RunResult result = runProgram(
      "norvek", {"-CFG:./widths.cfg", "-DAY:6", "-MONTH:3", "-YEAR:2000"}, dir.path());
  ASSERT_EQ(result.exitCode, 0) << result.out;
  for (size_t i = 0; i < reports.size(); ++i) {
    const std::string text = dir.read("r" + std::to_string(i) + ".txt");
    EXPECT_FALSE(text.empty()) << reports[i];
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      EXPECT_LE(line.size(), 79u) << reports[i] << ", line " << number << ":\n" << line;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Words, ReportWidths, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Longest" : "Default");
                         });

}  // namespace
}  // namespace norvek::test
