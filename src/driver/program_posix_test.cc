// The executables as Linux runs them: from cron, killed by signals, as
// background jobs of a terminal.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "test_util.h"

namespace norvek {
namespace {

using test::runProgram;
using test::TempDir;

const std::string kLogs = std::string(NORVEK_SOURCE_DIR) + "/tests/fixtures/logs/";

std::string lastLine(const std::string& text) {
  size_t end = text.size() - (text.ends_with('\n') ? 1 : 0);
  size_t start = text.rfind('\n', end - 1);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

TEST(ProgramPosixTest, VersionAndLongHelp) {
  TempDir dir;
  struct Case {
    const char* exe;
    const char* line;
  } cases[] = {{"norvek", "Norvek v1.53\n"},
               {"norvek-win", "Norvek/win v1.53\n"},
               {"norvek-2", "Norvek/2 v1.53\n"}};
  for (const Case& c : cases) {
    auto r = runProgram(c.exe, {"-LOGNEW:dbg.log", "--version"}, dir.path());
    EXPECT_EQ(r.exitCode, 0) << c.exe;
    EXPECT_EQ(r.out, c.line) << c.exe;
  }
  // Nothing else happened: no debug log was opened.
  EXPECT_FALSE(std::filesystem::exists(dir.file("dbg.log")));
  auto help = runProgram("norvek", {"--help"}, dir.path());
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.starts_with("Syntax: norvek [options]\n")) << help.out;
}

// -DONTSTOP lets the run go on past its errors, but never makes them a
// success.
TEST(ProgramPosixTest, ProblemsGoToStandardError) {
  TempDir dir;
  dir.write("x.cfg", "BOGUS 1\nSTATISTIC MAILER IN DAY day.txt\n");
  auto r = test::finishProgram(
      test::startProgram("norvek", {"-CFG:x.cfg", "-DONTSTOP", "-YEAR:x"}, dir.path(), {}, true));
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(r.err,
            "Unknown keyword 'BOGUS' (x.cfg,1).\n"
            "Invalid year (x).\n"
            "No (needed) mailer-logfile given..\n");
  EXPECT_TRUE(r.out.starts_with("Reading mailer logfiles:\nBuilding statistics:\n")) << r.out;
}

const std::string kReports = std::string(NORVEK_SOURCE_DIR) + "/tests/fixtures/reports/";

void copyCalls(const TempDir& dir) {
  for (const char* name : {"calls.log", "calls.msd"}) {
    dir.write(name, test::readFile(kReports + name));
  }
}

// A report on standard output is all that standard output carries, so
// that it can be piped on; the messages go to standard error.
TEST(ProgramPosixTest, ReportOnStandardOutputIsPipeable) {
  TempDir dir;
  copyCalls(dir);
  // The settings of the hand-checked day report; -STAT= replaces its
  // statistics.
  dir.write("run.cfg", test::readFile(kReports + "main.cfg"));
  const std::string report = test::readFile(kReports + "day.txt.expected");
  auto r = test::finishProgram(test::startProgram(
      "norvek", {"-CFG:run.cfg", "-STAT=mailer,inout,day,", "-DAY:6", "-MONTH:3", "-YEAR:2000"},
      dir.path(), {}, true));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, report);
  EXPECT_NE(r.err.find("Empty filename. Will be probably written to stdout."), std::string::npos);
  EXPECT_NE(r.err.find("Building statistics:\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(" lines were read.\n"), std::string::npos) << r.err;
  // Through a real pipe to head, as a shell runs it.
  const std::string command = "'" + test::binary("norvek") +
                              "' -CFG:run.cfg -STAT=mailer,inout,day, -DAY:6 -MONTH:3 "
                              "-YEAR:2000 2>err.txt | head -n 3 >head.txt";
  auto shell = test::runProgram("/bin/sh", {"-c", command}, dir.path());
  EXPECT_EQ(shell.exitCode, 0) << shell.out;
  size_t third = 0;
  for (int i = 0; i < 3; ++i) third = report.find('\n', third) + 1;
  EXPECT_EQ(dir.read("head.txt"), report.substr(0, third));
  EXPECT_NE(dir.read("err.txt").find("Reading mailer logfiles:\n"), std::string::npos);
}

// A statistic that counted nothing because its window lies beside every
// session of the logs says so: most often a wrong CREATE= year or date.
TEST(ProgramPosixTest, NoSessionInTheWindowIsTold) {
  TempDir dir;
  copyCalls(dir);
  dir.write("run.cfg",
            "MAILERLOG calls.log MSDFILE=calls.msd\n"
            "STATISTIC MAILER INOUT DAY day.txt\n"
            "STATISTIC MAILER INOUT WEEK week.txt\n"
            "STATISTIC TOP INOUT ALL all.txt\n");
  auto r = test::finishProgram(test::startProgram(
      "norvek", {"-CFG:run.cfg", "-DAY:15", "-MONTH:6", "-YEAR:2025"}, dir.path(), {}, true));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err,
            "no session in 15.06.2025; the logs cover 02.01.1999-15.07.2000 (day.txt)\n"
            "no session in 09.06.2025-15.06.2025; the logs cover 02.01.1999-15.07.2000 "
            "(week.txt)\n");
  // A quiet day among the logs' days is no mistake.
  r = test::finishProgram(test::startProgram(
      "norvek", {"-CFG:run.cfg", "-DAY:7", "-MONTH:3", "-YEAR:2000"}, dir.path(), {}, true));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

TEST(ProgramPosixTest, SigtermWhileReadingAFifoEndsThroughTheExitProcedure) {
  TempDir dir;
  dir.write("binkd.msd", test::readFile(kLogs + "binkd.msd"));
  dir.write("x.cfg",
            "MAILERLOG live.log MSDFILE=./binkd.msd TASKNR=1 CREATE=2025\n"
            "STATISTIC MAILER IN DAY day.txt\n");
  ASSERT_EQ(mkfifo(dir.file("live.log").c_str(), 0600), 0);
  test::Started run = test::startProgram("norvek-win", {"-CFG:x.cfg", "-LOGNEW:dbg.log"}, dir.path());
  // The mailer goes on writing: the log is open for writing, with one line.
  int writer = -1;
  ASSERT_TRUE(test::waitFor([&] {
    writer = open(dir.file("live.log").c_str(), O_WRONLY | O_NONBLOCK);
    return writer >= 0;
  }));
  const char line[] = "+ 30 Dec 23:58:00 [200] incoming session with f5.n240.z2.binkp.net\n";
  ASSERT_EQ(write(writer, line, sizeof line - 1), ssize_t(sizeof line - 1));
  // Written through: the trace shows the run reaching the logs before it
  // ends. A FIFO is copied aside before its lines are read, so the run
  // then waits in that copy for the mailer to close the log.
  ASSERT_TRUE(test::waitFor([&] {
    return dir.read("dbg.log").find("getFirstWantedDate (mailer).") != std::string::npos;
  })) << dir.read("dbg.log");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(run.pid, SIGTERM);
  auto r = test::finishProgram(run);
  close(writer);
  EXPECT_EQ(r.exitCode, 128 + SIGTERM);
  EXPECT_NE(r.out.find("Stopped by SIGTERM.\n"), std::string::npos) << r.out;
  std::string log = dir.read("dbg.log");
  EXPECT_NE(log.find("(1)  \xC3 WARNING: Stopped by SIGTERM. [05.03.26 07:04:09]\n"), std::string::npos)
      << log;
  EXPECT_EQ(lastLine(log), "(2)  \xC0 Norvek/win v1.53 stopped (errorcode 143). [05.03.26 07:04:09]");
  // The report was never written, not even begun.
  EXPECT_EQ(dir.read("day.txt"), "");
}

TEST(ProgramPosixTest, BackgroundJobOnATerminalEndsByItself) {
  TempDir dir;
  dir.write("x.cfg", "STATISTIC MAILER IN DAY day.txt\n");
  // An error end: in the foreground it would beep and wait for a key.
  for (const char* exe : {"norvek", "norvek-win", "norvek-2"}) {
    auto r = test::runOnPty(exe, {"-CFG:x.cfg"}, dir.path(), 10, true);
    EXPECT_EQ(r.exitCode, 255) << exe << "\n" << r.out;
    EXPECT_NE(r.out.find("No (needed) mailer-logfile given.."), std::string::npos) << exe;
    EXPECT_EQ(r.out.find("Press a key"), std::string::npos) << exe;
    EXPECT_TRUE(r.out.ends_with("[echo on]")) << exe;
  }
}

TEST(ProgramPosixTest, ForegroundRunGivesTheTerminalBack) {
  TempDir dir;
  auto r = test::runOnPty("norvek-win", {"-?"}, dir.path(), 10, false);
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // Drawn in UTF-8 (the locale says so), with the cursor hidden and shown
  // again, and the echo back on.
  EXPECT_NE(r.out.find("\xE2\x94\x94> mailer, line"), std::string::npos) << r.out;
  size_t hidden = r.out.find("\x1b[?25l");
  EXPECT_NE(hidden, std::string::npos);
  EXPECT_NE(r.out.find("\x1b[?25h", hidden), std::string::npos);
  EXPECT_TRUE(r.out.ends_with("[echo on]")) << r.out;
}

TEST(ProgramPosixTest, CreateFileTakesTheYearFromTheLog) {
  TempDir dir;
  dir.write("frontdoor.msd", test::readFile(kLogs + "frontdoor.msd"));
  dir.write("fd.log", test::readFile(kLogs + "frontdoor_newyear.log"));
  // Rotated on 4 January: the log runs from 30 December to 1 January.
  struct timespec times[2] = {{0, UTIME_OMIT}, {1767520800, 0}};  // 04.01.2026 10:00 UTC
  ASSERT_EQ(utimensat(AT_FDCWD, dir.file("fd.log").c_str(), times, 0), 0);
  dir.write("x.cfg",
            "MAILERLOG fd.log MSDFILE=./frontdoor.msd TASKNR=1 CREATE=FILE\n"
            "STATISTIC MAILER INOUT ALL all.txt\n");
  auto r = runProgram("norvek", {"-CFG:x.cfg", "-LOGNEW:dbg.log"}, dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  std::string log = dir.read("dbg.log");
  // Whatever birth time the file system gives the copy: the year comes
  // from the time of the log's last line.
  const std::string expected =
      "CREATE=FILE: 2025 for 'fd.log': its last dated line is of 01.01.2026, by its "
      "modification time (04.01.2026 10:00:00)";
  const std::string headline = "from 30.12.2025 to 01.01.2026";
  EXPECT_NE(log.find(expected + "\n"), std::string::npos) << log;
  EXPECT_NE(dir.read("all.txt").find(headline + " (3 days)"), std::string::npos) << dir.read("all.txt");
}

}  // namespace
}  // namespace norvek
