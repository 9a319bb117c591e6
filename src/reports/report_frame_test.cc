/*
 * Checks the text and the course of building one statistic. The ReportFrame tests call the line
 * builders directly and read the result from a return value or from the fixture's in-memory
 * collector. The BuildStatistic tests run buildStatistic against a temporary directory, the
 * standard output and a full device, then compare reports, console and debug log. addStatistic
 * makes the statistic it adds the current one of ctx, so headline and writeReportHeader work on
 * the last one added, while buildStatistic takes its statistic by index.
 */
#include "reports/report_frame.h"

#include <gtest/gtest.h>

#include "reports/report_test_fixture.h"

namespace norvek::test {
namespace {

using ReportFrame = ReportTest;

TEST_F(ReportFrame, ProgressLines) {
  Statistic& day = addStatistic(StatModus::Mailer, StatDir::In, StatTime::Day, "day.txt");
  Statistic& freq = addStatistic(StatModus::Freq, StatDir::In, StatTime::Day, "frq.txt");
  Statistic& last = addStatistic(StatModus::Last, StatDir::InOut, StatTime::LastN, "l");
  // The name is filled up to the given width and one blank follows: "day.txt" has 7 characters, so
  // width 9 gives three blanks and width 7 gives one. A width below the name's length, as 0 for
  // "l", cuts nothing.
  EXPECT_EQ(cp437ToUtf8(progressLine(day, 1, 3, 9)), "├ day.txt   (mailer,in,day)");
  EXPECT_EQ(cp437ToUtf8(progressLine(freq, 2, 3, 7)), "├ frq.txt (freq,day)");
  EXPECT_EQ(cp437ToUtf8(progressLine(last, 3, 3, 0)), "└ l (lastcaller,inOut,last x)");
  // The corner instead of the tee marks an index equal to count, so a sole statistic gets it too.
  EXPECT_EQ(cp437ToUtf8(progressLine(day, 1, 1, 9)), "└ day.txt   (mailer,in,day)");
}

struct HeadlineCase {
  const char* name;
  StatModus modus;
  StatDir dir;
  StatTime time;
  std::vector<const char*> langLines;
  const char* headline;
};

TEST_F(ReportFrame, Headlines) {
  groups.AddLinkGroup("LINKGROUP \"Fido Friends\" FF", cfgMessages, rep.log());
  // The two spans differ so that a wrong choice shows: freq counts the request dates, 31 + 29 + 5
  // = 65 days with both ends included, while mailer has a single day and needs the singular word.
  settings.requestFirstDate = Date{1, 1, 2000};
  settings.requestLastDate = Date{5, 3, 2000};
  settings.mailerFirstDate = Date{5, 3, 2000};
  settings.mailerLastDate = Date{5, 3, 2000};
  const HeadlineCase cases[] = {
      {"day", StatModus::Mailer, StatDir::In, StatTime::Day, {},
       "mailer statistic (incoming) for monday, 06.03.2000"},
      {"week", StatModus::Line, StatDir::Out, StatTime::Week, {},
       "line statistic (outgoing) from 29.02.2000 to 06.03.2000"},
      {"month, inout without a note", StatModus::System, StatDir::InOut, StatTime::Month, {},
       "system statistic for march 2000"},
      {"year", StatModus::Top, StatDir::In, StatTime::Year, {},
       "top statistic (incoming) for the year 2000"},
      {"last N", StatModus::Last, StatDir::In, StatTime::LastN, {},
       "last caller statistic (incoming) (the last 20)"},
      {"freq over all request days, no direction", StatModus::Freq, StatDir::Out, StatTime::All,
       {}, "frequest statistic from 01.01.2000 to 05.03.2000 (65 days)"},
      {"mailer over a single day of logs", StatModus::Mailer, StatDir::Out, StatTime::All, {},
       "mailer statistic (outgoing) from 05.03.2000 to 05.03.2000 (1 day)"},
      {"one day and many in other words", StatModus::Mailer, StatDir::Out, StatTime::All,
       {"DAY Tag", "DAYS Tage"},
       "mailer statistic (outgoing) from 05.03.2000 to 05.03.2000 (1 Tag)"},
      {"many days in other words", StatModus::Freq, StatDir::Out, StatTime::All,
       {"DAY Tag", "DAYS Tage"}, "frequest statistic from 01.01.2000 to 05.03.2000 (65 Tage)"},
      {"link group", StatModus::Link, StatDir::In, StatTime::Day, {},
       "link statistic (incoming) [Fido Friends] for monday, 06.03.2000"},
      {"preday without a comma", StatModus::Mailer, StatDir::In, StatTime::Day,
       {"PREDAY the"}, "mailer statistic (incoming) for monday the 06.03.2000"},
      {"inout note", StatModus::Mailer, StatDir::InOut, StatTime::Day,
       {"STATMODEINOUT both"}, "mailer statistic (both) for monday, 06.03.2000"},
      {"german", StatModus::Mailer, StatDir::In, StatTime::Month,
       {"STATMODE 1 Mailerstatistik", "STATMODEIN eingehend", "FOR fuer",
        "MONTHNAME 3 Maerz"},
       "Mailerstatistik (eingehend) fuer Maerz 2000"},
  };
  for (const auto& c : cases) {
    // Words set by one case would otherwise carry over into the next, as all cases share one set
    // of texts.
    lang_.setDefaultTexts();
    for (const char* line : c.langLines) lang(line);
    Statistic& st = addStatistic(c.modus, c.dir, c.time);
    st.lastCount = 20;
    st.linkGroup = c.modus == StatModus::Link ? 1 : 0;
    EXPECT_EQ(headline(ctx), c.headline) << c.name;
  }
}

TEST_F(ReportFrame, HeaderOfAMailerReport) {
  addStatistic(StatModus::Mailer, StatDir::In, StatTime::Day);
  writeReportHeader(ctx);
  const std::string rule29 =
      "─────────────────────────────";
  // The stamp with its brackets takes 21 columns between two rules of 29, which makes 79. Shorter
  // lines are centred: the 23 characters of the credit line get 28 blanks in front.
  EXPECT_EQ(lines(), (std::vector<std::string>{
      "───────────────────────────────────────────────────────────────────────────────",
      "               mailer statistic (incoming) for monday, 06.03.2000",
      "                            created by Norvek v1.53",
      rule29 + "[05.03.2026 07:04:09]" + rule29,
      "",
  }));
}

TEST_F(ReportFrame, HeaderCharactersAndFlavour) {
  addStatistic(StatModus::Mailer, StatDir::InOut, StatTime::Year);
  glyph("HORIZLINE -");
  // A second context over the same run-wide objects, with another flavour for the credit line. The
  // fixture sets statistic and out on ctx alone, so both have to be carried over before the header
  // is written.
  ReportContext win{rep, spinner, kFlavourWin, config};
  win.statistic = ctx.statistic;
  win.out = &collected;
  writeReportHeader(win);
  EXPECT_EQ(lines(), (std::vector<std::string>{
      std::string(79, '-'),
      "                       mailer statistic for the year 2000",
      "                          created by Norvek/win v1.53",
      std::string(29, '-') + "[05.03.2026 07:04:09]" + std::string(29, '-'),
      "",
  }));
}

TEST_F(ReportFrame, EmptyLineAfterTheHeaderFollowsTheGlobalSwitches) {
  // A line report gets the empty line even with everything off; a mailer report needs a run-wide
  // switch that counts, such as swGraph.
  const struct {
    StatModus modus;
    std::vector<int> globalOn;
    bool emptyLine;
  } cases[] = {
      {StatModus::Mailer, {}, false},
      {StatModus::Line, {}, true},
      // Switches LG, KL, SD and CG do not count.
      {StatModus::Mailer, {swLinkGroups, swCostsInLineStat, swAvgSpeed}, false},
      {StatModus::Mailer, {swGraph}, true},
      {StatModus::Mailer, {swTotalDuration}, true},
  };
  for (const auto& c : cases) {
    // The collector keeps its lines between cases, and the size check below needs this header
    // alone.
    collected.lines.clear();
    allSwitches(false);
    for (int sw : c.globalOn) cfg.outputSwitches[size_t(sw)] = true;
    Statistic& st = addStatistic(c.modus, StatDir::In, StatTime::Day);
    st.switches.fill(SwitchState::On);  // the statistic's own switches do not count
    writeReportHeader(ctx);
    EXPECT_EQ(collected.lines.size(), c.emptyLine ? 5u : 4u) << static_cast<int>(c.modus);
  }
}

TEST_F(ReportFrame, LongHeadlinesAreCutAtTheFrontWithTwoWarnings) {
  // " for monday, 06.03.2000" and the brackets take 26 characters.
  lang("STATMODE 1 " + std::string(40, 'm'));
  lang("STATMODEIN " + std::string(13, 'i'));
  addStatistic(StatModus::Mailer, StatDir::In, StatTime::Day);
  // 40 + 13 + 26 = 79 characters just fit, so the headline stays whole and no warning appears.
  const std::string fits = std::string(40, 'm') + " (" + std::string(13, 'i') +
                           ") for monday, 06.03.2000";
  ASSERT_EQ(fits.size(), 79u);
  writeReportHeader(ctx);
  EXPECT_EQ(collected.lines[1], fits);
  EXPECT_TRUE(platform.fakeConsole.plain.empty());

  collected.lines.clear();
  // One more character makes 80, so one "m" goes from the front and the date at the end stays. The
  // console gets the notice and then the uncut headline.
  lang("STATMODEIN " + std::string(14, 'i'));
  writeReportHeader(ctx);
  EXPECT_EQ(collected.lines[1], std::string(39, 'm') + " (" + std::string(14, 'i') +
                                    ") for monday, 06.03.2000");
  EXPECT_EQ(platform.fakeConsole.plain,
            (std::vector<std::string>{"generated headline too big, will be shortened:",
                                      std::string(40, 'm') + " (" + std::string(14, 'i') +
                                          ") for monday, 06.03.2000"}));
}

class BuildStatistic : public ReportTest {
 protected:
  // With total connects as the sole run-wide switch, the mailer body shrinks to one line, which
  // lets a test spell out the entire report.
  BuildStatistic() {
    rep.openLogfile(dir.file("debug.log"), true, 4);
    allSwitches(false);
    cfg.outputSwitches[swTotalConnects] = true;
  }
  TempDir dir;
};

TEST_F(BuildStatistic, WritesTheWholeReportAndTracesIt) {
  dir.write("day.txt", std::string(5000, 'o'));  // an older, longer report
  Statistic& st = addStatistic(StatModus::Mailer, StatDir::In, StatTime::Day, dir.file("day.txt"));
  st.counters.dayConnects[6] = 3;
  addStatistic(StatModus::Line, StatDir::In, StatTime::Day, dir.file("line.txt"));
  // Set by hand to the longer of the two names: line.txt is one character longer than day.txt, so
  // on the console day.txt is followed by two blanks and line.txt by one.
  settings.maxOutputNameLength = static_cast<int>(dir.file("line.txt").size());
  buildStatistic(ctx, 1);
  buildStatistic(ctx, 2);

  // The file holds raw code page 437 bytes: C4 is the rule, and in the console lines below C3 is
  // the tee and C0 the corner.
  const std::string rule29(29, '\xC4');
  EXPECT_EQ(dir.read("day.txt"),
            std::string(79, '\xC4') + "\n" +
                "               mailer statistic (incoming) for monday, 06.03.2000\n" +
                "                            created by Norvek v1.53\n" + rule29 +
                "[05.03.2026 07:04:09]" + rule29 + "\n\n" + "total connects              : 3\n" +
                "\n");
  // The line table follows the header and its empty line; without costs
  // its name column is 22 wide.
  const std::string lineReport = dir.read("line.txt");
  EXPECT_NE(lineReport.find("]" + rule29 + "\n\n" + std::string(22, ' ') + "0  2  4"),
            std::string::npos)
      << lineReport;
  EXPECT_EQ(platform.fakeConsole.plain,
            (std::vector<std::string>{"\xC3 " + dir.file("day.txt") + "  (mailer,in,day)",
                                      "\xC0 " + dir.file("line.txt") + " (line,in,day)"}));
  // The log is closed before it is read back, or its last lines might not be in the file yet.
  rep.log().closeLogfile();
  const std::string log = dir.read("debug.log");
  EXPECT_NE(log.find("(2)  build statistic (" + dir.file("day.txt") + "  (mailer,in,day))\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("(2)  \xC0 done with statistic #1\n"), std::string::npos) << log;
  EXPECT_NE(log.find("(2)  \xC0 done with statistic #2\n"), std::string::npos) << log;
  // The fixture pointed ctx.out at its collector; buildStatistic puts in its own sink and leaves
  // null, so no pointer to a finished report stays behind.
  EXPECT_EQ(ctx.out, nullptr);
}

// Every mode has its body now; a freq report ends with its two lists.
TEST_F(BuildStatistic, AFreqReportHasTheFrequestBody) {
  addStatistic(StatModus::Freq, StatDir::In, StatTime::Day, dir.file("freq.txt"));
  buildStatistic(ctx, 1);
  const std::string report = dir.read("freq.txt");
  EXPECT_NE(report.find("\nrequest-connects       : 0\n"), std::string::npos) << report;
  // With no requests counted, the last list still has its heading and rule, with a no-entry line
  // in place of rows; one empty line closes the report.
  EXPECT_TRUE(report.ends_with("the last 50 frequested files:\n" + std::string(37, '\xC4') +
                               "\n -- no entry --\n\n"))
      << report;
}

TEST_F(BuildStatistic, WithoutAFileNameTheReportGoesToStandardOutput) {
  addStatistic(StatModus::Mailer, StatDir::In, StatTime::Day, "");
  // The progress line goes to the fake console and not into the capture, so the captured text
  // begins with the first rule.
  testing::internal::CaptureStdout();
  buildStatistic(ctx, 1);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(out.starts_with(std::string(79, '\xC4') + "\n")) << out;
  EXPECT_TRUE(out.ends_with("total connects              : 0\n\n")) << out;
}

TEST_F(BuildStatistic, AnUncreatableFileIsSkippedWithDontStop) {
  rep.dontStop = true;
  const std::string bad = dir.file("no/such/dir.txt");
  addStatistic(StatModus::Mailer, StatDir::In, StatTime::Day, bad);
  addStatistic(StatModus::Mailer, StatDir::In, StatTime::Day, dir.file("ok.txt"));
  buildStatistic(ctx, 1);
  buildStatistic(ctx, 2);
  // Entry 0 is the progress line of statistic 1, so the error comes right after it.
  EXPECT_EQ(platform.fakeConsole.plain[1],
            "Could not create outfile '" + bad + "'.. (No such file or directory)");
  EXPECT_TRUE(dir.read("ok.txt").ends_with("total connects              : 0\n\n"));
  rep.log().closeLogfile();
  const std::string log = dir.read("debug.log");
  EXPECT_NE(log.find("ERROR: Could not create outfile '" + bad + "'.."), std::string::npos);
  // The trace closes the skipped statistic too, so a done line does not prove that a report was
  // written.
  EXPECT_NE(log.find("done with statistic #1"), std::string::npos);
}

TEST_F(BuildStatistic, AFailingWriteIsADiskWriteError) {
  // On Linux, /dev/full can be opened but fails writes for lack of space, so the error arises
  // while writing or closing and not on creation.
  addStatistic(StatModus::Mailer, StatDir::In, StatTime::Year, "/dev/full");
  allSwitches(true);
  try {
    buildStatistic(ctx, 1);
    ADD_FAILURE() << "a report on a full disk was taken as written";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, kDiskWriteError);
  }
}

TEST(ClearStatisticCounters, EveryCounterBackToZero) {
  Statistic st;
  st.counters.connects = 3;
  st.counters.hourConnects[5] = 2;
  st.counters.avgDay = 1.5;
  st.counters.maxHour = 4;
  st.counters.rcvdSum = 100;
  // Lies outside counters, so it has to survive the clearing.
  st.linkConnects[1] = 2;
  clearStatisticCounters(st);
  EXPECT_EQ(st.counters.connects, 0);
  EXPECT_EQ(st.counters.hourConnects[5], 0);
  EXPECT_EQ(st.counters.avgDay, 0);
  EXPECT_EQ(st.counters.maxHour, 0);
  EXPECT_EQ(st.counters.rcvdSum, 0);
  EXPECT_EQ(st.linkConnects[1], 2);  // cleared when the statistic is defined
}

}  // namespace
}  // namespace norvek::test
