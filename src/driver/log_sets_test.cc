// A rotated log set as logrotate leaves it, read by the real program.
#include "driver/log_sets.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "test_util.h"

namespace norvek {
namespace {

using test::runProgram;
using test::TempDir;

const std::string kSource = NORVEK_SOURCE_DIR;
// "Now" for these runs: 6 March 2025, 12:00 UTC. The files themselves are
// born today, in another year.
const std::string kNow = "1741262400";

// gzip output whose header keeps `mtime`, as gzip does for the file it
// compresses.
std::string gzipped(const std::string& bytes, uint32_t mtime) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
  gz_header head{};
  head.time = mtime;
  head.os = 3;
  EXPECT_EQ(deflateSetHeader(&z, &head), Z_OK);
  std::string out(deflateBound(&z, bytes.size()) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

void setModified(const std::string& name, long seconds) {
  struct timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), times, 0), 0) << name;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at + 1));
    at = end + 1;
  }
  return lines;
}

// Lines [from, to) of a two-week binkd log, which runs from 20 February
// to 5 March (its lines carry no year).
std::string part(const std::vector<std::string>& lines, size_t from, size_t to) {
  std::string text;
  for (size_t i = from; i < to && i < lines.size(); ++i) text += lines[i];
  return text;
}

class LogSetTest : public ::testing::Test {
 protected:
  LogSetTest() {
    dir.write("binkd.msd", test::readFile(kSource + "/msd/binkd.msd"));
    whole = test::readFile(kSource + "/tests/fixtures/rotation/binkd.log");
    lines = linesOf(whole);
    mkdir(dir.file("set").c_str(), 0755);
    mkdir(dir.file("idx").c_str(), 0755);
    dir.write("whole.log", whole);
  }

  // Rotated weekly-ish with delaycompress: 20-23 Feb, 24-27 Feb, 28 Feb -
  // 3 Mar, 4-5 Mar. Each file's time is that of its last line; the
  // compressed ones keep it in their gzip header only.
  void makeSet() {
    dir.write("set/binkd.3.gz", gzipped(part(lines, 0, 895), 1740355199));
    dir.write("set/binkd.2.gz", gzipped(part(lines, 895, 1771), 1740700799));
    dir.write("set/binkd.1", part(lines, 1771, 2678));
    setModified(dir.file("set/binkd.1"), 1741046399);
    dir.write("set/binkd", part(lines, 2678, lines.size()));
    setModified(dir.file("set/binkd"), 1741202376);
  }

  std::string config(const std::string& log, const std::string& create,
                     const std::string& index) const {
    return "MAILERLOG " + log + " MSDFILE=./binkd.msd TASKNR=1 CREATE=" + create + " " + index +
           "\n"
           "USENAMES SYSTEM\n"
           "STATISTIC MAILER INOUT DAY day.txt\n"
           "STATISTIC MAILER INOUT MONTH month.txt\n"
           "STATISTIC MAILER INOUT ALL all.txt\n"
           "STATISTIC SYSTEM INOUT ALL system.txt\n";
  }

  // One day only: the run seeks through the indexes.
  std::string dayConfig(const std::string& log, const std::string& create,
                        const std::string& index) const {
    return "MAILERLOG " + log + " MSDFILE=./binkd.msd TASKNR=1 CREATE=" + create + " " + index +
           "\nSTATISTIC MAILER INOUT DAY day.txt\n";
  }

  test::RunResult run(const std::string& cfg, const std::vector<std::string>& extra) {
    dir.write("x.cfg", cfg);
    std::vector<std::string> args{"-CFG:x.cfg"};
    args.insert(args.end(), extra.begin(), extra.end());
    return runProgram("norvek", args, dir.path(), {{"SOURCE_DATE_EPOCH", kNow}});
  }

  std::string reports() const {
    std::string all;
    for (const char* name : {"day.txt", "month.txt", "all.txt", "system.txt"}) {
      all += std::string("== ") + name + "\n" + dir.read(name);
    }
    return all;
  }

  TempDir dir;
  std::string whole;
  std::vector<std::string> lines;
};

