/*
 * Runs msd::read over real files and compares the messages shown, the definition filled and the
 * values that definition then finds in log lines. The fixture writes a text to a temporary file,
 * reads it with a reporter on a fake platform and hands back the captured console messages with
 * the file name shortened. Faults are covered by a table of small files; separate tests cover a
 * missing file, stopping at the first error, defaults, rereading and the debug log. The last two
 * tests read stored definitions and walk through the logs that belong to them.
 */
#include "msd/msd_reader.h"

#include <gtest/gtest.h>

#include "msd/log_words.h"
#include "msd/msd_test_support.h"
#include "support/line_file.h"
#include "test_util.h"

namespace norvek {
namespace {

class MsdReaderTest : public ::testing::Test {
 protected:
  // With dontStop set, reading goes on after a fault, so a test sees all messages of a file and
  // not just the first. The test of the stopping case switches it off again.
  MsdReaderTest() { rep.dontStop = true; }

  // Reads an MSD file of the given text; returns the messages shown, with
  // the file's name replaced by <f>.
  std::vector<std::string> read(const std::string& text) {
    def.fileName = dir.write("box.msd", text);
    return readFile(def.fileName);
  }

  // `name` may be def.fileName itself, as when called from read. That works because msd::read
  // copies the name before it resets the definition and puts it back afterwards, so `name` still
  // holds the path when the messages are searched for it.
  std::vector<std::string> readFile(const std::string& name) {
    def.fileName = name;
    // Tests read several files with one fixture, so messages of an earlier read must go first.
    platform.fakeConsole.plain.clear();
    msd::read(def, rep);
    std::vector<std::string> shown = platform.fakeConsole.plain;
    for (std::string& s : shown) {
      // Replaces each occurrence of the path. The loop ends because the inserted "<f>" cannot
      // contain the longer path.
      for (size_t p; (p = s.find(name)) != std::string::npos;) s.replace(p, name.size(), "<f>");
    }
    return shown;
  }

