// Logs that are not well-formed: sessions without their end lines, restarts,
// torn lines, a stale index, logs that cannot seek or are compressed, and a
// log its MSD does not describe. Counts are worked out by hand.
#include <gtest/gtest.h>

#include <thread>

#include "logs/mailer_reader.h"
#include "logs/mailer_test_fixture.h"

namespace norvek {
namespace {

using test::MailerFixture;

// binkd's layout: a date in every line, session numbers in brackets.
constexpr const char* kBinkd = "binkd.msd";
// One session at a time, a date in every line, and no end line at all:
// only the next connect ends a session.
constexpr const char* kNoEndMsd =
    "DATE_IN_EACH_LINE\n"
    "DATE_DAY 3\n"
    "DATE_MONTH 6,3\n"
    "TIME 10,8\n"
    "CONNECT_IN_CALL 0,\"incoming session with\"\n"
    "AKA_SIGN 0,\"addr: \"\n"
    "AKA WORDNR=6,EOL\n";

std::string frontDoorDay(const std::string& date) { return "----- " + date + " -----\n"; }
std::string frontDoorCall(const std::string& time, bool ends) {
  std::string s = "+ " + time + " Incoming call\n+ " + time + " CONNECT 33600\n";
  if (ends) s += "+ " + time + " End of session\n";
  return s;
}

struct Case {
  const char* name;
  std::string msd;  // fixture name, or the text of an MSD file
  std::string log;
  Date wanted;
  std::string stats;  // one letter per statistic: D day, W week, A all
  std::vector<int> connects;
  int32_t secSum;  // of the first statistic; -1: not checked
  int warnings;    // warnings shown
};

std::vector<Case> cases() {
  std::string frontDoor = frontDoorDay("04 Mar") + frontDoorCall("10:00", true) +
                          frontDoorCall("22:00", false) + frontDoorDay("05 Mar") +
                          frontDoorCall("23:00", true) + frontDoorCall("23:10", true);
  std::string noEnd =
      "  04 Mar 10:00:00 [1] incoming session with a.net\n"
      "  04 Mar 22:00:00 [2] incoming session with b.net\n"
      "  05 Mar 23:00:00 [3] incoming session with c.net\n"
      "  05 Mar 23:10:00 [4] incoming session with d.net\n";
  std::string restart =
      "+ 01 Mar 10:00:00 [5] incoming session with f5.n240.z2.binkp.net\n"
      "+ 01 Mar 10:00:30 [5] addr: 2:240/5@fidonet\n"
      "  01 Mar 10:20:00 [9] BEGIN, binkd/1.1a-115/Linux -q binkd.cfg\n";
  std::string late =
      "+ 01 Mar 10:00:00 [5] incoming session with f5.n240.z2.binkp.net\n"
      "+ 01 Mar 10:00:30 [5] addr: 2:240/5@fidonet\n"
      "  20 Mar 04:00:00 [9] BEGIN, binkd/1.1a-115/Linux -q binkd.cfg\n";
  // Sessions 1 and 3 never end; 2, 4 and 5 do, among and after them.
  std::string unended =
      "+ 04 Mar 10:00:00 [1] incoming session with a\n"
      "+ 04 Mar 10:00:01 [2] incoming session with b\n"
      "+ 04 Mar 10:00:02 [3] outgoing session with c\n"
      "+ 04 Mar 10:00:05 [2] done (from 2:2/2@fidonet, OK)\n"
      "+ 05 Mar 10:00:00 [4] incoming session with d\n"
      "+ 05 Mar 10:00:09 [4] done (from 2:2/4@fidonet, OK)\n"
      "+ 06 Mar 10:00:00 [5] incoming session with e\n"
      "+ 06 Mar 10:00:04 [5] done (from 2:2/5@fidonet, OK)\n";
  // A torn line between two writers: "115" must not make the 5th the day.
  std::string torn =
      "+ 04 Mar 10:00:00 [1] incoming session with a\n"
      "115\n"
      "+ 04 Mar 10:00:05 [1] done (from 2:2/2@fidonet, OK)\n"
      "+ 04 Mar 11:00:00 [2] incoming session with b\n"
      "+ 04 Mar 11:00:06 [2] done (from 2:2/2@fidonet, OK)\n";
  std::string wrongLayout;
  for (int i = 0; i < 15; ++i) wrongLayout += "2001-03-04 10:00 incoming session with x\n";
  return {
      // A session open at a date line keeps its own date; the next day's
      // sessions are that day's, whatever else is configured.
      {"DateLineInsideUnendedSession", "frontdoor.msd", frontDoor, {5, 3, 2001}, "D", {2}, -1, 0},
      {"DateLineBesideAWeek", "frontdoor.msd", frontDoor, {5, 3, 2001}, "DW", {2, 4}, -1, 0},
      {"DateLineFirstDay", "frontdoor.msd", frontDoor, {4, 3, 2001}, "DA", {2, 4}, -1, 0},
      // Without end lines the next connect ends a session; the last one
      // has no end yet: at the log's very end it is still running, not
      // counted and not warned about.
      {"NoEndSign", kNoEndMsd, noEnd, {5, 3, 2001}, "DA", {1, 3}, -1, 0},
      {"NoEndSignFirstDay", kNoEndMsd, noEnd, {4, 3, 2001}, "D", {2}, -1, 0},
      // A restart ends the open session at its own last line: 30 seconds.
      {"RestartEndsAtLastLine", kBinkd, restart, {1, 3, 2001}, "A", {1}, 30, 0},
      // Silent for days: given up, not credited with 19 days.
      {"RestartWeeksLater", kBinkd, late, {1, 3, 2001}, "A", {0}, 0, 1},
      {"UnendedSessionsAmongOthers", kBinkd, unended, {5, 3, 2001}, "AD", {3, 1}, 4 + 9 + 4, 1},
      {"TornLine", kBinkd, torn, {4, 3, 2001}, "D", {2}, 5 + 6, 1},
      // Ten line warnings, one for the rest, one for the layout, one for
      // the last session, which never ends.
      {"WrongLayout", kBinkd, wrongLayout, {4, 3, 2001}, "A", {0}, 0, 13},
  };
}

class FaultyLogs : public ::testing::TestWithParam<Case> {};

TEST_P(FaultyLogs, CountsAsWorkedOut) {
  const Case& c = GetParam();
  MailerFixture f;
  f.setWanted(c.wanted.day, c.wanted.month, c.wanted.year);
  std::vector<Statistic*> stats;
  for (char kind : c.stats) {
    StatTime time = kind == 'D' ? StatTime::Day : kind == 'W' ? StatTime::Week : StatTime::All;
    stats.push_back(&f.addStat(StatModus::Mailer, StatDir::InOut, time));
  }
  std::string msd = c.msd;
  if (msd.find('\n') != std::string::npos) msd = f.dir.write("test.msd", msd);
  f.addLogText("test.log", c.log, msd, 2001);
  f.read();
  for (size_t i = 0; i < stats.size(); ++i) {
    EXPECT_EQ(stats[i]->counters.connects, c.connects[i]) << c.stats[i];
  }
  if (c.secSum >= 0) {
    EXPECT_EQ(stats[0]->counters.secSum, c.secSum);
  }
  EXPECT_EQ(f.warnings().size(), size_t(c.warnings)) << ::testing::PrintToString(f.warnings());
}

INSTANTIATE_TEST_SUITE_P(MailerReader, FaultyLogs, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MailerReader, WrongLayoutNamesLogAndMsd) {
  MailerFixture f;
  f.setWanted(4, 3, 2001);
  f.addStat(StatModus::Mailer, StatDir::InOut, StatTime::All);
  std::string log;
  for (int i = 0; i < 13; ++i) log += "2001-03-04 10:00 nothing\n";
  f.addLogText("wrong.log", log, kBinkd, 2001);
  f.read();
  std::vector<std::string> w = f.warnings();
  ASSERT_EQ(w.size(), 12u);
  std::string name = f.logs[0].logFileName;
  EXPECT_EQ(w[0], "Cannot parse month (" + name + ", 1)");
  EXPECT_EQ(w[10], "3 more warnings about lines of '" + name + "' not shown.");
  EXPECT_EQ(w[11], "No line of '" + name + "' has a date as '" + f.logs[0].msd.fileName +
                       "' describes it; wrong MSD file?");
}

std::string staleIndexWarning(const LogDecl& decl) {
  return "Index file '" + decl.indexFileName + "' does not fit '" + decl.logFileName +
         "' any more; the log is read from its start and the index built again.";
}

// The log of the interleaved fixture, changed in its middle after the index
// was written: the entry for 1 January no longer leads to that day.
TEST(MailerReader, StaleIndexIsRebuilt) {
  MailerFixture first;
  first.indexInterleavedLog();
  std::string log = test::readFile(first.logs[0].logFileName);
  // A line added before 1 January, as long as the line before the day's
  // first: the entry now leads to a line of 31 December. The first 1024
  // bytes, which tie the index to the log, stay as they were.
  size_t at = log.find("+ 31 Dec 23:59:50 [500]");
  size_t length = log.find("+ 01 Jan 00:00:10") - at;
  ASSERT_GT(at, 1024u);
  std::string added = "  31 Dec 23:59:49 [450] a line added later";
  added += std::string(length - added.size() - 1, '.') + "\n";
  test::writeFile(first.logs[0].logFileName, log.substr(0, at) + added + log.substr(at));

  MailerFixture f;
  f.setWanted(1, 1, 2001);
  Statistic& day = f.addStat(StatModus::Mailer, StatDir::InOut, StatTime::Day);
  const LogDecl& decl = f.logs.emplace_back(first.logs[0]);  // the same log and index
  f.read(Date{1, 1, 2001});
  EXPECT_EQ(day.counters.connects, 3);  // 600, 800 and 950
  std::vector<std::string> w = f.warnings();
  ASSERT_FALSE(w.empty());
  EXPECT_EQ(w[0], staleIndexWarning(decl));

  // The rebuilt index leads straight to the day.
  MailerFixture again;
  again.setWanted(1, 1, 2001);
  Statistic& day2 = again.addStat(StatModus::Mailer, StatDir::InOut, StatTime::Day);
  again.logs.emplace_back(decl);
  again.read(Date{1, 1, 2001});
  EXPECT_EQ(day2.counters.connects, 3);
  EXPECT_EQ(again.warnings().size(), 1u);  // 900 has no end
  std::string cutLog = test::readFile(decl.logFileName);
  EXPECT_EQ(again.traced("idx /seek to offset: "),
            std::vector<std::string>{"idx /seek to offset: " +
                                     std::to_string(cutLog.find("+ 01 Jan 00:00:10")) +
                                     " (01.01.2001)"});
}

// The line before the entry for 1 January changed to a line of that day:
// the entry still leads to a line of its date, but no longer to the day's
// first, which a read through it would lose.
TEST(MailerReader, AnEntryPastItsDaysFirstLineIsStale) {
  MailerFixture first;
  first.indexInterleavedLog();
  std::string log = test::readFile(first.logs[0].logFileName);
  const std::string before = "+ 31 Dec 23:59:50 [500]";
  size_t at = log.find(before);
  ASSERT_GT(at, 1024u);
  log.replace(at, before.size(), "+ 01 Jan 00:00:05 [500]");
  test::writeFile(first.logs[0].logFileName, log);

  MailerFixture plain;
  plain.setWanted(1, 1, 2001);
  Statistic& plainDay = plain.addStat(StatModus::Mailer, StatDir::InOut, StatTime::Day);
  plain.addLogText("plain.log", log, "binkd.msd", 2000);
  plain.read(Date{1, 1, 2001});

  MailerFixture f;
  f.setWanted(1, 1, 2001);
  Statistic& day = f.addStat(StatModus::Mailer, StatDir::InOut, StatTime::Day);
  const LogDecl& decl = f.logs.emplace_back(first.logs[0]);
  f.read(Date{1, 1, 2001});
  EXPECT_EQ(day.counters.connects, plainDay.counters.connects);
  EXPECT_EQ(day.counters.secSum, plainDay.counters.secSum);
  std::vector<std::string> w = f.warnings();
  ASSERT_FALSE(w.empty());
  EXPECT_EQ(w[0], staleIndexWarning(decl));
}

// The same log through a FIFO, compressed, compressed and cut, and not
// compressed at all under a compressed name.
TEST(MailerReader, LogsThatCannotSeekOrAreCompressed) {
  std::string log = test::readFile(MailerFixture::fixture("binkd_interleaved.log"));
  struct Way {
    const char* name;
    int connects;
    std::vector<std::string> warnings;  // with "@" for the log's name
  } ways[] = {
      {"fifo", 7, {"MailerLogFile '@': sessions without an end, not counted: 1"}},
      {"whole.gz", 7, {"MailerLogFile '@': sessions without an end, not counted: 1"}},
      {"cut.gz", 0, {"MailerLogFile '@' is cut short or damaged (unexpected end of file); the lines before the fault are read."}},
      {"plain.gz", 0, {"MailerLogFile '@' is not a gzip file; it is not read."}},
  };
  for (const Way& way : ways) {
    MailerFixture f;
    f.setWanted(1, 1, 2001);
    Statistic& all = f.addStat(StatModus::Mailer, StatDir::InOut, StatTime::All);
    std::string name = way.name;
    std::string path = f.dir.file(name);
    std::thread writer = test::placeLog(name, path, log);
    LogDecl& decl = f.addLogText("unused.log", "", "binkd.msd", 2000, 1, true);
    decl.logFileName = path;
    f.read();
    if (writer.joinable()) writer.join();
    std::vector<std::string> expected;
    for (std::string w : way.warnings) expected.push_back(w.replace(w.find('@'), 1, path));
    std::vector<std::string> shown = f.warnings();
    if (name == "cut.gz") {
      // How much comes out before the cut is zlib's affair.
      EXPECT_LT(all.counters.connects, 7);
      shown.resize(1);
    } else {
      EXPECT_EQ(all.counters.connects, way.connects) << name;
    }
    EXPECT_EQ(shown, expected) << name;
    EXPECT_EQ(f.traced("index ignored").size(), 1u) << name;
    EXPECT_EQ(f.rep.exitStatus(), way.connects == 7 ? 0 : 1) << name;
  }
}

}  // namespace
}  // namespace norvek