TEST_F(LogSetTest, ARotatedSetCountsAsTheWholeLog) {
  makeSet();
  for (const char* day : {"-DAY:25", "-DAY:4"}) {
    const std::string month = day == std::string("-DAY:25") ? "-MONTH:2" : "-MONTH:3";
    auto r = run(config("./whole.log", "2025", ""), {day, month, "-YEAR:2025"});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::string expected = reports();
    // Twice: the second run goes through the indexes the first one made.
    for (int pass = 0; pass < 2; ++pass) {
      r = run(config("./set/binkd*", "FILE", "INDEXDIR=./idx"),
              {day, month, "-YEAR:2025", "-LOGNEW:dbg.log"});
      EXPECT_EQ(r.exitCode, 0) << r.out;
      EXPECT_EQ(reports(), expected) << day << " pass " << pass;
      // Oldest first, by the time of each file's newest line.
      std::string log = dir.read("dbg.log");
      size_t at = 0;
      for (const char* member : {"binkd.3.gz", "binkd.2.gz", "binkd.1", "binkd"}) {
        at = log.find("Reading MailerLog ./set/" + std::string(member) + "\n", at);
        EXPECT_NE(at, std::string::npos) << member << "\n" << log;
      }
      EXPECT_NE(log.find("CREATE=FILE: 2025 for './set/binkd.3.gz': its last dated line is of "
                         "23.02.2025, by the time in its gzip header (23.02.2025 23:59:59)"),
                std::string::npos)
          << log;
    }
  }
  // A day's run: the compressed files of February are not expanded again,
  // their index tells their dates.
  auto r = run(dayConfig("./set/binkd*", "FILE", "INDEXDIR=./idx"),
               {"-DAY:4", "-MONTH:3", "-YEAR:2025", "-LOGNEW:dbg.log"});
  EXPECT_EQ(r.exitCode, 0) << r.out;
  std::string log = dir.read("dbg.log");
  EXPECT_NE(log.find("not read: './set/binkd.3.gz' ends on 23.02.2025"), std::string::npos) << log;
  EXPECT_EQ(log.find("Reading MailerLog ./set/binkd.3.gz"), std::string::npos) << log;
}

// The lines read, from the run's closing line.
long linesRead(const std::string& out) {
  size_t at = out.find(" lines were read.");
  if (at == std::string::npos) return -1;
  size_t from = out.rfind('\n', at);
  return std::stol(out.substr(from == std::string::npos ? 0 : from + 1, at));
}