  test::TempDir dir;
  test::FakePlatform platform;
  // Holds on to the platform, so it must be declared after it: members are built in this order and
  // destroyed in reverse.
  Reporter rep{platform, "Norvek"};
  // Kept between reads of one test, which lets a test check that a second read leaves nothing
  // behind from the first.
  MsdDefinition def;
};

using Messages = std::vector<std::string>;

// Every message of the definition languages and of the file, through
// real files. The date lines that every file needs follow the faulty one.
TEST_F(MsdReaderTest, ReportsFaultsWithFileAndLine) {
  const std::string kDate = "\nDATE_DAY 1\nDATE_MONTH 4,2\n";
  struct Case {
    std::string text;
    Messages shown;
  } cases[] = {
      // signs
      {R"(CONNECT_IN_CALL x,"CONNECT")" + kDate, {"Invalid x-parameter (<f>,1)."}},
      {R"(CONNECT_IN_CALL 256,"CONNECT")" + kDate, {"Invalid x-parameter (<f>,1)."}},
      {R"(IDENT_DATE_LINE "x")" + kDate, {"Invalid x-parameter (<f>,1)."}},
      {R"(AKA_SIGN 0,"")" + kDate, {"Invalid string-parameter (<f>,1)."}},
      {"AKA_SIGN_NOT 0," + kDate, {"Invalid string-parameter (<f>,1)."}},
      // day parts
      {"DATE_DAY 0\nDATE_MONTH 4,2", {"Invalid x-parameter (<f>,1)."}},
      {"DATE_DAY 256\nDATE_MONTH 4,2", {"Invalid x-parameter (<f>,1)."}},
      {"DATE_DAY x\nDATE_MONTH 4,2", {"Invalid x-parameter (<f>,1)."}},
      {"DATE_DAY STRING=\"\"+3\nDATE_MONTH 4,2", {"Invalid parameter (#1) (<f>,1)."}},
      {"DATE_DAY 1\nDATE_DAY 2\nDATE_MONTH 4,2",
       {"'DATE DAY' can only be mentioned once (<f>,2)."}},
      // date parts and their lengths
      {"DATE_DAY 1\nDATE_MONTH 0,2", {"Invalid x-parameter (<f>,2)."}},
      {"DATE_DAY 1\nDATE_MONTH 4,0",
       {"Invalid length-parameter (<f>,2).", "Invalid length argument (<f>,2)."}},
      {"DATE_DAY 1\nDATE_MONTH 4",
       {"Invalid length-parameter (<f>,2).", "Invalid length argument (<f>,2)."}},
      {"DATE_DAY 1\nDATE_MONTH STRING=\"\",2", {"Invalid parameter (#1) (<f>,2)."}},
      {"DATE_DAY 1\nDATE_MONTH STRING=\"on \"+0,2", {"Invalid diff-parameter (#2) (<f>,2)."}},
      {"DATE_YEAR STRING=\"on \"-x,4" + kDate, {"Invalid diff-parameter (#2) (<f>,1)."}},
      {"DATE_YEAR 7,256" + kDate,
       {"Invalid length-parameter (<f>,1).", "Invalid length argument (<f>,1)."}},
      {"DATE_YEAR 7,3" + kDate, {"Invalid length argument (<f>,1)."}},
      {"DATE_DAY 1\nDATE_MONTH 4,4", {"Invalid length argument (<f>,2)."}},
      {"TIME 1,7" + kDate, {"Invalid length argument (<f>,1)."}},
      {"DATE_DAY 1\nDATE_MONTH 4,2\nDATE_MONTH 4,3",
       {"'DATE MONTH' can only be mentioned once (<f>,3)."}},
      {"DATE_YEAR 7,2\nDATE_YEAR 7,4" + kDate, {"'DATE YEAR' can only be mentioned once (<f>,2)."}},
      {"TIME 1,5\nTIME 1,8" + kDate, {"'TIME' can only be mentioned once (<f>,2)."}},
      // field specs: start half
      {"AKA WORDNR=3" + kDate,
       {"Invalid start-parameter (#1) (<f>,1).",
        "No end-mode given (WordNr, String or AbsPos) (<f>,1)."}},
      {"AKA WORDNR=0,EOL" + kDate, {"Invalid start-parameter (#2) (<f>,1)."}},
      {"AKA WORDNR=256,EOL" + kDate, {"Invalid start-parameter (#2) (<f>,1)."}},
      {"AKA WORDNR=x+1,EOL" + kDate, {"Invalid start-parameter (#2) (<f>,1)."}},
      {R"(AKA STRING="",EOL)" + kDate, {"Invalid start-parameter (#1) (<f>,1)."}},
      {R"(AKA STRING="x"*0,EOL)" + kDate,
       {"Wrong mult-configuration (start, 0). Must be >=1 (<f>,1)."}},
      {R"(AKA STRING="x"*300+1,EOL)" + kDate,
       {"Wrong mult-configuration (start, 300). Must be >=1 and <=255 (<f>,1)."}},
      {R"(AKA STRING="x"+0,EOL)" + kDate, {"Invalid start-parameter (#2) (<f>,1)."}},
      {"AKA ABSPOS=5" + kDate,
       {"Invalid start-parameter (#1) (<f>,1).",
        "No end-mode given (WordNr, String or AbsPos) (<f>,1)."}},
      {"AKA ABSPOS=0,EOL" + kDate, {"Invalid start-parameter (#2) (<f>,1)."}},
      {"AKA ABSPOS=256,EOL" + kDate, {"Invalid start-parameter (#2) (<f>,1)."}},
      {"AKA POS=5,EOL" + kDate, {"No start-mode given (WordNr, String or AbsPos) (<f>,1)."}},
      // field specs: end half
      {"AKA WORDNR=1,WORDNR=0" + kDate, {"Invalid end-parameter (#1) (<f>,1)."}},
      {"AKA WORDNR=1,WORDNR=999-1" + kDate, {"Invalid end-parameter (#1) (<f>,1)."}},
      {R"(AKA WORDNR=1,STRING="")" + kDate, {"Invalid end-parameter (#1) (<f>,1)."}},
      {R"(AKA WORDNR=1,STRING="x"*0)" + kDate,
       {"Wrong mult-configuration (end, 0). Must be >=1 (<f>,1)."}},
      {R"(AKA WORDNR=1,STRING="x"-0)" + kDate, {"Invalid end-parameter (#2) (<f>,1)."}},
      {"AKA WORDNR=1,ABSPOS=0" + kDate, {"Invalid end-parameter (#2) (<f>,1)."}},
      {"AKA WORDNR=1,ABSPOS=300" + kDate, {"Invalid end-parameter (#2) (<f>,1)."}},
      // Blanks behind an argument are not part of it.
      {"AKA WORDNR=1,EOL  " + kDate, {}},
      {"AKA WORDNR=1,EOL x" + kDate, {"No end-mode given (WordNr, String or AbsPos) (<f>,1)."}},
      // An end-of-file mark after the last line.
      {"DATE_DAY 1\nDATE_MONTH 4,2\n\x1a", {}},
      {"DATE_DAY 1\nDATE_MONTH 4,2\x1a", {}},
      // word numbers and integers
      {"1L_AKA 0" + kDate, {"Invalid word number (<f>,1)."}},
      {"1L_AKA x" + kDate, {"Invalid word number (<f>,1)."}},
      {"1L_AKA 256" + kDate, {"Invalid word number (<f>,1)."}},
      {"1L_BYTES_RECEIVED 0 1024" + kDate, {"Invalid word number (<f>,1)."}},
      {"1L_BYTES_SENT 3 0" + kDate,
       {"Invalid multiplicator (must be a positive integer) (<f>,1)."}},
      {"1L_BYTES_SENT 3 -1" + kDate,
       {"Invalid multiplicator (must be a positive integer) (<f>,1)."}},
      {"1L_BYTES_SENT 3" + kDate, {"Invalid multiplicator (must be a positive integer) (<f>,1)."}},
      {"SPEED_FIX 12a" + kDate, {"Invalid integer (position 3) (<f>,1)."}},
      {"SPEED_FIX" + kDate, {"Invalid integer (position 1) (<f>,1)."}},
      {"SPEED_FIX -" + kDate, {"Invalid integer (position 2) (<f>,1)."}},
      {"FILE_IN_SIZE_MULT 99999999999" + kDate, {"Invalid integer (position 10) (<f>,1)."}},
      // keywords; comments and empty lines count as lines
      {"; note\n\n   ; another\nFOO_BAR 1" + kDate, {"Unknown argument 'FOO_BAR' (<f>,4)."}},
      {"AKA_NOT 0,\"x\"" + kDate, {"Unknown argument 'AKA_NOT' (<f>,1)."}},
      {"aka_sign\t0,\"x\"" + kDate, {"Unknown argument 'aka_sign\t0,\"x\"' (<f>,1)."}},
      // the final checks
      {"; comments only\n", {"'DATE DAY' not configured (<f>).", "'DATE MONTH' not configured (<f>)."}},
      {"DATE_DAY 1\n", {"'DATE MONTH' not configured (<f>)."}},
      {"DATE_MONTH 4,2\n", {"'DATE DAY' not configured (<f>)."}},
  };
  // Each read starts from the defaults, so the cases do not influence each other. The text is
  // printed on failure to tell which case it was.
  for (const Case& c : cases) {
    EXPECT_EQ(read(c.text), c.shown) << c.text;
  }
}

// The name lies in the test's own directory, where nothing was written. No line was read, so none
// of the messages carries a line number.
TEST_F(MsdReaderTest, MissingFile) {
  // Under -DONTSTOP the run goes on with the defaults, which lack the date.
  EXPECT_EQ(readFile(dir.file("none.msd")),
            (Messages{"Could not open MSD-file <f>. (No such file or directory)",
                      "'DATE DAY' not configured (<f>).", "'DATE MONTH' not configured (<f>)."}));
}

TEST_F(MsdReaderTest, FirstErrorEndsTheRunWithoutDontStop) {
  rep.dontStop = false;
  def.fileName = dir.write("box.msd", "AKA_SIGN 0,\"\"\nAKA_SIGN 999,\"x\"\n");
  EXPECT_THROW(msd::read(def, rep), Halt);
  EXPECT_EQ(platform.fakeConsole.plain,
            Messages{"Invalid string-parameter (" + def.fileName + ",1)."});
}

// Shows what a repeated keyword does: a second AKA silently replaces the first, sign keywords add
// up, and a second TIME is reported but still takes effect.
TEST_F(MsdReaderTest, KeywordsAndDefaults) {
  // Leading blanks and the case of keywords must not matter here. In the last line the field runs
  // from word 2 to two columns before word 3: in "Received 1234 bytes" word 2 starts at column 10
  // and word 3 at column 15, so the field covers columns 10 to 13, which is "1234".
  EXPECT_EQ(read("   date_day 1\n"
                 "Date_Month STRING=\"Date: \"+3,3\n"
                 "AKA WORDNR=1,EOL\n"
                 "AKA WORDNR=2,EOL\n"
                 "aka_sign 0,\"one\"\n"
                 "AKA_SIGN 0,\"two\"\n"
                 "AKA_SIGN 5,\"three\"\n"
                 "TIME 1,4\nTIME 1,6\n"
                 "FILE_IN_SIZE WORDNR=2,WORDNR=3-2 \n"),
            Messages{"'TIME' can only be mentioned once (<f>,9)."});
  // The blank behind "3-2" does not make its offset 0.
  EXPECT_EQ(extractField("Received 1234 bytes", def.fileInSize), "1234");
  EXPECT_EQ(def.dateDay->column, 1);
  EXPECT_EQ(def.dateMonth->anchor, "Date: ");
  EXPECT_EQ(def.dateMonth->offset, 3);
  EXPECT_EQ(def.time->length, 6);  // the second one replaces the first
  EXPECT_EQ(extractField("x y z", def.aka), "y z");  // the last AKA wins
  // One line for each of the three signs. Column 0 finds its text at any place, as in "a two";
  // column 5 wants it to start exactly there, as "three" does after the four digits of
  // "1234three".
  for (std::string_view line : {"one", "a two", "1234three"}) {
    EXPECT_TRUE(def.akaSign.matches(line)) << line;
  }
  // Here the text starts at column 1, so the sign for column 5 does not fit.
  EXPECT_FALSE(def.akaSign.matches("three"));
  // What the file did not give keeps its default.
  EXPECT_FALSE(def.dateYear || def.sessionId || def.dateInEachLine);
  // The defaults are neutral: multiplying by 1 and correcting by 0 change nothing.
  EXPECT_EQ(def.fileInSizeMult, 1);
  EXPECT_EQ(def.fileOutSizeMult, 1);
  EXPECT_EQ(def.speedFix, 0);
  EXPECT_EQ(def.oneLineLine, 0);
}

// The first file sets values that the second leaves out, so anything carried over would be
// noticed.
TEST_F(MsdReaderTest, RereadingStartsFromTheDefaults) {
  read("DATE_DAY 1\nDATE_MONTH 4,2\nDATE_YEAR 7,4\nSPEED_FIX -9600\nAKA_SIGN 0,\"x\"\n");
  EXPECT_EQ(def.speedFix, -9600);
  // The empty message list matters as well: had the old day and month survived, both lines would
  // be reported as mentioned twice.
  EXPECT_EQ(read("DATE_DAY 2\nDATE_MONTH 4,2\n"), Messages{});
  EXPECT_FALSE(def.dateYear);
  EXPECT_EQ(def.speedFix, 0);
  // Signs are added to a rule and do not replace earlier ones, so without the reset they would
  // pile up with each read.
  EXPECT_TRUE(def.akaSign.signs.empty());
  EXPECT_EQ(def.dateDay->column, 2);
}

// Checks the exact trace at level 4. The comment line leaves no entry, and DATE_MONTH appears
// without its leading blanks because the trimmed line is logged.
TEST_F(MsdReaderTest, TracesToTheDebugLog) {
  std::string logName = dir.file("debug.log");
  rep.openLogfile(logName, true, 4);
  read("; comment\nDATE_DAY 1\n  DATE_MONTH 4,2\n");
  // The log is closed before it is read back, so that all its text is in the file.
  rep.log().closeLogfile();
  std::string log = test::readFile(logName);
  std::string f = def.fileName;
  // The first line of the log is cut off and not compared; the trace of msd::read begins after it.
  EXPECT_EQ(log.substr(log.find('\n') + 1),
            "(4)  msd.read (" + f + ")\n"
            "(4)  \xC3 msd.read: DATE_DAY 1\n"
            "(4)  \xC3 msd.read: DATE_MONTH 4,2\n"
            "(4)  \xC3 check values\n"
            "(4)  \xC0 msd.read\n");
}

// The fixtures that describe a multi-line and a one-line log read cleanly
// and find the values their logs hold.
TEST_F(MsdReaderTest, MultiLineFixture) {
  EXPECT_EQ(readFile(test::msdFixture("binkd.msd")), Messages{});
  LineFile log;
  ASSERT_EQ(log.openLineFile(test::msdFixture("binkd.log")), 0);
  std::string_view line;
  int connects = 0, ends = 0, restarts = 0;
  std::vector<std::string> akas, sizesIn, sizesOut, speeds, ids;
  while (log.nextLine(line)) {
    // The character at index 2 is the first digit of the day. The log covers only 31 December and
    // 1 January, so a '3' there means 31 and anything else means 1. A wrong day stops the test at
    // once, while the checks after it let the loop go on.
    ASSERT_EQ(dayValue(line, *def.dateDay), line[2] == '3' ? 31 : 1) << line;
    EXPECT_EQ(datePartText(line, *def.dateMonth), line[2] == '3' ? "Dec" : "Jan");
    EXPECT_EQ(datePartText(line, *def.time).size(), 8u);
    // Incoming and outgoing connects are counted together, so the ids come out in the order the
    // sessions start in the log.
    if (def.connectInCall.matches(line) || def.connectOutCall.matches(line)) {
      ++connects;
      ids.emplace_back(extractField(line, def.sessionId));
    }
    if (def.endOfSession.matches(line)) ++ends;
    if (def.programRestart.matches(line)) ++restarts;
    // The texts are stored as strings, since an extracted field is only a view into the current
    // line.
    if (def.akaSign.matches(line)) akas.emplace_back(extractField(line, def.aka));
    if (def.fileInSizeSign.matches(line)) sizesIn.emplace_back(extractField(line, def.fileInSize));
    if (def.fileOutSizeSign.matches(line)) sizesOut.emplace_back(extractField(line, def.fileOutSize));
    if (def.speedSign.matches(line)) speeds.emplace_back(extractField(line, def.speed));
  }
  EXPECT_EQ(connects, 5);
  EXPECT_EQ(ends, 5);
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(ids, (Messages{"4011", "4012", "4004", "4024", "4018"}));
  // There are more addresses than the five sessions, so just their number and the first one are
  // checked.
  EXPECT_EQ(akas.size(), 7u);
  EXPECT_EQ(akas.front(), "2:5020/458@fidonet");
  EXPECT_EQ(sizesIn, (Messages{"4506", "397", "141701", "1000000", "279325", "3000000", "137160"}));
  EXPECT_EQ(sizesOut, (Messages{"278607", "387615", "8382", "3867", "64006", "931", "5594"}));
  // Parentheses give five copies of the same text, as many as there are connects.
  EXPECT_EQ(speeds, Messages(5, "115200"));
}

// Here one line holds a whole session, and its values are picked by word number instead of by
// signs and field specs.
TEST_F(MsdReaderTest, OneLineFixture) {
  EXPECT_EQ(readFile(test::msdFixture("oneline.msd")), Messages{});
  EXPECT_TRUE(def.connectInEachLine);
  EXPECT_EQ(def.oneLineBytesReceived.multiplier, 1024);
  LineFile log;
  ASSERT_EQ(log.openLineFile(test::msdFixture("oneline.log")), 0);
  std::string_view line;
  std::vector<std::string> sessions;
  while (log.nextLine(line)) {
    // Other lines of the log are passed over, since the word numbers only fit a connect line.
    if (!def.connectLineSign.matches(line)) continue;
    // Joins the date as day.month.year with the time. The day is a number and loses its leading
    // zero, while month and year are the log's own text, hence "4.03.26".
    std::string s = std::to_string(dayValue(line, *def.dateDay)) + "." +
                    std::string(datePartText(line, *def.dateMonth)) + "." +
                    std::string(datePartText(line, *def.dateYear)) + " " +
                    std::string(datePartText(line, *def.time));
    // Fixes the order of the columns in the expected strings: line, address, speed, duration, own
    // cost, other cost, bytes received, bytes sent.
    for (int w : {def.oneLineLine, def.oneLineAka, def.oneLineSpeed, def.oneLineDuration,
                  def.oneLineCostOwn, def.oneLineCostOther, def.oneLineBytesReceived.wordNr,
                  def.oneLineBytesSent.wordNr}) {
      s += "|" + std::string(wordText(line, w));
    }
    sessions.push_back(s);
  }
  // The byte columns show the words as logged, before any multiplier: with 1024 the first
  // session's 14 received would stand for 14336 bytes.
  EXPECT_EQ(sessions, (Messages{"4.03.26 23:59:40|1|2:240/12@fidonet|33600|95|0|0|14|3",
                                "5.03.26 00:02:05|2|2:241/537|28800|310|125|0|120|48",
                                "5.03.26 07:04:09|1|1:155/12@fidonet|115200|45|0|250|0|2"}));
}

}  // namespace
}  // namespace norvek
