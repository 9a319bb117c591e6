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

TEST(ProgramPosixTest, ProblemsGoToStandardError) {
  TempDir dir;
  dir.write("x.cfg", "BOGUS 1\nSTATISTIC MAILER IN DAY day.txt\n");
  auto r = test::finishProgram(
      test::startProgram("norvek", {"-CFG:x.cfg", "-DONTSTOP", "-YEAR:x"}, dir.path(), {}, true));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err,
            "Unknown keyword 'BOGUS' (x.cfg,1).\n"
            "Invalid year (x).\n"
            "No (needed) mailer-logfile given..\n");
  EXPECT_TRUE(r.out.starts_with("Reading mailer logfiles:\nBuilding statistics:\n")) << r.out;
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
  struct statx sx;
  ASSERT_EQ(statx(AT_FDCWD, dir.file("fd.log").c_str(), 0, STATX_BTIME, &sx), 0);
  std::string expected;
  std::string headline;
  if (sx.stx_mask & STATX_BTIME) {
    // This file system keeps birth times: the log was born today.
    time_t born = sx.stx_btime.tv_sec;
    struct tm tm;
    gmtime_r(&born, &tm);
    const std::string year = std::to_string(tm.tm_year + 1900);
    expected = "CREATE=FILE: " + year + " from the birth time of 'fd.log'";
    headline = "from 30.12." + year + " to 01.01." + std::to_string(tm.tm_year + 1901);
  } else {
    expected = "CREATE=FILE: 2025 from the last modification of 'fd.log' (04.01.2026), "
               "less one: the first dated line is of month 12";
    headline = "from 30.12.2025 to 01.01.2026";
  }
  EXPECT_NE(log.find("(2)   \xC3 " + expected + "\n"), std::string::npos) << log;
  EXPECT_NE(dir.read("all.txt").find(headline + " (3 days)"), std::string::npos) << dir.read("all.txt");
}

}  // namespace
}  // namespace norvek
