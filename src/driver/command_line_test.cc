/*
 * Drives the passes over the command line against a fake platform and checks what reaches the
 * settings, the console and the log. The second pass goes through a helper that starts from a
 * known date and hands back the results; the other passes are called directly. A pass must act on
 * its own options and stay silent about the others, and only the second one names unknown
 * arguments. The step back to yesterday is tested without a command line.
 */
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include "test_util.h"

namespace norvek {
namespace {

using test::FakePlatform;

struct Parsed {
  RunSettings run;
  std::vector<std::string> messages;
  std::vector<std::string> stats;
};

Parsed parse(const std::vector<std::string>& args) {
  FakePlatform platform;
  Reporter rep(platform, "Norvek");
  rep.dontStop = true;
  Parsed p;
  // A valid date that no case asks for, so a refused option that still changed a part would show.
  p.run.day = 9, p.run.month = 9, p.run.year = 1999;
  // Copied into strings, so the results own their text after the arguments are gone.
  readCmdLine(args, p.run, rep, [&](std::string_view s) { p.stats.emplace_back(s); });
  p.messages = platform.fakeConsole.plain;
  return p;
}

TEST(CommandLineTest, ErrorsOfTheSecondPass) {
  struct Case {
    std::string arg, message;
  } cases[] = {
      {"-DAY:0", "Invalid day (0)."},
      {"-DAY:32", "Invalid day (32)."},
      {"-day:x", "Invalid day (x)."},
      {"-MONTH:13", "Invalid month (13)."},
      {"-YEAR:abc", "Invalid year (abc)."},
      {"-YEAR:40000", "Invalid year (40000)."},
      {"-DONTSTOPXYZ", "Unknown commandline argument '-DONTSTOPXYZ'.. For help use '--help'."},
      {"-YESTERDAYS", "Unknown commandline argument '-YESTERDAYS'.. For help use '--help'."},
      {"--hel", "Unknown commandline argument '--hel'.. For help use '--help'."},
      {"-DAY", "Unknown commandline argument '-DAY'.. For help use '--help'."},
  };
  for (const auto& c : cases) {
    Parsed p = parse({c.arg});
    ASSERT_EQ(p.messages.size(), 1u) << c.arg;
    EXPECT_EQ(p.messages[0], c.message);
    // The refused value leaves the whole date at 9.9.1999.
    EXPECT_EQ(p.run.wanted(), (Date{9, 9, 1999})) << c.arg;
  }
}

// Options of other passes are found in the table and skipped, so none is called unknown. The order
// counts: -YESTERDAY sets 4.3.2026, then the parts replace it one by one, and "01" is the year 1,
// not 2001.
TEST(CommandLineTest, OptionsOfOtherPassesAndDatesInOrder) {
  Parsed p = parse({"-cfg:x.cfg", "-dontstop", "-LogNew:a", "-logappend:b", "-Hilfe", "-h",
                    "--Help", "--version",
                    "-STAT=mailer,in,day,x.txt", "-stat:top,all,y.txt", "-YESTERDAY",
                    "-DAY:7", "-YEAR:01", "-month:2"});
  EXPECT_TRUE(p.messages.empty());
  EXPECT_EQ(p.stats, (std::vector<std::string>{"-STAT=mailer,in,day,x.txt", "-stat:top,all,y.txt"}));
  // -YESTERDAY from the fake clock's 5 March 2026, then the parts given after it.
  EXPECT_EQ(p.run.wanted(), (Date{7, 2, 1}));
}

TEST(CommandLineTest, FirstPass) {
  FakePlatform platform;
  Reporter rep(platform, "Norvek");
  RunSettings run;
  // The later -cfg: wins and its value keeps its case. -DONTSTOPNOW matches no whole word, and
  // this pass passes over it without a message.
  EXPECT_FALSE(LookforNewCfgfileNameOrHelpRequest({"-CFG:a.cfg", "-cfg:Sub/B.cfg", "-DONTSTOPNOW"},
                                                  run, rep));
  EXPECT_EQ(run.cfgFileName, "Sub/B.cfg");
  EXPECT_FALSE(rep.dontStop);
  // The pass ends at "/?": -dontstop before it has acted, -CFG:c after it is never read.
  EXPECT_TRUE(LookforNewCfgfileNameOrHelpRequest({"-dontstop", "/?", "-CFG:c"}, run, rep));
  EXPECT_TRUE(rep.dontStop);
  EXPECT_EQ(run.cfgFileName, "Sub/B.cfg");
  EXPECT_TRUE(platform.fakeConsole.plain.empty());
}

// Help and version are whole words; a longer or shorter word is no request.
TEST(CommandLineTest, HelpAndVersionRequests) {
  struct Case {
    const char* arg;
    bool help, version;
  } cases[] = {
      {"-?", true, false},     {"/?", true, false},      {"-h", true, false},
      {"-H", true, false},     {"-help", true, false},   {"-HELP", true, false},
      {"--help", true, false}, {"-Hilfe", true, false},  {"--version", false, true},
      {"--VERSION", false, true}, {"-hx", false, false}, {"--he", false, false},
      {"-version", false, false}, {"-help:", false, false}, {"-DAY:1", false, false},
  };
  for (const auto& c : cases) {
    FakePlatform platform;
    Reporter rep(platform, "Norvek");
    RunSettings run;
    EXPECT_EQ(LookforNewCfgfileNameOrHelpRequest({c.arg}, run, rep), c.help) << c.arg;
    EXPECT_EQ(versionRequested({c.arg}), c.version) << c.arg;
  }
}

TEST(CommandLineTest, LogOptionsAtStartUp) {
  test::TempDir dir;
  FakePlatform platform;
  Reporter rep(platform, "Norvek");
  // The bad day belongs to the second pass and -LOGNEWS lacks the colon, so both go unreported
  // here.
  handleLogOptions({"-DAY:x", "-LogNew:" + dir.file("a.log"), "-logappend:" + dir.file("b.log"),
                    "-LOGNEWS"},
                   rep);
  EXPECT_TRUE(rep.log().logOpen());
  EXPECT_EQ(rep.log().fileName(), dir.file("b.log"));
  EXPECT_TRUE(platform.fakeConsole.plain.empty());
}

TEST(CommandLineTest, Yesterday) {
  // DateTime starts with the year, Date with the day. The cases cross a leap February, a year's
  // end and a 30-day month.
  struct Case {
    DateTime today;
    Date expected;
  } cases[] = {
      {{2026, 3, 5}, {4, 3, 2026}},
      {{2024, 3, 1}, {29, 2, 2024}},
      {{2026, 1, 1}, {31, 12, 2025}},
      {{2026, 5, 1}, {30, 4, 2026}},
  };
  for (const auto& c : cases) {
    RunSettings run;
    setYesterday(run, c.today);
    EXPECT_EQ(run.wanted(), c.expected) << c.today.day << "." << c.today.month;
  }
}

}  // namespace
}  // namespace norvek
