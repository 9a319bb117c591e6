/*
 * Runs readCfgFile on short configuration texts in a temporary folder and checks the settings,
 * tables and messages that result. The usual path is to write and read a text with a debug log
 * open, then take the errors and warnings from that log. Tables and settings live on through
 * several readings within one test, so tests that loop reset what they count. Where no log is
 * open, the messages are taken from the fake console instead.
 */
#include "config/cfg_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "test_run.h"

namespace norvek {
namespace {

// A configuration run against fresh tables. Errors do not end the run;
// what was reported is read back from a debug log, so that errors and
// warnings can be told apart.
class CfgReaderTest : public ::testing::Test, public test::TestRun {
 protected:
  CfgReaderTest() {
    rep.dontStop = true;
    // The search for a default configuration looks beside the program, so the temporary folder
    // plays that part.
    run.exeDir = dir.path() + "/";
    run.cfgFileName = dir.file("norvek.cfg");
  }

  // Reads `text` as the configuration file. With `traced` a debug log
  // (level 4) is open, as if from the command line.
  void read(const std::string& text, bool traced = true) {
    dir.write("norvek.cfg", text);
    // Opened anew each time, so a loop sees only the messages of its last reading. An open log
    // also makes LOGFILE lines in the text do nothing, which is why the LOGFILE tests pass false.
    if (traced) rep.openLogfile(dir.file("trace.log"), true, 4);
    readCfgFile(config, rep, kFlavourNorvek);
  }

  // "ERROR: ..." and "WARNING: ..." lines of the log, without stamps, with
  // the directory shown as "<dir>".
  std::vector<std::string> reported() {
    // Closed before it is read back, and so that the next read can open it again. Calling this
    // makes sense only after a traced read.
    rep.log().closeLogfile();
    std::vector<std::string> out = test::reportedLines(dir.read("trace.log"));
    for (std::string& line : out) {
      // A message can hold the folder twice, once in its text and once in its position, hence the
      // loop. It ends because "<dir>" does not contain the path.
      for (size_t p; (p = line.find(dir.path())) != std::string::npos;)
        line.replace(p, dir.path().size(), "<dir>");
    }
    return out;
  }