// A last-N list reads back from the newest days only until its N sessions
// are certain, and its reports are those of the whole log.
TEST_F(LogSetTest, ALastNListReadsBackOnlyAsFarAsItNeeds) {
  makeSet();
  struct Case {
    const char* statistics;
    std::vector<std::string> reports;
    std::vector<std::string> options;
    bool readsAll;
  };
  const Case cases[] = {
      {"STATISTIC LAST INOUT 2 last.txt\n", {"last.txt"}, {}, false},
      // The quick start of the README.
      {"STATISTIC MAILER INOUT DAY day.txt\nSTATISTIC MAILER INOUT MONTH month.txt\n"
       "STATISTIC SYSTEM INOUT MONTH system.txt\nSTATISTIC TOP INOUT MONTH top.txt\n"
       "STATISTIC LAST INOUT 25 last.txt\n",
       {"day.txt", "month.txt", "system.txt", "top.txt", "last.txt"}, {}, false},
      // Several lists of other lengths and directions, oldest first,
      // beside a week that begins in February.
      {"ASCENDINGLASTCALLSTATS\nSTATISTIC LAST IN 7 last.txt\nSTATISTIC LAST OUT 40 out.txt\n"
       "STATISTIC MAILER INOUT WEEK week.txt\n",
       {"last.txt", "out.txt", "week.txt"}, {}, false},
      // More sessions than the logs hold: everything is read, once.
      {"STATISTIC LAST INOUT 5000 last.txt\n", {"last.txt"}, {}, true},
      // The sessions list takes every session a window takes, old ones
      // too.
      {"STATISTIC LAST INOUT 2 last.txt\n", {"last.txt", "sessions.csv"}, {"-SESSIONS:sessions.csv"},
       true},
  };
  const long whole = static_cast<long>(lines.size());
  for (const Case& c : cases) {
    std::vector<std::string> options{"-DAY:4", "-MONTH:3", "-YEAR:2025"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    auto r = run("MAILERLOG ./whole.log MSDFILE=./binkd.msd TASKNR=1 CREATE=2025\n"
                 "USENAMES SYSTEM\n" + std::string(c.statistics), options);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    ASSERT_EQ(linesRead(r.out), whole) << r.out;
    std::string expected;
    for (const std::string& name : c.reports) expected += "== " + name + "\n" + dir.read(name);
    // The first run makes the indexes, the second reads through them.
    options.push_back("-LOGNEW:dbg.log");
    for (int pass = 0; pass < 2; ++pass) {
      r = run("MAILERLOG ./set/binkd* MSDFILE=./binkd.msd TASKNR=1 CREATE=FILE INDEXDIR=./idx\n"
              "USENAMES SYSTEM\n" + std::string(c.statistics), options);
      ASSERT_EQ(r.exitCode, 0) << r.out;
      std::string got;
      for (const std::string& name : c.reports) got += "== " + name + "\n" + dir.read(name);
      EXPECT_EQ(got, expected) << c.statistics << "pass " << pass;
    }
    const std::string log = dir.read("dbg.log");
    if (c.readsAll) {
      EXPECT_GE(linesRead(r.out), whole) << c.statistics << r.out;
    } else {
      EXPECT_LT(linesRead(r.out), whole) << c.statistics << r.out;
      EXPECT_EQ(log.find("Reading MailerLog ./set/binkd.3.gz"), std::string::npos)
          << c.statistics << log;
    }
  }
}

// Reading back ends where the reading before began: a session that runs
// across that point is counted once, and so is one that begins while it
// runs.
TEST_F(LogSetTest, ASessionAcrossAStepBackIsCountedOnce) {
  auto line = [](const std::string& when, int pid, const std::string& text) {
    return "+ " + when + " [" + std::to_string(pid) + "] " + text + "\n";
  };
  auto begin = [&](const std::string& when, int pid, int node) {
    const std::string n = std::to_string(node);
    return line(when, pid, "incoming session with f" + n + ".n5020.z2.binkp.net [10.0.0.1]") +
           line(when, pid, "SYS Station " + n) + line(when, pid, "addr: 2:5020/" + n + "@fidonet");
  };
  auto end = [&](const std::string& when, int pid, int node) {
    return line(when, pid, "done (from 2:5020/" + std::to_string(node) +
                               "@fidonet, OK, S/R: 0/1 (0/100 bytes))");
  };
  dir.write("b.log", begin("01 Mar 10:00:00", 100, 1) + end("01 Mar 10:00:20", 100, 1) +
                         begin("01 Mar 23:59:50", 101, 2) + begin("02 Mar 00:00:05", 102, 3) +
                         end("02 Mar 00:00:30", 101, 2) + end("02 Mar 00:00:40", 102, 3) +
                         begin("02 Mar 12:00:00", 103, 4) + end("02 Mar 12:00:10", 103, 4) +
                         begin("03 Mar 08:00:00", 104, 5) + end("03 Mar 08:00:10", 104, 5));
  const std::string statistics =
      "USENAMES SYSTEM\nSTATISTIC MAILER INOUT DAY day.txt\nSTATISTIC LAST INOUT 4 last.txt\n";
  const std::vector<std::string> options{"-DAY:3", "-MONTH:3", "-YEAR:2025", "-LOGNEW:dbg.log"};
  auto r = run("MAILERLOG ./b.log MSDFILE=./binkd.msd TASKNR=1 CREATE=2025\n" + statistics, options);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string expected = dir.read("last.txt") + dir.read("day.txt");
  for (const char* station : {"Station 5 ", "Station 4 ", "Station 3 ", "Station 2 "}) {
    EXPECT_NE(expected.find(station), std::string::npos) << station << expected;
  }
  for (int pass = 0; pass < 2; ++pass) {
    r = run("MAILERLOG ./b.log MSDFILE=./binkd.msd TASKNR=1 CREATE=2025 INDEX=./b.idx\n" +
                statistics,
            options);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(dir.read("last.txt") + dir.read("day.txt"), expected) << "pass " << pass;
    EXPECT_EQ(r.out.find("without an end"), std::string::npos) << r.out;
  }
  EXPECT_NE(dir.read("dbg.log").find("last-N: reading back from"), std::string::npos);
}

TEST_F(LogSetTest, ARenamedFileKeepsItsIndexAndNoMatchIsOnlyAWarning) {
  makeSet();
  const std::string cfg = dayConfig("./set/binkd*", "FILE", "INDEXDIR=./idx");
  auto r = run(cfg, {"-DAY:4", "-MONTH:3", "-YEAR:2025"});
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // The next rotation: binkd becomes binkd.1, a new binkd begins.
  ASSERT_EQ(std::rename(dir.file("set/binkd.1").c_str(), dir.file("set/binkd.0").c_str()), 0);
  ASSERT_EQ(std::rename(dir.file("set/binkd").c_str(), dir.file("set/binkd.1").c_str()), 0);
  dir.write("set/binkd", "  06 Mar 00:00:05 [4800] BEGIN, binkd/1.1a-115/Linux -q binkd.cfg\n");
  setModified(dir.file("set/binkd"), 1741219205);
  r = run(cfg, {"-DAY:5", "-MONTH:3", "-YEAR:2025", "-LOGNEW:dbg.log"});
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out.find("Recreating"), std::string::npos) << r.out;
  std::string log = dir.read("dbg.log");
  size_t at = log.find("Reading MailerLog ./set/binkd.1\n");
  ASSERT_NE(at, std::string::npos) << log;
  // The first line of 5 March in the file that was binkd.
  EXPECT_NE(log.find("idx /seek to offset: " + std::to_string(part(lines, 2678, 2894).size()) +
                         " (05.03.2025)",
                     at),
            std::string::npos)
      << log;

  r = run(config("./set/nothing*", "FILE", "INDEXDIR=./idx"), {"-DAY:4", "-MONTH:3", "-YEAR:2025"});
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("No file matches './set/nothing*'."), std::string::npos) << r.out;
}

