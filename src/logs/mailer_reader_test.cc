#include "logs/mailer_reader.h"

#include <gtest/gtest.h>

#include "logs/mailer_test_fixture.h"
#include "support/text.h"

namespace norvek {
namespace {

using test::MailerFixture;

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
  EXPECT_EQ(c.secSum, 150 + 60 + 20 + 50 + 1800 + 30 + 29);
  EXPECT_EQ(c.dayConnects[30], 2);
  EXPECT_EQ(c.dayConnects[31], 2);
  EXPECT_EQ(c.dayConnects[1], 3);
  EXPECT_EQ(c.monthConnects[12], 4);
  EXPECT_EQ(c.monthConnects[1], 3);
  EXPECT_EQ(c.hourConnects[23], 3);
  EXPECT_EQ(c.hourConnects[10], 2);
  EXPECT_EQ(dayCount, 2);
  EXPECT_EQ(f.settings.linesRead, 31);

  EXPECT_EQ(inYear.counters.connects, 2);  // 200 and 400; 300 and 500 are outgoing
  EXPECT_EQ(inYear.counters.yearConnects, 2);

  EXPECT_EQ(systemNames(systems),
            (std::vector<std::string>{"1:100/1=1", "2:240/5=2", "2:241/3=1", "2:241/7=1",
                                      "2:241/8=1", "2:5020/9=1"}));

  EXPECT_EQ(f.traced("[binkd] save offset ").front(), "[binkd] save offset 140, line 2, sessionID 200");
  EXPECT_EQ(f.traced("[binkd] seeked back").front(), "[binkd] seeked back to offset 140, line 2");
  EXPECT_EQ(f.traced("calced duration: ").front(), "calced duration: 150");
  EXPECT_EQ(f.traced("PROGRAM RESTART.").size(), 3u);  // line 1, line 23 ending 600, line 23 again
  EXPECT_TRUE(f.warnings().empty());

  // The index holds where each date was first read.
  std::string idx = f.dir.read("binkd_interleaved.log.idx");
  std::string logName = f.logs[0].logFileName;
  for (char& ch : logName) ch = upperChar(ch);
  ASSERT_EQ(idx.size(), 6 + logName.size() + 3 * 8);
  EXPECT_EQ(idx[0], 3);
  EXPECT_EQ(idx.substr(2, logName.size()), logName);
  std::string log = test::readFile(f.logs[0].logFileName);
  auto entry = [&](int i) { return idx.substr(6 + logName.size() + 8 * i, 8); };
  auto bytes = [](int d, int m, int y, int32_t off) {
    std::string b;
    b += char(d);
    b += char(m);
    b += char(y & 0xFF);
    b += char(y >> 8);
    for (int k = 0; k < 4; ++k) b += char((off >> (8 * k)) & 0xFF);
    return b;
  };
  EXPECT_EQ(entry(0), bytes(30, 12, 2000, 0));
  EXPECT_EQ(entry(1), bytes(31, 12, 2000, int32_t(log.find("+ 31 Dec 00:00:30"))));
  EXPECT_EQ(entry(2), bytes(1, 1, 2001, int32_t(log.find("+ 01 Jan 00:00:10"))));
}

}  // namespace
}  // namespace norvek
