/*
 * Feeds single MAILERLOG and REQUESTLOG lines to the parsers, then compares the messages they give
 * and the declaration they leave, written out as one line of text. parse() picks the parser and
 * appends to the fixture's lists, so declarations pile up within a test until it clears them.
 * Faults of the configuration line come back from parse(), while faults of an MSD file appear on
 * the fake platform's console. The last test leaves the parsers aside and checks how a log name
 * becomes a list of files.
 */
#include "config/log_decl.h"

#include <gtest/gtest.h>

#include "msd/msd_test_support.h"
#include "test_util.h"

namespace norvek {
namespace {

// A platform whose file system may keep birth times.
class BirthPlatform : public test::FakePlatform {
 public:
  std::optional<FileTimes> times;  // of every file
  std::string askedFor;
  std::optional<FileTimes> fileTimes(const std::string& name) override {
    askedFor = name;
    return times;
  }
};

using Messages = std::vector<std::string>;

class LogDeclTest : public ::testing::Test {
 protected:
  LogDeclTest() {
    rep.dontStop = true;
    platform.dir = dir.path() + "/";
    // full.msd tells where the year and the task number stand, so a mailer line using it needs
    // neither CREATE= nor TASKNR=. bare.msd leaves both out and the line must supply them.
    // oneline.msd has no year either, but a line using it passes with CREATE= alone.
    dir.write("full.msd", "DATE_DAY 1\nDATE_MONTH 4,2\nDATE_YEAR 7,4\nMAILER_TASK WORDNR=3,WORDNR=4-2\n");
    dir.write("bare.msd", "DATE_DAY 1\nDATE_MONTH 4,2\n");
    dir.write("oneline.msd", "DATE_DAY 1\nDATE_MONTH 4,2\n1L_LINE 3\n");
  }

  // Parses one configuration line into the lists; returns the
  // configuration messages, with the temporary directory shown as <d>.
  Messages parse(const std::string& line, const Flavour& flavour = kFlavourNorvek) {
    test::RecordingMessages messages;
    LogDeclEnv env{rep, flavour, platform.dir};
    // This test is case-sensitive: a lower-case "mailerlog" still reaches its parser through the
    // else branch, a lower-case "requestlog" would not.
    if (line.starts_with("REQUESTLOG")) {
      requestLogLine(line, messages, requestLogs, env);
    } else {
      mailerLogLine(line, messages, mailerLogs, env);
    }
    for (std::string& s : messages.seen) hideDir(s);
    return messages.seen;
  }

  // Searches from the start again after each replacement. The loop ends because "<d>" does not
  // itself contain the folder's path.
  void hideDir(std::string& s) const {
    for (size_t p; (p = s.find(dir.path())) != std::string::npos;) s.replace(p, dir.path().size(), "<d>");
  }

  // The fields up to index= are written even when empty; the later ones only when they differ from
  // their default, so most expected strings need not mention them. Enums appear as numbers: type=2
  // is MsdDefined, and charset=3 is what CHARSET=cp866 sets.
  std::string describe(const LogDecl& d) const {
    std::string s = "log=" + d.logFileName + " msd=" + d.msd.fileName +
                    " task=" + std::to_string(d.taskNr) + " year=" + std::to_string(d.createYear) +
                    " type=" + std::to_string(static_cast<int>(d.requestLogType)) + " index=" + d.indexFileName;
    if (d.createFromFile) s += " year-from-file";
    if (!d.indexDir.empty()) s += " indexdir=" + d.indexDir;
    if (d.charset != TextCharset::Auto) s += " charset=" + std::to_string(int(d.charset));
    hideDir(s);
    return s;
  }

