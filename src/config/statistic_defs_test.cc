/*
 * Defines statistics from STATISTIC lines and -STAT= arguments, then compares a one-line rendering
 * of the newest entry, and the messages raised on the way, with expected texts. Both spellings run
 * through the same parser, so the tables concentrate on where they differ: direction words of
 * freq, link id length, empty fields and wording. Configuration messages are collected in a
 * RecordingMessages object, while those of the command line go through the reporter and are read
 * back from the log file. Further tests cover the limit on statistics, the global OUTPUT switches
 * and the choice of report format.
 */
#include "config/statistic_defs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_run.h"

namespace norvek {
namespace {

using test::RecordingMessages;

// "<mode> <dir> <time> <last count> '<file>' <switches> link=<group>",
// switches as '+' on, '-' off, 'g' following OUTPUT; " rows=<n>" after a
// TOP= word.
std::string describe(const Statistic& st) {
  // The names come from modusName, so expected texts say "costs", "linkgroup" and "lastcaller"
  // where a definition says COST, LINK: and LAST.
  std::string s(modusName(st.art.modus));
  s.append(" ").append(dirName(st.art.dir)).append(" ").append(timeName(st.art.time));
  s += " " + std::to_string(st.lastCount) + " '" + st.outputName + "' ";
  // One mark per switch in OutputSwitch order, fifteen in all. GR has index 11, so GR alone reads
  // as eleven '-', one '+' and three '-'. A new switch lengthens every expected text.
  for (SwitchState sw : st.switches) s += sw == SwitchState::On ? '+' : sw == SwitchState::Off ? '-' : 'g';
  s += " link=" + std::to_string(st.linkGroup);
  // Zero is a real setting (all rows) and has to show; only the default -1, which follows
  // TOPNUMBER, is left out.
  if (st.topNumber >= 0) s += " rows=" + std::to_string(st.topNumber);
  return s;
}

// The TestRun base is constructed before the members, so config and rep exist when defs binds its
// references to them.
class StatisticDefsTest : public ::testing::Test, public test::TestRun {
 protected:
  StatisticDefsTest() {
    rep.dontStop = true;
    // The 4 equals the level readSwitches and logSwitch pass to writeLog; SwitchTraceLines looks
    // for those entries.
    rep.openLogfile(dir.file("trace.log"), true, 4);
    // The tables write this variable both as %reports% and as %REPORTS% and expect the same folder
    // from either.
    platform.environment["REPORTS"] = "/srv/reports/";
    // A recorder of its own keeps anything reported here out of `messages`, whose contents the
    // tests compare exactly.
    RecordingMessages setup;
    // The group is stored under the id FRIEN. A configuration line cuts its id to
    // LinkGroups::kMaxId characters, so FRIENDSHIP finds it too; a -STAT= id is compared uncut, so
    // FRIENDS does not.
    config.linkGroups.AddLinkGroup("LINKGROUP \"Friends\" friends", setup, rep.log());
  }

  // Entries are numbered from 1, so count() is the place of the newest. "none" is what remains
  // when a refused window has removed the only entry.
  std::string last() { return statistics.empty() ? "none" : describe(statistics.at(statistics.count())); }

  // Closes the log before reading it. A test that needs further entries afterwards must open the
  // log again, as CommandLineArguments does for each case.
  std::string trace() {
    rep.log().closeLogfile();
    return dir.read("trace.log");
  }

  // The "ERROR: " and "WARNING: " texts of the log, without stamps.
  std::vector<std::string> reported() { return test::reportedLines(trace()); }