  test::TempDir dir;
  RunSettings& run = config.settings;
};

TEST_F(CfgReaderTest, SettingKeywords) {
  // Lower and mixed case are deliberate, as keywords and arguments are compared in upper case.
  // 200, 50 and 0 are the outermost values their keywords accept.
  read("graphic_height 200\r\n"
       "KBYTEONLY\r\nSKIPEND\r\nCONNECTSINWEEKGRAPH\r\nASCENDINGLASTCALLSTATS\r\n"
       "UseNames user\r\nFREQTOPNUMBER 50\r\nFREQLASTNUMBER 0\r\nBEEPONWARNING\r\n"
       "DAY 7\r\nMONTH 2\r\nYEAR 1999\r\nOUTPUT GR CG\r\n");
  EXPECT_EQ(reported(), std::vector<std::string>{});
  EXPECT_EQ(cfg.graphicHeight, 200);
  EXPECT_TRUE(cfg.kbyteOnly && cfg.skipEnd && cfg.connectsInWeekGraph &&
              cfg.ascendingLastCallStats && cfg.beepOnWarning && rep.beepOnWarning);
  EXPECT_EQ(cfg.useNames, UseNames::User);
  EXPECT_EQ(cfg.freqTopNumber, 50);
  EXPECT_EQ(cfg.freqLastNumber, 0);
  EXPECT_EQ(run.wanted(), (Date{7, 2, 1999}));
  EXPECT_TRUE(cfg.outputSwitches[swGraph] && cfg.outputSwitches[swTotalConnects]);
  // A switch that the OUTPUT line does not name stays off.
  EXPECT_FALSE(cfg.outputSwitches[swLinkGroups]);
}

// Each keyword changes the wanted date at once. With the clock at 5 March 2026, YESTERDAY last
// gives 4 March, while DAY 20 last replaces only the day and gives 20 March.
TEST_F(CfgReaderTest, YesterdayThenDayActInOrder) {
  read("DAY 20\nYESTERDAY\n");
  EXPECT_EQ(run.wanted(), (Date{4, 3, 2026}));
  read("YESTERDAY\nDAY 20\n");
  EXPECT_EQ(run.wanted(), (Date{20, 3, 2026}));
}

TEST_F(CfgReaderTest, SettingErrorsNameFileAndLine) {
  // The huge numbers would pass if they wrapped: 4294967297 is 2^32 + 1 and would become day 1,
  // and 18446744073709551628 is 2^64 + 12 and would become month 12. The STATISTIC case with a tab
  // shows that a tab does not separate words.
  struct Case {
    std::string line;
    std::string message;
  } cases[] = {
      {"DAY 32", "ERROR: Wrong day (32) (<dir>/norvek.cfg,2)."},
      {"day x", "ERROR: Wrong day (X) (<dir>/norvek.cfg,2)."},
      {"MONTH 13", "ERROR: Wrong month (13) (<dir>/norvek.cfg,2)."},
      {"YEAR 19x9", "ERROR: Wrong year (19X9) (<dir>/norvek.cfg,2)."},
      {"YEAR 70000", "ERROR: Wrong year (70000) (<dir>/norvek.cfg,2)."},
      {"GRAPHIC_HEIGHT 0", "WARNING: Wrong argument at GRAPHIC_HEIGHT.. will use default"},
      {"GRAPHIC_HEIGHT 201", "WARNING: Wrong argument at GRAPHIC_HEIGHT.. will use default"},
      {"FREQTOPNUMBER 51", "ERROR: Invalid number (0-50) (<dir>/norvek.cfg,2)."},
      {"FREQLASTNUMBER -1", "ERROR: Invalid number (0-50) (<dir>/norvek.cfg,2)."},
      {"USENAMES maybe", "ERROR: Invalid UseNames-parameter (<dir>/norvek.cfg,2)."},
      {"REPORT_CHARSET latin1", "ERROR: Invalid REPORT_CHARSET-parameter (LATIN1) (<dir>/norvek.cfg,2)."},
      {"REPORT_CHARSET UTF8", "ERROR: Invalid REPORT_CHARSET-parameter (UTF8) (<dir>/norvek.cfg,2)."},
      {"Statistics mailer", "WARNING: Unknown keyword 'Statistics' (<dir>/norvek.cfg,2)."},
      {"STATISTIC\tmailer in day x", "WARNING: Unknown keyword 'STATISTIC\tmailer' (<dir>/norvek.cfg,2)."},
      {"ALIAS", "WARNING: No name for alias definition, ignoring (<dir>/norvek.cfg,2)."},
      {"INCLUDE none.cfg",
       "ERROR: IncludeFile (<dir>/none.cfg) could not be opened (No such file or directory) "
       "(<dir>/norvek.cfg,2)."},
      {"DAY 4294967297", "ERROR: Wrong day (4294967297) (<dir>/norvek.cfg,2)."},
      {"DAY 18446744073709551617", "ERROR: Wrong day (18446744073709551617) (<dir>/norvek.cfg,2)."},
      {"MONTH 18446744073709551628",
       "ERROR: Wrong month (18446744073709551628) (<dir>/norvek.cfg,2)."},
      {"OUTPUT GR XX", "WARNING: Unknown OUTPUT parameter (XX) (<dir>/norvek.cfg,2)."},
  };
  for (const auto& c : cases) {
    cfg = CfgSettings{};
    read("; first line\n" + c.line + "\n");
    EXPECT_EQ(reported(), std::vector<std::string>{c.message}) << c.line;
    // 10 is the default height; no rejected value may have replaced it.
    EXPECT_EQ(cfg.graphicHeight, 10);
  }
}

// At the console a configuration warning waits half a second to be read,
// and BEEPONWARNING sounds it; a batch run neither waits nor sounds, and
// an error does not wait either (it ends the run).
TEST_F(CfgReaderTest, WarningsAtTheConsolePauseAndBeep) {
  struct Case {
    const char* text;
    bool interactive;
    std::vector<std::pair<int, int>> tones;
    std::vector<int> sleeps;
  } cases[] = {
      {"BOGUS\n", true, {}, {500}},
      {"BEEPONWARNING\nBOGUS\nALIAS\n", true, {{2000, 100}, {2000, 100}}, {500, 500}},
      {"BEEPONWARNING\nBOGUS\n", false, {}, {}},
      {"DAY 0\n", true, {}, {}},
  };
  for (const Case& c : cases) {
    // A new run for each case, so that tones and sleeps start empty and no beep flag is left from
    // the case before.
    test::TestRun fresh;
    fresh.rep.dontStop = true;
    fresh.platform.interactiveRun = c.interactive;
    fresh.settings.cfgFileName = dir.file("norvek.cfg");
    dir.write("norvek.cfg", c.text);
    readCfgFile(fresh.config, fresh.rep, kFlavourNorvek);
    EXPECT_EQ(fresh.platform.tones, c.tones) << c.text;
    EXPECT_EQ(fresh.platform.sleeps, c.sleeps) << c.text;
  }
}

TEST_F(CfgReaderTest, LineEndsCommentsAndCtrlZ) {
  for (std::string eol : {"\r\n", "\n", "\r"}) {
    // Reading does not empty the statistics, so without this the second pass would count 4 and not
    // 2.
    statistics.clear();
    // The last line has no line end, only the end mark, and must still be read as KBYTEONLY.
    read("   ; note" + eol + "statistic mailer in day Out.txt" + eol + eol +
         "  STATISTIC top out week top.txt;x" + eol + "KBYTEONLY\x1a");
    EXPECT_EQ(reported(), std::vector<std::string>{}) << int(eol.back());
    ASSERT_EQ(statistics.count(), 2);
    // Report names are the configuration's, beside it.
    EXPECT_EQ(statistics.at(1).outputName, dir.file("Out.txt"));
    // A ';' within a line belongs to the text, here to the file name.
    EXPECT_EQ(statistics.at(2).outputName, dir.file("top.txt;x"));
    EXPECT_EQ(statistics.at(2).art.dir, StatDir::Out);
    EXPECT_TRUE(cfg.kbyteOnly);
  }
}

TEST_F(CfgReaderTest, IncludeIsOneLevelDeep) {
  // DAY 3 stands after the refused INCLUDE to show that the rest of this file is still read.
  dir.write("inc.cfg", "KBYTEONLY\nINCLUDE other.cfg\nDAY 3\n");
  dir.write("other.cfg", "SKIPEND\n");
  read("INCLUDE inc.cfg\nDAY 99\n");
  EXPECT_EQ(reported(), (std::vector<std::string>{
                            "WARNING: Only one 'include-level' supported (<dir>/inc.cfg,2).",
                            "ERROR: Wrong day (99) (<dir>/norvek.cfg,2).",
                        }));
  EXPECT_TRUE(cfg.kbyteOnly);
  EXPECT_FALSE(cfg.skipEnd);
  EXPECT_EQ(run.day, 3);
}

// Reading a file that is being read already would read its declarations
// twice and double every count.
TEST_F(CfgReaderTest, IncludeCyclesAreRefused) {
  // The link gives the main file a second name, so a comparison of names alone would let it
  // through.
  ASSERT_EQ(symlink("norvek.cfg", dir.file("again.cfg").c_str()), 0);
  struct Case {
    std::string include;
    std::string message;
  } cases[] = {
      {"INCLUDE norvek.cfg",
       "ERROR: IncludeFile (<dir>/norvek.cfg) could not be opened (it is being read already) "
       "(<dir>/norvek.cfg,2)."},
      {"INCLUDE again.cfg",
       "ERROR: IncludeFile (<dir>/again.cfg) could not be opened (it is being read already) "
       "(<dir>/norvek.cfg,2)."},
  };
  for (const auto& c : cases) {
    statistics.clear();
    read("STATISTIC MAILER IN DAY day.txt\n" + c.include + "\n");
    EXPECT_EQ(reported(), std::vector<std::string>{c.message}) << c.include;
    // A second reading of the same file would have made this 2.
    EXPECT_EQ(statistics.count(), 1) << c.include;
  }
  // a -> b -> a: b is an include file, which may not include again.
  statistics.clear();
  dir.write("b.cfg", "INCLUDE norvek.cfg\n");
  read("STATISTIC MAILER IN DAY day.txt\nINCLUDE b.cfg\n");
  EXPECT_EQ(reported(), std::vector<std::string>{
                            "WARNING: Only one 'include-level' supported (<dir>/b.cfg,1)."});
  EXPECT_EQ(statistics.count(), 1);
}

// A device never ends (/dev/zero) or is no configuration at all.
TEST_F(CfgReaderTest, DevicesAreRefused) {
  read("INCLUDE /dev/zero\n");
  EXPECT_EQ(reported(), std::vector<std::string>{
                            "ERROR: IncludeFile (/dev/zero) could not be opened (a device, not a "
                            "file) (<dir>/norvek.cfg,1)."});
  // The same refusal for the main file. The log was closed by reported(), so the message is looked
  // up on the console, and it has no position because no line was read.
  run.cfgFileName = "/dev/zero";
  readCfgFile(config, rep, kFlavourNorvek);
  EXPECT_EQ(platform.fakeConsole.plain.back(),
            "CfgFile (/dev/zero) could not be opened.. (a device, not a file)");
}

TEST_F(CfgReaderTest, BlocksTakeTheirLines) {
  // SKIPEND and KBYTEONLY are real keywords placed inside blocks. The group rejects the first with
  // an error and the alias takes the second as an address; neither setting may change. The
  // STATISTIC line comes last because it refers to the group by its short name "fri".
  read("LINKGROUP \"Friends\" fri\n"
       "MEMBER 2:240/1| AKA\nLINEAFTER\nSKIPEND\nENDGROUP\n"
       "ALIAS The Boss\n2:240/5\nKBYTEONLY\nENDALIAS\n"
       "LANGDEF\nmonthname 3 Maerz\nENDLANGDEF\n"
       "OUTPUTDEF\nHORIZLINE -\nENDOUTPUTDEF\n"
       "STATISTIC link:fri in day link.txt\n");
  EXPECT_EQ(reported(), std::vector<std::string>{
                            "ERROR: Wrong statement in group definition (<dir>/norvek.cfg,4)."});
  ASSERT_EQ(config.linkGroups.count(), 1);
  EXPECT_EQ(config.linkGroups.group(1).memberCount, 1);
  EXPECT_TRUE(config.linkGroups.group(1).lineAfter);
  EXPECT_FALSE(cfg.skipEnd);
  EXPECT_TRUE(cfg.aliasesDefined);
  EXPECT_EQ(config.aliases.findAlias("2:240/5"), std::optional<std::string_view>("The Boss"));
  // The stored line is matched like any address, which shows that the block took it in.
  EXPECT_EQ(config.aliases.findAlias("KBYTEONLY"), std::optional<std::string_view>("The Boss"));
  EXPECT_FALSE(cfg.kbyteOnly);
  EXPECT_EQ(config.langTexts.monthName(3), "Maerz");
  EXPECT_EQ(config.graphicChars.text(GraphicChar::HORIZLINE), "-");
  ASSERT_EQ(statistics.count(), 1);
  EXPECT_EQ(statistics.at(1).art.modus, StatModus::Link);
  EXPECT_EQ(statistics.at(1).linkGroup, 1);
}

TEST_F(CfgReaderTest, LogDeclarationsGoToTheirLists) {
  // MISSING is not set and expands to nothing, so the name becomes maxfreq.log beside the
  // configuration file.
  read("REQUESTLOG %MISSING%maxfreq.log TYPE=MXBUCK\nmailerlog box.log\n");
  ASSERT_EQ(config.requestLogs.size(), 1u);
  EXPECT_EQ(config.requestLogs[0].logFileName, dir.file("maxfreq.log"));
  EXPECT_EQ(config.requestLogs[0].requestLogType, RequestLogType::MxBuck);
  // The declaration is in the list even though the missing msdfile is reported as an error below.
  ASSERT_EQ(config.mailerLogs.size(), 1u);
  auto messages = reported();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(),
            "ERROR: No msdfile (msdfile=<filename>) specified (<dir>/norvek.cfg,2).");
}

TEST_F(CfgReaderTest, OnlyTheFirstLogfileLineOpensTheLog) {
  // The error of DAY 40 must turn up in the first log, which shows that the second LOGFILE line
  // did not replace it. Both spellings of NEW are used.
  read("LOGFILE first.log 4 new\nLOGFILE second.log 4 NEW\nDAY 40\n", false);
  rep.log().closeLogfile();
  EXPECT_FALSE(test::readFile(dir.file("second.log")).size());
  std::string log = dir.read("first.log");
  EXPECT_NE(log.find("(2) Norvek v1.53 coming up. [05.03.26 07:04:09]\n"), std::string::npos);
  EXPECT_NE(log.find("ERROR: Wrong day (40)"), std::string::npos);

  // A log opened before (by the command line) wins over LOGFILE.
  read("LOGFILE third.log 4 new\n", true);
  EXPECT_FALSE(test::readFile(dir.file("third.log")).size());
}

TEST_F(CfgReaderTest, LogfileLevelOutOfRange) {
  // 5 is one above the highest level. As no log is open, the message can only be checked on the
  // console.
  read("LOGFILE x.log 5\n", false);
  EXPECT_FALSE(rep.log().logOpen());
  EXPECT_EQ(platform.fakeConsole.plain,
            std::vector<std::string>{"Wrong log level (" + dir.file("norvek.cfg") + ",1)."});
}

TEST_F(CfgReaderTest, DefaultAndMissingConfigurationFile) {
  // No norvek.cfg is written in this test, so the search falls back to the program's folder and
  // opening then fails. How the name was chosen is printed only because of that failure, and
  // before the error itself.
  run.cfgFileName = "!DEFAULTCFGFILE!";
  readCfgFile(config, rep, kFlavourNorvek);
  EXPECT_EQ(run.cfgFileName, dir.file("norvek.cfg"));
  EXPECT_EQ(platform.fakeConsole.plain,
            (std::vector<std::string>{
                "No cfgfile specified - will use " + dir.file("norvek.cfg") +
                    " (beside the program: none of the other places has one).",
                "CfgFile (" + dir.file("norvek.cfg") +
                    ") could not be opened.. (No such file or directory)",
            }));
}

}  // namespace
}  // namespace norvek