  test::TempDir dir;
  BirthPlatform platform;
  Reporter rep{platform, "Norvek"};
  LogDeclList mailerLogs, requestLogs;
};

// Parameter names are taken in either case, but file names keep theirs: index=Mailer.IDX gives
// <d>/Mailer.IDX. Limits are tried from both sides: task 255 is taken, 0 and 256 are refused, and
// the year 40000 would not fit the int16_t createYear. Message texts are compared exactly, and the
// two parsers differ: "OS/2 version" for mailer logs, "OS/2-version" for request logs.
TEST_F(LogDeclTest, Declarations) {
  platform.environment["LOGS"] = "/var/log/";
  platform.environment["MSD"] = dir.path() + "/";
  struct Case {
    std::string line;
    Messages messages;
    std::string decl;
  } cases[] = {
      {"MAILERLOG /box/mailer.log MSDFILE=bare.msd TASKNR=1 CREATE=1999 INDEX=mailer.idx",
       {},
       "log=/box/mailer.log msd=<d>/bare.msd task=1 year=1999 type=2 index=<d>/mailer.idx"},
      {"mailerlog X.Log msdfile=full.msd tasknr=255 index=Mailer.IDX",
       {},
       "log=<d>/X.Log msd=<d>/full.msd task=255 year=0 type=2 index=<d>/Mailer.IDX"},
      {"MAILERLOG x.log MSDFILE=oneline.msd CREATE=2001 INDEX=/abs/x.idx", {},
       "log=<d>/x.log msd=<d>/oneline.msd task=0 year=2001 type=2 index=/abs/x.idx"},
      {"MAILERLOG %LOGS%m.log MSDFILE=%MSD%full.msd", {},
       "log=/var/log/m.log msd=<d>/full.msd task=0 year=0 type=2 index="},
      // The last MSDFILE= read stays.
      {"MAILERLOG x.log MSDFILE=full.msd MSDFILE=bare.msd",
       {"E:Missing tasknr-statement (or reconfigure MSD-file [Mailer_Task])",
        "E:Missing create-statement (or reconfigure MSD-file [Date_Year])"},
       "log=<d>/x.log msd=<d>/bare.msd task=0 year=0 type=2 index="},
      {"MAILERLOG x.log MSDFILE=full.msd TASKNR=0", {"E:Wrong task number"}, ""},
      {"MAILERLOG x.log MSDFILE=full.msd TASKNR=256", {"E:Wrong task number"}, ""},
      {"MAILERLOG x.log MSDFILE=full.msd TASKNR=x", {"E:Wrong task number"}, ""},
      {"MAILERLOG x.log MSDFILE=full.msd CREATE=0", {"E:Wrong create-time"}, ""},
      {"MAILERLOG x.log MSDFILE=full.msd CREATE=-5", {"E:Wrong create-time"}, ""},
      {"MAILERLOG x.log MSDFILE=full.msd CREATE=40000", {"E:Wrong create-time"}, ""},
      {"MAILERLOG x.log MSDFILE=full.msd CREATE=HPFS",
       {"E:'HPFS' can only be used in OS/2 version"}, ""},
      {"MAILERLOG x.log MSDFILE=full.msd foo=1 bar",
       {"E:Wrong parameter (FOO=1)", "E:Wrong parameter (BAR)"}, ""},
      {"MAILERLOG x.log TYPE=MXBUCK MSDFILE=full.msd", {"E:Wrong parameter (TYPE=MXBUCK)"}, ""},
      {"MAILERLOG x.log",
       {"E:Missing tasknr-statement (or reconfigure MSD-file [Mailer_Task])",
        "E:Missing create-statement (or reconfigure MSD-file [Date_Year])",
        "E:No msdfile (msdfile=<filename>) specified"},
       "log=<d>/x.log msd= task=0 year=0 type=2 index="},
      {"REQUESTLOG maxfreq.log TYPE=MXBUCK", {},
       "log=<d>/maxfreq.log msd= task=0 year=0 type=0 index="},
      {"REQUESTLOG x.log type=maxfreq create=2001 index=frq.idx", {},
       "log=<d>/x.log msd= task=0 year=2001 type=1 index=<d>/frq.idx"},
      {"REQUESTLOG x.log MSDFILE=full.msd", {},
       "log=<d>/x.log msd=<d>/full.msd task=0 year=0 type=2 index="},
      {"REQUESTLOG x.log TYPE=MAXFREQ", {"E:Missing create-statement (or reconfigure MSD-file)"},
       ""},
      {"REQUESTLOG x.log MSDFILE=bare.msd",
       {"E:Missing create-statement (or reconfigure MSD-file)"}, ""},
      {"REQUESTLOG x.log",
       {"E:Missing create-statement (or reconfigure MSD-file)",
        "E:No msdfile (msdfile=<filename>) specified"},
       ""},
      {"REQUESTLOG x.log TYPE=other CREATE=1999",
       {"E:Unknown type (OTHER)", "E:No msdfile (msdfile=<filename>) specified"}, ""},
      {"REQUESTLOG x.log TYPE=MXBUCK CREATE=0", {"E:Wrong create-time"}, ""},
      {"REQUESTLOG x.log TYPE=MXBUCK CREATE=HPFS",
       {"E:'HPFS' can only be used in OS/2-version"}, ""},
      {"REQUESTLOG x.log TYPE=MXBUCK TASKNR=1", {"E:Wrong parameter (TASKNR=1)"}, ""},
      // Each file of a rotated set gets its own year when it is read.
      {"MAILERLOG /var/log/binkd/binkd* MSDFILE=bare.msd TASKNR=1 CREATE=file INDEXDIR=idx", {},
       "log=/var/log/binkd/binkd* msd=<d>/bare.msd task=1 year=0 type=2 index= year-from-file "
       "indexdir=<d>/idx/"},
      // A pattern's folder is the configuration's too.
      {"MAILERLOG logs/binkd* MSDFILE=bare.msd TASKNR=1 CREATE=FILE INDEXDIR=idx", {},
       "log=<d>/logs/binkd* msd=<d>/bare.msd task=1 year=0 type=2 index= year-from-file "
       "indexdir=<d>/idx/"},
      {"REQUESTLOG x.log TYPE=MAXFREQ CREATE=FILE IndexDir=/var/lib/norvek/", {},
       "log=<d>/x.log msd= task=0 year=0 type=1 index= year-from-file indexdir=/var/lib/norvek/"},
      {"MAILERLOG /var/log/binkd* MSDFILE=full.msd INDEX=b.idx",
       {"E:A log name with a pattern needs INDEXDIR= instead of INDEX="}, ""},
      {"MAILERLOG /var/log/binkd MSDFILE=full.msd INDEX=b.idx INDEXDIR=/idx",
       {"E:INDEX= and INDEXDIR= cannot both be given"}, ""},
      // Relative names, "./" and "../" ones too, are the configuration's.
      {"MAILERLOG ./x.log MSDFILE=./full.msd TASKNR=1 CREATE=1999 INDEX=../x.idx charset=cp866", {},
       "log=<d>/./x.log msd=<d>/./full.msd task=1 year=1999 type=2 index=<d>/../x.idx charset=3"},
      {"REQUESTLOG x.log TYPE=MXBUCK CHARSET=UTF-8", {},
       "log=<d>/x.log msd= task=0 year=0 type=0 index= charset=1"},
      {"REQUESTLOG x.log TYPE=MXBUCK CHARSET=KOI8", {"E:Unknown charset (KOI8)"}, ""},
  };
  for (const Case& c : cases) {
    // parse() appends, so without clearing, list[0] would still be the declaration of an earlier
    // case.
    mailerLogs.clear();
    requestLogs.clear();
    EXPECT_EQ(parse(c.line), c.messages) << c.line;
    const LogDeclList& list = c.line.starts_with("REQUESTLOG") ? requestLogs : mailerLogs;
    // A line with faults still leaves its declaration in the list, so the count is 1 in each case.
    // ASSERT rather than EXPECT, because list[0] is read below.
    ASSERT_EQ(list.size(), 1u) << c.line;
    if (!c.decl.empty()) {
      EXPECT_EQ(describe(list[0]), c.decl) << c.line;
    }
  }
}

// The line itself has no fault, so parse() returns nothing. Failing to open the MSD file does not
// end the work on it: the checks still run and report the missing day and month as well.
TEST_F(LogDeclTest, MsdFaultsNameTheMsdFile) {
  EXPECT_EQ(parse("MAILERLOG x.log MSDFILE=missing.msd TASKNR=1 CREATE=1999"), Messages{});
  std::string msd = dir.path() + "/missing.msd";
  EXPECT_EQ(platform.fakeConsole.plain,
            (Messages{"Could not open MSD-file " + msd + ". (No such file or directory)",
                      "'DATE DAY' not configured (" + msd + ").",
                      "'DATE MONTH' not configured (" + msd + ")."}));
}

TEST_F(LogDeclTest, HpfsTakesTheBirthYearInNorvek2) {
  // Two different years, so that taking the other time instead of the birth time would show as
  // 2020.
  platform.times = FileTimes{DateTime{2019, 5, 1, 0, 0, 0}, DateTime{2020, 1, 2, 0, 0, 0}, {}};
  EXPECT_EQ(parse("MAILERLOG /box/m.log MSDFILE=bare.msd TASKNR=2 CREATE=HPFS", kFlavourNorvek2),
            Messages{});
  EXPECT_EQ(mailerLogs[0].createYear, 2019);
  EXPECT_EQ(platform.askedFor, "/box/m.log");
  EXPECT_EQ(parse("REQUESTLOG /box/r.log TYPE=MAXFREQ CREATE=hpfs", kFlavourNorvek2), Messages{});
  EXPECT_EQ(requestLogs[0].createYear, 2019);

  EXPECT_EQ(parse("MAILERLOG x.log MSDFILE=full.msd CREATE=HPFS", kFlavourWin),
            Messages{"E:'HPFS' can only be used in OS/2 version"});

  // full.msd supplies the year itself, so the missing birth time is the only message. With a
  // definition that needs CREATE=, a second message follows, as the test with each.msd shows.
  platform.times->born.reset();
  EXPECT_EQ(parse("MAILERLOG /box/n.log MSDFILE=full.msd CREATE=HPFS", kFlavourNorvek2),
            Messages{"E:CREATE=HPFS: the file system keeps no creation date of '/box/n.log'"});
}

TEST_F(LogDeclTest, ThirtyLogsOfEachKind) {
  for (int i = 0; i < 30; ++i) {
    ASSERT_EQ(parse("MAILERLOG m.log MSDFILE=full.msd"), Messages{});
    ASSERT_EQ(parse("REQUESTLOG r.log TYPE=MXBUCK"), Messages{});
  }
  EXPECT_EQ(parse("MAILERLOG m31.log MSDFILE=full.msd"),
            Messages{"E:Too many mailer logs (max: 30)"});
  // This line gives neither TYPE= nor MSDFILE= and would bring two messages if its parameters were
  // read, so the silence shows that they are not.
  EXPECT_EQ(parse("REQUESTLOG r31.log"), Messages{});  // ignored without a word
  EXPECT_EQ(mailerLogs.size(), 30u);
  EXPECT_EQ(requestLogs.size(), 30u);
}

// Parameters are traced in the order they have in the line, so "created" comes before "tasknr"
// here. The MSD file is read as soon as its parameter is met, which puts its own trace lines ahead
// of both.
TEST_F(LogDeclTest, TracesTheMailerParameters) {
  std::string logName = dir.file("debug.log");
  rep.openLogfile(logName, true, 4);
  parse("MAILERLOG m.log MSDFILE=bare.msd CREATE=1999 TASKNR=3 INDEX=m.idx");
  rep.log().closeLogfile();
  std::string log = test::readFile(logName);
  size_t from = log.find("getMailerParas");
  ASSERT_NE(from, std::string::npos);
  // Cuts at the start of the line that holds the first match. Were that the first line of the log,
  // rfind would give npos, and npos + 1 wraps to 0, which is still the right place.
  std::string tail = log.substr(log.rfind('\n', from) + 1);
  hideDir(tail);
  EXPECT_EQ(tail,
            "(4)  getMailerParas: <d>/m.log\n"
            "(4)  \xC3 parseStrEnv bare.msd -> bare.msd\n"
            "(4)   msd.read (<d>/bare.msd)\n"
            "(4)   \xC3 msd.read: DATE_DAY 1\n"
            "(4)   \xC3 msd.read: DATE_MONTH 4,2\n"
            "(4)   \xC3 check values\n"
            "(4)   \xC0 msd.read\n"
            "(4)  \xC3 created: 1999\n"
            "(4)  \xC3 tasknr: 3\n"
            "(4)  \xC3 index: <d>/m.idx\n"
            "(4)  \xC0 ok.\n");
}

TEST_F(LogDeclTest, CreateHpfsAsksForABirthTimeInItsBuildOnly) {
  dir.write("each.msd", "DATE_IN_EACH_LINE\nDATE_DAY 1\nDATE_MONTH 4,2\n");
  // The second time is set to show that it does not stand in for a missing birth time: no year is
  // taken from it, and the second message reports that.
  platform.times = FileTimes{std::nullopt, DateTime{2026, 1, 4, 10, 0, 0}, {}};
  EXPECT_EQ(parse("MAILERLOG /box/n.log MSDFILE=each.msd TASKNR=1 CREATE=HPFS", kFlavourNorvek2),
            (Messages{"E:CREATE=HPFS: the file system keeps no creation date of '/box/n.log'",
                      "E:Missing create-statement (or reconfigure MSD-file [Date_Year])"}));
  platform.times = FileTimes{DateTime{2019, 5, 1, 0, 0, 0}, DateTime{2026, 1, 4, 10, 0, 0}, {}};
  EXPECT_EQ(parse("MAILERLOG /box/n.log MSDFILE=each.msd TASKNR=1 CREATE=HPFS", kFlavourNorvek2),
            Messages{});
  EXPECT_EQ(mailerLogs.back().createYear, 2019);
}

TEST_F(LogDeclTest, APatternIsTheLastPartOfTheNameUnlessSuchAFileExists) {
  // Read as a pattern, [1] stands for the single character 1, so the name would match odd1.log and
  // not this file. That is why an existing file of exactly this name has to be recognised first.
  const std::string odd = dir.write("odd[1].log", "");
  struct Case {
    std::string name;
    bool pattern;
  } cases[] = {
      {"/var/log/binkd/binkd*", true},
      {"/var/log/binkd/binkd.?", true},
      {"/var/log/binkd/binkd.[0-9]", true},
      {"/var/log/bin*/binkd", false},  // only the last part
      {"binkd.log", false},
      {odd, false},
  };
  for (const Case& c : cases) EXPECT_EQ(isLogPattern(c.name), c.pattern) << c.name;
  LogDecl decl;
  decl.logFileName = "/nowhere/binkd*";
  // A pattern without matches gives no files at all, while a plain name gives one member even
  // though nothing exists there.
  EXPECT_TRUE(logMembers(decl).empty());
  decl.logFileName = "/nowhere/binkd";
  ASSERT_EQ(logMembers(decl).size(), 1u);
  EXPECT_TRUE(logMembers(decl)[0].newest);
}

}  // namespace
}  // namespace norvek