  test::TempDir dir;
  StatisticDefs defs{config, rep};
  RecordingMessages messages;
};

// A wrong field is reported but parsing goes on, leaving that field's default: "TOP IN 20" stays
// at day, since a number is a window for mode last only. A first switch word clears the others
// even if unknown, so "XX GR" ends with GR alone. NOTHING clears all and stops the reading, so a
// GR after it is not seen.
TEST_F(StatisticDefsTest, ConfigurationLines) {
  struct Case {
    std::string line;
    std::string statistic;  // the last one defined
    // In order of appearance, with "W:" for a warning and "E:" for an error.
    std::vector<std::string> messages;
  } cases[] = {
      {"STATISTIC mailer in day Out.txt", "mailer in day 0 'Out.txt' ggggggggggggggg link=0", {}},
      {"STATISTIC normal inout all %reports%all.txt",
       "mailer inOut all 0 '/srv/reports/all.txt' ggggggggggggggg link=0", {}},
      {"STATISTIC system out month s.txt", "system out month 0 's.txt' ggggggggggggggg link=0", {}},
      {"STATISTIC FREQ DAY top.txt", "freq in day 0 'top.txt' ggggggggggggggg link=0", {}},
      {"STATISTIC FREQ DAY top.txt GR", "freq in day 0 'top.txt' -----------+--- link=0", {}},
      // The direction shifts the words: GR is no longer the first switch.
      {"STATISTIC FREQ out DAY top.txt GR", "freq out day 0 'top.txt' ggggggggggg+ggg link=0",
       {"W:Wrong freq statistic definition. Time parameter will be ignored."}},
      {"STATISTIC LAST IN 20 last.txt", "lastcaller in last x 20 'last.txt' ggggggggggggggg link=0", {}},
      {"STATISTIC last in year l.txt", "lastcaller in year 0 'l.txt' ggggggggggggggg link=0", {}},
      {"STATISTIC TOP IN 20 top.txt", "top in day 0 'top.txt' ggggggggggggggg link=0",
       {"E:Unknown time '20'"}},
      {"STATISTIC LAST IN 0 x", "lastcaller in day 0 'x' ggggggggggggggg link=0", {"E:Unknown time '0'"}},
      {"STATISTIC LINE IN ALL x", "none",
       {"W:'all' is only supported for mailer-, top-, cost-, last- and freq-mode. ignoring."}},
      {"STATISTIC cost inout all c.txt", "costs inOut all 0 'c.txt' ggggggggggggggg link=0", {}},
      {"STATISTIC MAILER IN DAY out.txt XX GR", "mailer in day 0 'out.txt' -----------+--- link=0",
       {"W:Unknown outputParameter (XX)"}},
      {"STATISTIC MAILER IN DAY out.txt lg kl nothing GR",
       "mailer in day 0 'out.txt' --------------- link=0", {}},
      {"STATISTIC MAILER IN DAY out.txt LG KL SD DG DD KG KD GG GD CG CD GR",
       "mailer in day 0 'out.txt' ++++++++++++--- link=0", {}},
      {"STATISTIC TOP OUT WEEK", "top out week 0 '' ggggggggggggggg link=0",
       {"W:Empty filename. Will be probably written to stdout."}},
      {"STATISTIC link:FRIENDSHIP in week f.txt", "linkgroup in week 0 'f.txt' ggggggggggggggg link=1", {}},
      {"STATISTIC link:nope in week f.txt", "mailer in week 0 'f.txt' ggggggggggggggg link=0",
       {"E:Referred LinkID 'NOPE' does not exist"}},
      {"STATISTIC HEALTH INOUT MONTH h.txt", "health inOut month 0 'h.txt' ggggggggggggggg link=0",
       {}},
      {"STATISTIC health:friends in all h.txt FA tp",
       "health in all 0 'h.txt' ------------++- link=1", {}},
      {"STATISTIC robot in day x", "mailer in day 0 'x' ggggggggggggggg link=0", {"E:Unknown mode 'ROBOT'"}},
      {"STATISTIC top sideways day x", "top in day 0 'x' ggggggggggggggg link=0",
       {"E:Unknown direction 'SIDEWAYS'"}},
      // TOP=<n> cuts a ranking and is no switch: alone, OUTPUT still rules.
      {"STATISTIC TOP INOUT MONTH t.txt top=30", "top inOut month 0 't.txt' ggggggggggggggg link=0 rows=30",
       {}},
      {"STATISTIC COST INOUT MONTH t.txt TOP=0 GR",
       "costs inOut month 0 't.txt' -----------+--- link=0 rows=0", {}},
      {"STATISTIC TOP INOUT MONTH t.txt GR TOP=5", "top inOut month 0 't.txt' -----------+--- link=0 rows=5",
       {}},
      {"STATISTIC MAILER IN DAY out.txt TOP=5", "mailer in day 0 'out.txt' ggggggggggggggg link=0",
       {"W:TOP=5 only cuts top and cost statistics; ignored"}},
      {"STATISTIC TOP IN DAY t.txt TOP=-1", "top in day 0 't.txt' ggggggggggggggg link=0",
       {"E:Invalid number of rows (TOP=-1)"}},
      {"STATISTIC TOP IN DAY t.txt TOP=x", "top in day 0 't.txt' ggggggggggggggg link=0",
       {"E:Invalid number of rows (TOP=X)"}},
  };
  for (const auto& c : cases) {
    // Without an empty list, a refused definition would show the previous case's entry instead of
    // "none".
    statistics.clear();
    messages.seen.clear();
    defs.defineStatistic(c.line, messages);
    EXPECT_EQ(last(), c.statistic) << c.line;
    EXPECT_EQ(messages.seen, c.messages) << c.line;
  }
}

// The trace follows the words as read: GR is logged as on although the next word switches
// everything off again. The space after each hex escape also ends it; without one, the 'e' of
// "end" would be taken as a further hex digit.
TEST_F(StatisticDefsTest, SwitchTraceLines) {
  defs.defineStatistic("STATISTIC MAILER IN DAY out.txt GR nothing", messages);
  std::string log = trace();
  EXPECT_NE(log.find("(4)  get outputParas\n(4)  \xC3 Grafik=true\n(4)  \xC3 nothing\n(4)  \xC0 end\n"),
            std::string::npos)
      << log;
}

TEST_F(StatisticDefsTest, LimitOf111) {
  // One more than fits. The last call is turned away by full() before anything is added, hence a
  // single warning.
  for (int i = 0; i < 112; ++i) defs.defineStatistic("STATISTIC mailer in day x", messages);
  EXPECT_EQ(statistics.count(), 111);
  EXPECT_EQ(messages.seen, std::vector<std::string>{"W:More than 111 statistics defined"});
  // A void definition frees its place again.
  statistics.removeLast();
  // Starts from 110 entries: the definition takes place 111, then readTime refuses the open window
  // for mode line and removes it, giving 110 again.
  defs.defineStatistic("STATISTIC line in all x", messages);
  EXPECT_EQ(statistics.count(), 110);

  // The first -STAT= drops the 110 configured entries, so 111 of these fit and only the last one
  // is refused.
  for (int i = 0; i < 112; ++i) defs.defineStatisticFromCmdLine("-STAT=top,in,day,t");
  EXPECT_EQ(statistics.count(), 111);
  EXPECT_EQ(reported(), std::vector<std::string>{"WARNING: More than 111 statistics. Skipping.."});
}

// Only the first -STAT= clears the list; the second must add to it. The "-stat:" spelling works
// because the first six characters are skipped without being compared.
TEST_F(StatisticDefsTest, CommandLineReplacesConfiguredSet) {
  for (int i = 0; i < 5; ++i) defs.defineStatistic("STATISTIC mailer in day cfg.txt", messages);
  defs.defineStatisticFromCmdLine("-STAT=top,in,day,a.txt");
  defs.defineStatisticFromCmdLine("-stat:cost,out,week,b.txt");
  // Stops the test here on a wrong count, as the lines below access entries 1 and 2.
  ASSERT_EQ(statistics.count(), 2);
  EXPECT_EQ(statistics.at(1).outputName, "a.txt");
  EXPECT_EQ(statistics.at(2).outputName, "b.txt");
}

// For freq the field after the mode is always the time, so in "freq,in,day,top.txt" IN is a bad
// time, "day" becomes the file and TOP.TXT an unknown switch that clears the rest. A trailing
// comma leaves the switches following OUTPUT, but in "o.txt,,GR" the empty field clears them and
// ends the list before GR. The missing file is reported before a bad time, because it is checked
// while the time field is still unread.
TEST_F(StatisticDefsTest, CommandLineArguments) {
  struct Case {
    std::string arg;
    std::string statistic;
    // Taken from the log, so they start with "WARNING: " or "ERROR: " rather than the recorder's
    // short marks.
    std::vector<std::string> messages;
  } cases[] = {
      {"-STAT=mailer,in,day,Out.txt,", "mailer in day 0 'Out.txt' ggggggggggggggg link=0", {}},
      {"-STAT=top,inout,month,t.txt,TOP=3", "top inOut month 0 't.txt' ggggggggggggggg link=0 rows=3",
       {}},
      {"-STAT:freq,day,top.txt", "freq in day 0 'top.txt' ggggggggggggggg link=0", {}},
      {"-STAT=last,inout,15,%REPORTS%l.txt,gr,CG",
       "lastcaller inOut last x 15 '/srv/reports/l.txt' ---------+-+--- link=0", {}},
      {"-STAT=mailer,in,day,o.txt,,GR", "mailer in day 0 'o.txt' --------------- link=0", {}},
      {"-STAT=mailer,in,day,o.txt,XX,nothing,GR", "mailer in day 0 'o.txt' --------------- link=0",
       {"WARNING: Unknown outputParameter 'XX' in cmdline."}},
      {"-STAT=link:frien,out,month,l.txt", "linkgroup out month 0 'l.txt' ggggggggggggggg link=1", {}},
      {"-STAT=link:FRIENDS,in,day,x", "mailer in day 0 'x' ggggggggggggggg link=0",
       {"ERROR: Delivered LinkID 'FRIENDS' does not exist."}},
      {"-STAT=freq,in,day,top.txt", "freq in day 0 'day' --------------- link=0",
       {"ERROR: Invalid time/number 'IN' in '-STAT'-configuration.",
        "WARNING: Unknown outputParameter 'TOP.TXT' in cmdline."}},
      {"-STAT=line,in,all,x", "none",
       {"WARNING: 'all' is only supported for mailer-, top-, cost- and freq-mode. ignoring."}},
      {"-STAT=top,in,20,x", "top in day 0 'x' ggggggggggggggg link=0",
       {"ERROR: Invalid time/number '20' in '-STAT'-configuration."}},
      {"-STAT=mailer,in,day", "mailer in day 0 '' ggggggggggggggg link=0",
       {"ERROR: No output file given in '-STAT'-configuration.",
        "WARNING: Empty filename. Will be probably written to stdout."}},
      {"-STAT=robot,in,day,x", "mailer in day 0 'x' ggggggggggggggg link=0",
       {"ERROR: Unknown mode 'ROBOT' in '-STAT'-configuration."}},
      {"-STAT=top,up,day,x", "top in day 0 'x' ggggggggggggggg link=0",
       {"ERROR: Unknown direction 'UP' in '-STAT'-configuration."}},
      {"-STAT=", "mailer in day 0 '' ggggggggggggggg link=0",
       {"ERROR: Unknown mode '' in '-STAT'-configuration.",
        "ERROR: Unknown direction '' in '-STAT'-configuration.",
        "ERROR: No output file given in '-STAT'-configuration.",
        "ERROR: Invalid time/number '' in '-STAT'-configuration.",
        "WARNING: Empty filename. Will be probably written to stdout."}},
  };
  for (const auto& c : cases) {
    statistics.clear();
    // reported() closed the log in the previous round, and the expected texts are those of one
    // argument only.
    rep.openLogfile(dir.file("trace.log"), true, 4);
    defs.defineStatisticFromCmdLine(c.arg);
    EXPECT_EQ(last(), c.statistic) << c.arg;
    EXPECT_EQ(reported(), c.messages) << c.arg;
  }
}

// Only the command line's form hands the log to SearchForLinkID; a STATISTIC line searches without
// a trace.
TEST_F(StatisticDefsTest, LinkSearchIsTraced) {
  defs.defineStatisticFromCmdLine("-STAT=link:FRIEN,in,day,x");
  EXPECT_NE(trace().find("SearchForLinkID (1): LinkID (FRIEN), LinkGroup[1].id (FRIEN) [matched]"),
            std::string::npos);
}

TEST_F(StatisticDefsTest, GlobalSwitchesAndSwitchOn) {
  // A bare OUTPUT returns before the switches are cleared, so the defaults stay.
  defs.setGlobalSwitches("OUTPUT", messages);
  EXPECT_EQ(cfg.outputSwitches, CfgSettings{}.outputSwitches);
  // The unknown word is reported and passed over. NOTHING ends the list, keeping LG off, but
  // unlike in a statistic it leaves the switches named before it on.
  defs.setGlobalSwitches("OUTPUT gr bogus CG nothing LG", messages);
  EXPECT_EQ(messages.seen, std::vector<std::string>{"W:Unknown OUTPUT parameter (BOGUS)"});
  for (int i = 0; i < kOutputSwitches; ++i)
    EXPECT_EQ(cfg.outputSwitches[i], i == swGraph || i == swTotalConnects) << i;
  // The switches of failures, throughput and files are off unless named,
  // so a configuration written before them keeps its reports.
  for (OutputSwitch sw : {swFailures, swThroughput, swFiles}) {
    EXPECT_FALSE(CfgSettings{}.outputSwitches[sw]) << sw;
  }
  // An OUTPUT line with words starts from all off, so GR from the line before is gone and just CG,
  // FA and FI are on.
  defs.setGlobalSwitches("OUTPUT CG FA FI", messages);
  EXPECT_TRUE(cfg.outputSwitches[swFailures]);
  EXPECT_FALSE(cfg.outputSwitches[swThroughput]);
  EXPECT_TRUE(cfg.outputSwitches[swFiles]);

  // A new statistic has every switch at Global. Its own On wins over the global off of LG, while
  // CG and CD, left alone, give the global on and off.
  Statistic st;
  st.switches[swLinkGroups] = SwitchState::On;
  st.switches[swGraph] = SwitchState::Off;
  EXPECT_TRUE(switchOn(st, cfg, swLinkGroups));
  EXPECT_FALSE(switchOn(st, cfg, swGraph));
  EXPECT_TRUE(switchOn(st, cfg, swTotalConnects));
  EXPECT_FALSE(switchOn(st, cfg, swAvgConnects));
}

}  // namespace
}  // namespace norvek