TEST_F(LogSetTest, NewYearInsideTheSet) {
  const std::string fd = test::readFile(kSource + "/tests/fixtures/logs/frontdoor_newyear.log");
  dir.write("frontdoor.msd", test::readFile(kSource + "/tests/fixtures/logs/frontdoor.msd"));
  size_t jan = fd.find("----- 01 Jan");
  ASSERT_NE(jan, std::string::npos);
  dir.write("set/fd.log.1", fd.substr(0, jan));
  setModified(dir.file("set/fd.log.1"), 1767225540);  // 31.12.2025 23:59
  dir.write("set/fd.log", fd.substr(jan));
  setModified(dir.file("set/fd.log"), 1767520800);  // 04.01.2026 10:00
  dir.write("x.cfg",
            "MAILERLOG ./set/fd.log* MSDFILE=./frontdoor.msd TASKNR=1 CREATE=FILE\n"
            "STATISTIC MAILER INOUT ALL all.txt\n");
  auto r = runProgram("norvek", {"-CFG:x.cfg"}, dir.path(), {{"SOURCE_DATE_EPOCH", "1767614400"}});
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(dir.read("all.txt").find("from 30.12.2025 to 01.01.2026 (3 days)"), std::string::npos)
      << dir.read("all.txt");
}

TEST_F(LogSetTest, ASessionRunningAtTheEndOfTheNewestLogIsNoFault) {
  // The newest log ends a few minutes into a session.
  std::string running = part(lines, 2678, lines.size()) +
                        "+ 05 Mar 19:25:00 [4797] incoming session with 198.51.100.7\n"
                        "- 05 Mar 19:25:01 [4797] OPT CRAM-MD5-bd47f3c3\n";
  dir.write("set/binkd.1",
            part(lines, 1771, 2678) + "+ 03 Mar 23:10:00 [4711] incoming session with 198.51.100.7\n");
  setModified(dir.file("set/binkd.1"), 1741046399);
  dir.write("set/binkd", running);
  setModified(dir.file("set/binkd"), 1741202700);
  auto r = run(config("./set/binkd*", "FILE", ""), {"-YESTERDAY", "-LOGNEW:dbg.log"});
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // The older file's unended session is a fault of that file; the running
  // one is named in the debug log only.
  EXPECT_NE(r.out.find("MailerLogFile './set/binkd.1': sessions without an end, not counted: 1"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("MailerLogFile './set/binkd': sessions"), std::string::npos) << r.out;
  EXPECT_NE(dir.read("dbg.log").find("still in progress at the log's end, not counted"),
            std::string::npos);

  // Two hours later in the log's own time, it is a session that lost its end.
  dir.write("set/binkd", running + "  05 Mar 21:30:00 [4800] servmgr still here\n");
  r = run(config("./set/binkd*", "FILE", ""), {"-YESTERDAY"});
  EXPECT_NE(r.out.find("MailerLogFile './set/binkd': sessions without an end, not counted: 1"),
            std::string::npos)
      << r.out;
}

// Right after a rotation the log is short; the index made then must still
// serve it the next day.
TEST_F(LogSetTest, AShortLogKeepsItsIndexAsItGrows) {
  std::string start = part(lines, 0, 6);
  ASSERT_LT(start.size(), 1024u);
  dir.write("binkd", start);
  const std::string cfg = dayConfig("./binkd", "2025", "INDEX=./binkd.idx");
  auto r = run(cfg, {"-DAY:20", "-MONTH:2", "-YEAR:2025"});
  ASSERT_EQ(r.exitCode, 0) << r.out;
  dir.write("binkd", part(lines, 0, 895));
  r = run(cfg, {"-DAY:23", "-MONTH:2", "-YEAR:2025"});
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out.find("checksum"), std::string::npos) << r.out;
  r = run(cfg, {"-DAY:22", "-MONTH:2", "-YEAR:2025", "-LOGNEW:dbg.log"});
  EXPECT_NE(dir.read("dbg.log").find("idx /seek to offset: " + std::to_string(part(lines, 0, 468).size())),
            std::string::npos)
      << dir.read("dbg.log");
}

}  // namespace
}  // namespace norvek
