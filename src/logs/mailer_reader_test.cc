#include "logs/mailer_reader.h"

#include <gtest/gtest.h>

#include "logs/mailer_test_fixture.h"
#include "support/text.h"

namespace norvek {
namespace {

using test::MailerFixture;

class NoMessages : public CfgMessages {
 public:
  void cfgError(std::string_view text) override { ADD_FAILURE() << text; }
  void cfgWarning(std::string_view text) override { ADD_FAILURE() << text; }
};

std::vector<std::string> systemNames(const Statistic& st) {
  std::vector<std::string> names;
  for (const auto& e : st.systems) names.push_back(e.name + "=" + std::to_string(e.connects));
  return names;
}

// Sessions of several processes interleaved, each line marked with its
// process number; the year comes from the declaration and turns over.
TEST(MailerReader, InterleavedSessionsAreEachCreditedOnce) {
  MailerFixture f;
  f.setWanted(31, 12, 2000);
  Statistic& all = f.addStat(StatModus::Mailer, StatDir::InOut, StatTime::All);
  Statistic& inYear = f.addStat(StatModus::Mailer, StatDir::In, StatTime::Year);
  Statistic& systems = f.addStat(StatModus::System, StatDir::InOut, StatTime::All);
  f.addLog("binkd_interleaved.log", "binkd.msd", 2000, 1, true);
  int dayCount = f.read();

  const StatCounters& c = all.counters;
  EXPECT_EQ(c.connects, 7);  // 900 never ends and is dropped; 950 after it still counts
  EXPECT_EQ(c.rcvdSum, 3000);
  EXPECT_EQ(c.sntSum, 2500);
  // 600 has no end line; the restart that ends it is half an hour later,
  // but its duration runs to its own last line.
  EXPECT_EQ(c.secSum, 150 + 60 + 20 + 50 + 1 + 30 + 30);
  EXPECT_EQ(c.dayConnects[30], 2);
  EXPECT_EQ(c.dayConnects[31], 2);
  EXPECT_EQ(c.dayConnects[1], 3);
  EXPECT_EQ(c.monthConnects[12], 4);
  EXPECT_EQ(c.monthConnects[1], 3);
  EXPECT_EQ(c.hourConnects[23], 3);
  EXPECT_EQ(c.hourConnects[10], 2);
  EXPECT_EQ(dayCount, 3);  // 30.12. to 01.01., both included
  EXPECT_EQ(f.settings.linesRead, 31);

  EXPECT_EQ(inYear.counters.connects, 2);  // 200 and 400; 300 and 500 are outgoing
  EXPECT_EQ(inYear.counters.yearConnects, 2);

  EXPECT_EQ(systemNames(systems),
            (std::vector<std::string>{"1:100/1=1", "2:240/5=2", "2:241/3=1", "2:241/7=1",
                                      "2:241/8=1", "2:5020/9=1"}));

  auto first = [&](const std::string& part) {
    auto lines = f.traced(part);
    return lines.empty() ? std::string("(none)") : lines.front();
  };
  EXPECT_EQ(first("[binkd] session "), "[binkd] session 200 opened, line 2");
  EXPECT_EQ(first("calced duration: "), "calced duration: 150");
  EXPECT_EQ(f.traced("PROGRAM RESTART.").size(), 2u);  // lines 1 and 23, each read once
  EXPECT_EQ(f.warnings(), std::vector<std::string>{"MailerLogFile '" + f.logs[0].logFileName +
                                                   "': sessions without an end, not counted: 1"});

  // The index holds where each date was first read.
  std::string idx = f.dir.read("binkd_interleaved.log.idx");
  std::string logName = f.logs[0].logFileName;
  for (char& ch : logName) ch = upperChar(ch);
  ASSERT_EQ(idx.size(), 16 + logName.size() + 3 * 12);
  EXPECT_EQ(idx[0], 4);
  EXPECT_EQ(idx.substr(2, logName.size()), logName);
  std::string log = test::readFile(f.logs[0].logFileName);
  // The whole log was read: the header says so.
  std::string readThrough = idx.substr(8 + logName.size(), 8);
  EXPECT_EQ(readThrough, std::string({char(log.size() & 0xFF), char(log.size() >> 8), 0, 0, 0, 0, 0, 0}));
  auto entry = [&](int i) { return idx.substr(16 + logName.size() + 12 * i, 12); };
  auto bytes = [](int d, int m, int y, int64_t off) {
    std::string b;
    b += char(d);
    b += char(m);
    b += char(y & 0xFF);
    b += char(y >> 8);
    for (int k = 0; k < 8; ++k) b += char((off >> (8 * k)) & 0xFF);
    return b;
  };
  EXPECT_EQ(entry(0), bytes(30, 12, 2000, 0));
  EXPECT_EQ(entry(1), bytes(31, 12, 2000, int32_t(log.find("+ 31 Dec 00:00:30"))));
  EXPECT_EQ(entry(2), bytes(1, 1, 2001, int32_t(log.find("+ 01 Jan 00:00:10"))));
}

TEST(MailerReader, IndexSeeksToTheWantedDay) {
  MailerFixture first;
  first.indexInterleavedLog();

  // A second run over the same log and index, for one day only.
  MailerFixture f;
  f.setWanted(1, 1, 2001);
  Statistic& day = f.addStat(StatModus::Mailer, StatDir::InOut, StatTime::Day);
  const LogDecl& decl = f.logs.emplace_back(first.logs[0]);  // the same log and index
  f.read(Date{1, 1, 2001});
  std::string log = test::readFile(decl.logFileName);
  EXPECT_EQ(f.traced("idx /seek to offset: "),
            std::vector<std::string>{"idx /seek to offset: " +
                                     std::to_string(log.find("+ 01 Jan 00:00:10")) +
                                     " (01.01.2001)"});
  EXPECT_EQ(day.counters.connects, 3);  // 600, 800 and 950
  EXPECT_EQ(f.settings.linesRead, 13);
}

TEST(MailerReader, SkipEndStopsAfterTheLastWantedDate) {
  MailerFixture f;
  f.setWanted(31, 12, 2000);
  f.cfg.skipEnd = true;
  Statistic& all = f.addStat(StatModus::Mailer, StatDir::InOut, StatTime::All);
  f.addLog("binkd_interleaved.log", "binkd.msd", 2000);
  f.read(Date{1, 1, 0}, Date{31, 12, 2000});
  EXPECT_EQ(all.counters.connects, 4);  // 500 began on 31 December
  EXPECT_EQ(f.traced("SkipEnd").size(), 1u);
}

// Date lines at start-up and at each new day, times only in the event
// lines, no year: midnight with and without a date line, New Year, and
// every kind of connect.
TEST(MailerReader, MultiLineLogOverMidnightAndNewYear) {
  MailerFixture f;
  f.setWanted(1, 1, 2003);
  Statistic& all = f.addStat(StatModus::Mailer, StatDir::InOut, StatTime::All);
  Statistic& year = f.addStat(StatModus::Mailer, StatDir::InOut, StatTime::Year);
  Statistic& outDay = f.addStat(StatModus::Cost, StatDir::Out, StatTime::Day);
  Statistic& systems = f.addStat(StatModus::System, StatDir::InOut, StatTime::All);
  Statistic& last = f.addStat(StatModus::Last, StatDir::InOut, StatTime::LastN, 20);
  f.addLog("frontdoor_newyear.log", "frontdoor.msd", 2002);
  int dayCount = f.read();

  const StatCounters& c = all.counters;
  EXPECT_EQ(c.connects, 10);
  EXPECT_EQ(c.dayConnects[30], 2);
  EXPECT_EQ(c.dayConnects[31], 3);  // 00:30 after the date line, 23:50, and 00:10 after it
  EXPECT_EQ(c.dayConnects[1], 5);
  EXPECT_EQ(c.hourConnects[0], 2);
  EXPECT_EQ(c.hourConnects[23], 2);
  EXPECT_EQ(c.hourConnects[11], 2);
  EXPECT_EQ(c.rcvdSum, 3000);
  EXPECT_EQ(c.sntSum, 4000);
  EXPECT_EQ(c.costOwnSum, 150 + 205);
  EXPECT_EQ(c.costOSum, 999);  // the cost line of the outgoing 11:00 call is not the other's
  EXPECT_EQ(c.secSum, 300 + 300 + 60);
  EXPECT_NEAR(c.spdSum, 33.6 + 28.8 + 33.6 + 14.4 + 14.4 + 33.6 + 2.4 + 33.6 + 9.6, 1e-9);
  EXPECT_EQ(dayCount, 3);  // 30.12. to 01.01., both included
  EXPECT_EQ(year.counters.connects, 5);  // 1 January 2003, not 2004
  EXPECT_EQ(year.counters.monthConnects[1], 5);
  EXPECT_EQ(outDay.counters.connects, 1);
  EXPECT_EQ(outDay.systems.front().cost, 205);

  EXPECT_EQ(systemNames(systems),
            (std::vector<std::string>{"1:100/1=1", "2:240/5=3", "2:241/7=2", "2:241/8=1",
                                      "2:5020/9=1", "BBS-User=1", "FAX=1"}));
  ASSERT_EQ(last.lastCalls.count(), 10);
  const LastCallEntry& newest = *last.lastCalls.begin();
  EXPECT_EQ(newest.name, "2:241/7");
  EXPECT_EQ(newest.cost, 999);
  EXPECT_EQ(newest.hour, 11);
  EXPECT_EQ(newest.minute, 6);
  EXPECT_EQ(newest.year, 2003);

  EXPECT_EQ(f.traced("x!ende2"), std::vector<std::string>{"x!ende2: (curaka:2:240/5)"});
  EXPECT_EQ(f.traced("lastHour("),
            std::vector<std::string>{"lastHour(23)>curtime.hour(0), nextDay: 31.12.2002"});
  EXPECT_EQ(f.traced("rDate.month"),
            std::vector<std::string>{});  // the roll-over already reached 2003
  EXPECT_TRUE(f.warnings().empty());
}

TEST(MailerReader, ExclusionAliasesAndNames) {
  MailerFixture f;
  f.setWanted(1, 1, 2003);
  f.cfg.useNames = UseNames::User;
  f.cfg.aliasesDefined = true;
  f.patterns.excludeAkas.addPattern("2:240/*");
  f.patterns.excludeAkas.addPattern("2:241/8");
  f.patterns.includeAkas.addPattern("2:240/5");
  f.aliases.addAlias("Friends", "2:241/*", f.rep.log());
  Statistic& all = f.addStat(StatModus::Mailer, StatDir::InOut, StatTime::All);
  Statistic& systems = f.addStat(StatModus::System, StatDir::InOut, StatTime::All);
  Statistic& lines = f.addStat(StatModus::Line, StatDir::InOut, StatTime::All);
  f.addLog("frontdoor_newyear.log", "frontdoor.msd", 2002);
  f.read();

  EXPECT_EQ(all.counters.connects, 9);  // 2:241/8 is excluded
  EXPECT_EQ(f.traced("excluded!!").size(), 1u);
  // The sysop name "J" is too short to stand for its system.
  EXPECT_EQ(systemNames(systems),
            (std::vector<std::string>{"1:100/1=1", "2:240/5=2", "2:5020/9=1", "BBS-User=1",
                                      "FAX=1", "Friends=2", "Joe Doe=1"}));
  // The first session's task line makes every session one of line 2.
  EXPECT_EQ(systemNames(lines), std::vector<std::string>{"2=9"});
}

// Every field a session line may give, with and without its second
// field, traced in the order the fields are taken from a line.
TEST(MailerReader, SessionFieldsAreTracedInOrder) {
  MailerFixture f;
  f.setWanted(30, 12, 2002);
  f.cfg.useNames = UseNames::User;
  Statistic& all = f.addStat(StatModus::Mailer, StatDir::InOut, StatTime::All);
  std::string msd = f.dir.write("fields.msd",
                                "IDENT_DATE_LINE 1,\"-----\"\n"
                                "DATE_DAY 7\n"
                                "DATE_MONTH 10,3\n"
                                "TIME 3,5\n"
                                "CONNECT_IN_CALL 9,\"CONNECT\"\n"
                                "CONNECT_FAX_CALL 9,\"FAX connect\"\n"
                                "INDICATE_IN_CALL 9,\"Answered\"\n"
                                "INDICATE_OUT_CALL 9,\"Dialled\"\n"
                                "ONLINE_USER 9,\"Online user\"\n"
                                "MAILER_TASK_SIGN 9,\"Task\"\n"
                                "MAILER_TASK WORDNR=4,EOL\n"
                                "SPEED_SIGN 9,\"Speed\"\n"
                                "SPEED WORDNR=5,EOL\n"
                                "SPEED_2 WORDNR=4,EOL\n"
                                "DURATION_SIGN 9,\"Time\"\n"
                                "DURATION WORDNR=5,EOL\n"
                                "DURATION_2 WORDNR=4,EOL\n"
                                "COST_OWN_SIGN 9,\"Cost\"\n"
                                "COST_OWN WORDNR=4,EOL\n"
                                "COST_OTHER_SIGN 9,\"Cost\"\n"
                                "COST_OTHER WORDNR=4,EOL\n"
                                "FILE_IN_SIZE_SIGN 9,\"Got\"\n"
                                "FILE_IN_SIZE WORDNR=5,EOL\n"
                                "FILE_IN_SIZE_2 WORDNR=4,EOL\n"
                                "FILE_IN_SIZE_MULT 2\n"
                                "FILE_OUT_SIZE_SIGN 9,\"Put\"\n"
                                "FILE_OUT_SIZE WORDNR=5,EOL\n"
                                "FILE_OUT_SIZE_2 WORDNR=4,EOL\n"
                                "AKA_SIGN 9,\"AKA \"\n"
                                "AKA WORDNR=5,EOL\n"
                                "AKA_2 WORDNR=4,EOL\n"
                                "SYSTEM_NAME_SIGN 9,\"System\"\n"
                                "SYSTEM_NAME STRING=\"System \"+7,EOL\n"
                                "SYSOP_NAME_SIGN 9,\"Sysop\"\n"
                                "SYSOP_NAME WORDNR=5,EOL\n"
                                "SYSOP_NAME_2 WORDNR=4,EOL\n"
                                "END_OF_SESSION 9,\"End\"\n"
                                // A line that gives every field at once.
                                "INDICATE_IN_CALL 0,\"[all]\"\n"
                                "MAILER_TASK_SIGN 0,\"[all]\"\n"
                                "SPEED_SIGN 0,\"[all]\"\n"
                                "DURATION_SIGN 0,\"[all]\"\n"
                                "COST_OWN_SIGN 0,\"[all]\"\n"
                                "COST_OTHER_SIGN 0,\"[all]\"\n"
                                "FILE_IN_SIZE_SIGN 0,\"[all]\"\n"
                                "FILE_OUT_SIZE_SIGN 0,\"[all]\"\n"
                                "AKA_SIGN 0,\"[all]\"\n"
                                "SYSTEM_NAME_SIGN 0,\"[all]\"\n"
                                "SYSOP_NAME_SIGN 0,\"[all]\"\n");
  f.addLogText("fields.log",
               "----- 30 Dec -----\n"
               "+ 10:00 CONNECT\n"
               "+ 10:00 Task 3\n"
               "+ 10:00 Task 0\n"
               "+ 10:00 Speed 28800\n"
               "+ 10:00 Speed 0 9600\n"
               "+ 10:00 Dialled\n"
               "+ 10:01 Cost 1.50\n"
               "+ 10:01 Answered\n"
               "+ 10:01 Cost 0.25\n"
               "+ 10:01 Got 1000\n"
               "+ 10:01 Got 0 300\n"
               "+ 10:01 Put 0 0\n"
               "+ 10:01 Put 70\n"
               "+ 10:01 AKA 2:240/5@fidonet\n"
               "+ 10:01 AKA 2:240/6 2:240/7\n"
               "+ 10:01 System \n"
               "+ 10:01 System The Box\n"
               "+ 10:01 Sysop Joe\n"
               "+ 10:01 Sysop Joe Doe\n"
               "+ 10:02 Time 90\n"
               "+ 10:02 Time 1:00 2:00\n"
               "+ 10:02 End\n"
               "+ 11:00 CONNECT\n"
               "+ 11:00 Online user\n"
               "+ 11:00 AKA 2:240/5\n"
               "+ 11:00 Sysop Ann\n"
               "+ 11:01 End\n"
               "+ 12:00 FAX connect\n"
               "+ 12:01 End\n"
               "+ 13:00 CONNECT\n"
               "+ 13:00 [all] 9000\n"
               "+ 13:01 End\n",
               msd, 2002);
  f.read();

  EXPECT_EQ(all.counters.connects, 4);
  std::vector<std::string> told;
  for (const std::string& line : f.traced("")) {
    if (line.find("got (") != std::string::npos) continue;  // the lines read
    for (std::string_view part : {"got ", "incoming call!", "outgoing call!"}) {
      if (size_t at = line.find(part); at != std::string::npos) {
        told.push_back(line.substr(at));
        break;
      }
    }
  }
  EXPECT_EQ(told, (std::vector<std::string>{
                      "got tasknr: 3",
                      "got tasknr: 0",
                      "got Speed/1000: 28.80",
                      "got Speed/1000: 9.60",
                      "outgoing call!",
                      "got own Costs: 150",
                      "incoming call!",
                      "got others Costs: 25",
                      "got filesize (in)+: 2000",
                      "got filesize (in)+: 2600",
                      "got filesize (out)+: 0",
                      "got filesize (out)+: 70",
                      "got aka: 2:240/5",
                      "got system name: The Box",
                      "got user name: Joe",
                      "got user name: Doe",
                      "got Duration: 90",
                      "got Duration: 120",
                      "got BBS-User.",
                      "got FAX.",
                      "incoming call!",
                      "got tasknr: 9000",
                      "got Speed/1000: 9.00",
                      "got Duration: 9000",
                      "got others Costs: 9000",
                      "got filesize (in)+: 18000",
                      "got filesize (out)+: 9000",
                      "got aka: 9000",
                      "got user name: 9000",
                  }));
}

TEST(MailerReader, LinkGroups) {
  MailerFixture f;
  f.setWanted(1, 1, 2001);
  NoMessages messages;
  f.linkGroups.AddLinkGroup("LINKGROUP \"Friends\" FRI", messages, f.rep.log());
  f.linkGroups.addMember("MEMBER 2:240/5| AKA", messages);
  f.linkGroups.addMember("MEMBER 2:241", messages);
  f.linkGroups.addMember("MEMBER 2 LINE", messages);
  Statistic& link = f.addStat(StatModus::Link, StatDir::InOut, StatTime::All);
  link.linkGroup = 1;
  Statistic& mailer = f.addStat(StatModus::Mailer, StatDir::InOut, StatTime::All);
  Statistic& noGroups = f.addStat(StatModus::Mailer, StatDir::InOut, StatTime::All);
  noGroups.switches[swLinkGroups] = SwitchState::Off;
  f.addLog("binkd_interleaved.log", "binkd.msd", 2000);
  f.read();

  EXPECT_EQ(link.linkConnects[1], 5);
  EXPECT_EQ(link.counters.connects, 5);
  // In a link statistic every session is an entry of its own.
  EXPECT_EQ(systemNames(link),
            (std::vector<std::string>{"2:240/5=1", "2:240/5=1", "2:241/3=1", "2:241/7=1",
                                      "2:241/8=1"}));
  EXPECT_EQ(mailer.linkConnects[1], 5);
  EXPECT_EQ(mailer.counters.connects, 7);
  EXPECT_EQ(noGroups.linkConnects[1], 0);
}

TEST(MailerReader, OneLineFormat) {
  MailerFixture f;
  f.setWanted(5, 3, 2001);
  Statistic& all = f.addStat(StatModus::Mailer, StatDir::InOut, StatTime::All);
  Statistic& lines = f.addStat(StatModus::Line, StatDir::InOut, StatTime::All);
  Statistic& last = f.addStat(StatModus::Last, StatDir::InOut, StatTime::LastN, 10);
  f.addLog("oneline.log", "oneline.msd", 0, 7);
  f.read();

  const StatCounters& c = all.counters;
  // The INFO lines lack the connect sign; the call at 25:10 is at no time
  // of the day and counts nowhere.
  EXPECT_EQ(c.connects, 3);
  EXPECT_EQ(c.rcvdSum, 3 * 1024 + 2 * 1024);
  EXPECT_EQ(c.sntSum, 5000 + 100 + 2);
  EXPECT_EQ(c.costOwnSum, 250);
  EXPECT_EQ(c.costOSum, 150);
  EXPECT_EQ(c.secSum, 600 + 600 + 3600);
  // Times are the logged ends minus the durations; 00:05 minus ten minutes
  // stays on its day at 00:00.
  EXPECT_EQ(c.hourConnects[0], 1);
  EXPECT_EQ(c.hourConnects[10], 1);
  EXPECT_EQ(c.hourConnects[1], 0);
  EXPECT_EQ(c.hourConnects[11], 1);
  EXPECT_EQ(c.dayConnects[5], 2);
  EXPECT_EQ(c.dayConnects[6], 1);
  // A line word of 0 keeps the line of the session before.
  EXPECT_EQ(systemNames(lines), (std::vector<std::string>{"1=2", "2=1"}));
  const LastCallEntry& newest = *last.lastCalls.begin();
  EXPECT_EQ(newest.hour, 11);
  EXPECT_EQ(newest.direction, 0);

  EXPECT_EQ(f.warnings(), std::vector<std::string>{"Time does not exist: 25:10 (" +
                                                   f.logs[0].logFileName + ", 5)"});
  EXPECT_EQ(f.traced("aka:").front(),
            "aka:2:240/5,I/O:0,costO:150,costOwn:0,rcvd:3072,snt:5000sec:600,spd:33.60,line:2");
  EXPECT_EQ(f.traced("CorrectTimeBackwards").size(), 1u);
}

// A session on a day the calendar does not have is not followed at all;
// one that connects at a time the day does not have is followed to its end
// and counted nowhere.
TEST(MailerReader, DaysAndTimesThatDoNotExistAreNeverCredited) {
  MailerFixture f;
  f.setWanted(1, 5, 2001);
  Statistic& all = f.addStat(StatModus::Mailer, StatDir::InOut, StatTime::All);
  f.addLogText("april.log",
               "+ 30 Apr 10:00:00 [200] incoming session with f5.n240.z2.binkp.net [10.0.0.1]\n"
               "+ 30 Apr 10:00:02 [200] addr: 2:240/5@fidonet\n"
               "+ 30 Apr 10:00:30 [200] done (from 2:240/5@fidonet, OK, S/R: 0/0 (0/0 bytes))\n"
               "+ 31 Apr 11:00:00 [300] incoming session with f6.n240.z2.binkp.net [10.0.0.2]\n"
               "+ 31 Apr 11:00:02 [300] addr: 2:240/6@fidonet\n"
               "+ 31 Apr 11:00:30 [300] done (from 2:240/6@fidonet, OK, S/R: 0/0 (0/0 bytes))\n"
               "+ 01 May 24:00:00 [400] incoming session with f7.n240.z2.binkp.net [10.0.0.3]\n"
               "+ 01 May 12:00:02 [400] addr: 2:240/7@fidonet\n"
               "+ 01 May 12:00:30 [400] done (from 2:240/7@fidonet, OK, S/R: 0/0 (0/0 bytes))\n"
               "+ 01 May 13:00:00 [500] incoming session with f8.n240.z2.binkp.net [10.0.0.4]\n"
               "+ 01 May 13:00:02 [500] addr: 2:240/8@fidonet\n"
               "+ 01 May 13:00:30 [500] done (from 2:240/8@fidonet, OK, S/R: 0/0 (0/0 bytes))\n",
               "binkd.msd", 2001);
  int dayCount = f.read();
  EXPECT_EQ(all.counters.connects, 2);
  EXPECT_EQ(all.counters.dayConnects[30], 1);
  EXPECT_EQ(all.counters.dayConnects[31], 0);
  EXPECT_EQ(all.counters.dayConnects[1], 1);
  EXPECT_EQ(all.counters.hourConnects[10], 1);
  EXPECT_EQ(all.counters.hourConnects[13], 1);
  EXPECT_EQ(f.settings.mailerFirstDate, (Date{30, 4, 2001}));
  EXPECT_EQ(f.settings.mailerLastDate, (Date{1, 5, 2001}));
  EXPECT_EQ(dayCount, 2);  // 30.04. and 01.05.
  const std::string at = " (" + f.logs[0].logFileName + ", ";
  EXPECT_EQ(f.warnings(), (std::vector<std::string>{"Date does not exist: 31.04.2001" + at + "4)",
                                                    "Date does not exist: 31.04.2001" + at + "5)",
                                                    "Date does not exist: 31.04.2001" + at + "6)",
                                                    "Time does not exist: 24:00:00" + at + "7)"}));
}

TEST(MailerReader, BadInput) {
  MailerFixture f;
  f.setWanted(31, 12, 2002);
  Statistic& all = f.addStat(StatModus::Mailer, StatDir::InOut, StatTime::All);
  std::string log =
      "+ 09:00 Incoming call\n"  // before any date line
      "+ 09:00 CONNECT 33600\n"
      "+ 09:01 End of session\n"
      "+ 09:02 End of session\n"  // an end without a connect
      "----- 45 Dec -----\n"
      "----- 31 Dec -----\n" +
      std::string(10000, 'x') + "\n" + std::string("\0\xFF\x01 CONNECT \0", 13) + "\n" +
      "+ 10:00 Incoming call\n"
      "+ 10:00 CONNECT 33600\n"
      "+ 25:00 Task 4\n"
      "----- 30 Dec -----\n"  // read inside the session: the session keeps its date
      "+ 10:05 End of session\n"
      "----- 30 Dec -----\n"  // a date going back
      "+ 11:00 Incoming call\n"
      "+ 11:xx CONNECT 33600\n";  // still running at the log's end: no fault
  f.addLogText("bad.log", log, "frontdoor.msd", 2002);
  f.read();
  // The session before any date line has no day or month: it is counted in
  // no figure rather than in some.
  EXPECT_EQ(all.counters.connects, 1);
  EXPECT_EQ(all.counters.hourConnects[9], 0);
  EXPECT_EQ(all.counters.dayConnects[31], 1);
  EXPECT_EQ(all.counters.monthConnects[12], 1);
  EXPECT_EQ(f.traced("before its first date"),
            std::vector<std::string>{"before its first date were not counted"});
  std::string at = " (" + f.logs[0].logFileName + ", ";
  EXPECT_EQ(f.warnings(),
            (std::vector<std::string>{"Cannot parse day" + at + "5)",
                                      "Cannot parse minutes, will use 1 instead" + at + "25)"}));
  EXPECT_EQ(f.traced("still in progress").size(), 1u);
  // The long line comes in ten pieces of one 1024-byte window each.
  EXPECT_EQ(f.settings.linesRead, 25);
}

// A rotation while the run goes on takes a file away between the listing
// and its reading: that is no fault, while a declared log that is missing
// is one.
TEST(MailerReader, AFileOfAPatternThatIsGoneIsSkipped) {
  MailerFixture f;
  f.setWanted(1, 1, 2001);
  Statistic& all = f.addStat(StatModus::Mailer, StatDir::InOut, StatTime::All);
  LogDecl& decl = f.addLog("binkd_interleaved.log", "binkd.msd", 2000);
  const std::string gone = f.dir.file("binkd_interleaved.log.1");
  decl.members = {LogMember{gone, true, false}, LogMember{decl.logFileName, true, true}};
  f.read();
  EXPECT_GT(all.counters.connects, 0);
  ASSERT_FALSE(f.warnings().empty());
  EXPECT_EQ(f.warnings().front(),
            "MailerLogFile '" + gone + "' is gone since the folder was listed; skipped.");
  EXPECT_EQ(f.rep.exitStatus(), 0);

  decl.members[0].fromPattern = false;
  f.read();
  EXPECT_EQ(f.rep.exitStatus(), 1);
}

}  // namespace
}  // namespace norvek