namespace norvek {
namespace {

// The format comes from a FORMAT= word, else from the name; the word is no
// switch, so it neither clears the switches nor counts as the first one.
TEST_F(StatisticDefsTest, ReportFormats) {
  // Only a dot after the last slash starts an extension, so "web.csv/out" is text, and the last
  // dot counts in "out.csv.txt". FORMAT=XML is reported and keeps the csv of the name. In
  // "FORMAT=JSON GR" the clearing waits for GR, the first real switch.
  struct Case {
    std::string definition;  // a configuration line, or a -STAT= argument
    std::string format;
    std::string switches;
    // Filled by configuration lines only; messages of a -STAT= argument go to the log.
    std::vector<std::string> messages;
  } cases[] = {
      {"STATISTIC MAILER IN DAY out.txt", "text", "ggggggggggggggg", {}},
      {"STATISTIC MAILER IN DAY out.csv", "csv", "ggggggggggggggg", {}},
      {"STATISTIC MAILER IN DAY Out.JSON", "json", "ggggggggggggggg", {}},
      {"STATISTIC MAILER IN DAY out.htm", "html", "ggggggggggggggg", {}},
      {"STATISTIC MAILER IN DAY out.html", "html", "ggggggggggggggg", {}},
      {"STATISTIC MAILER IN DAY out.csv.txt", "text", "ggggggggggggggg", {}},
      {"STATISTIC MAILER IN DAY web.csv/out", "text", "ggggggggggggggg", {}},
      {"STATISTIC MAILER IN DAY out FORMAT=csv", "csv", "ggggggggggggggg", {}},
      {"STATISTIC MAILER IN DAY out.html FORMAT=TEXT", "text", "ggggggggggggggg", {}},
      {"STATISTIC MAILER IN DAY out FORMAT=JSON GR", "json", "-----------+---", {}},
      {"STATISTIC MAILER IN DAY out GR FORMAT=html", "html", "-----------+---", {}},
      {"STATISTIC MAILER IN DAY out.csv FORMAT=XML", "csv", "ggggggggggggggg",
       {"W:Unknown outputParameter (FORMAT=XML)"}},
      {"STATISTIC FREQ DAY f FORMAT=CSV GR", "csv", "-----------+---", {}},
      {"-STAT=mailer,in,day,out.json", "json", "ggggggggggggggg", {}},
      {"-STAT=top,in,day,out,format=html", "html", "ggggggggggggggg", {}},
      {"-STAT=top,in,day,out,FORMAT=CSV,CG", "csv", "---------+-----", {}},
  };
  // The list is not emptied between cases. Each definition here is accepted, so the newest entry
  // is the one just defined, also after the first -STAT= has dropped the configured ones.
  for (const auto& c : cases) {
    messages.seen.clear();
    if (c.definition.starts_with("-")) {
      defs.defineStatisticFromCmdLine(c.definition);
    } else {
      defs.defineStatistic(c.definition, messages);
    }
    // The reference is used only until the next round, whose definition may clear the list.
    const Statistic& st = statistics.at(statistics.count());
    std::string switches;
    for (SwitchState sw : st.switches) {
      // The same marks as in describe, without the other fields, which this table leaves aside.
      switches += sw == SwitchState::On ? '+' : sw == SwitchState::Off ? '-' : 'g';
    }
    EXPECT_EQ(formatName(st.format), c.format) << c.definition;
    EXPECT_EQ(switches, c.switches) << c.definition;
    EXPECT_EQ(messages.seen, c.messages) << c.definition;
  }
}

}  // namespace
}  // namespace norvek
