// A report context over fake run-wide objects, collecting the report lines
// in memory, for the tests of the report bodies.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "reports/report_context.h"
#include "test_run.h"

namespace norvek::test {

// n copies of a piece of expected text, such as a rule: repeated("─", 21).
inline std::string repeated(std::string_view piece, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += piece;
  return text;
}

class LineCollector : public LineSink {
 public:
  std::vector<std::string> lines;
  void reportLine(std::string_view text) override { lines.emplace_back(text); }
};

class ReportTest : public ::testing::Test, public TestRun {
 protected:
  ReportTest() {
    // The week ending with monday, 06.03.2000, in a leap year.
    setWanted(6, 3, 2000);
    ctx.out = &collected;
  }

  Statistic& addStatistic(StatModus modus, StatDir dir, StatTime time,
                          std::string name = "out.txt") {
    Statistic& st = *statistics.add();
    st.art = StatArt{modus, dir, time};
    st.outputName = std::move(name);
    ctx.statistic = &st;
    ctx.index = statistics.count();
    return st;
  }
  void lang(std::string_view line) { lang_.readLangLine(line, cfgMessages); }
  void glyph(std::string_view line) { config.graphicChars.setGraphicChar(line, cfgMessages); }
  void allSwitches(bool on) { cfg.outputSwitches.fill(on); }
  // The collected lines with code page 437 bytes as UTF-8, for readable
  // expectations.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& l : collected.lines) out.push_back(cp437ToUtf8(l));
    return out;
  }

  // Short names for the further parts the tests set up.
  LangTexts& lang_ = config.langTexts;
  LinkGroups& groups = config.linkGroups;
  RecordingMessages cfgMessages;
  LineCollector collected;
  ReportContext ctx{rep, spinner, kFlavourNorvek, config};
};

}  // namespace norvek::test
