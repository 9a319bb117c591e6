/*
 * Ends runs in the ways the exit procedure knows (clean, with an error code, by a fault, by a
 * signal, from inside a fault handler) and compares the console lines and the debug log with the
 * expected text. The fake platform fixes the clock and the random number and records tones, sleeps
 * and console output, so no test really waits. Log files lie in a temporary folder and are read
 * only after the run has ended, when the closing line is in them. The last test checks the files a
 * fault leaves behind.
 */
#include "driver/exit_procedure.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>

#include "platform/file.h"
#include "platform/signals.h"
#include "test_util.h"

namespace norvek {
namespace {

using test::FakePlatform;
using test::TempDir;

struct Ended {
  std::vector<std::string> console;
  std::string log;
};

// The log is opened as new at level 4, and its text is read back before the temporary folder goes
// out of scope. `random` is what the fake platform draws from; 0 brings the thanks of a clean end.
Ended endRun(int code, bool fault, unsigned random, const void* address = nullptr) {
  TempDir dir;
  FakePlatform platform;
  platform.randomValue = random;
  Reporter rep(platform, "Norvek/2");
  rep.openLogfile(dir.file("d.log"), true, 4);
  ExitProcedure exitProc(rep, kFlavourNorvek2);
  exitProc.run(code, fault, address);
  exitProc.run(code, fault, address);  // a second call does nothing
  return {platform.fakeConsole.plain, dir.read("d.log")};
}

// The line that opening the log writes, stamped with the fake clock. Tests whose Reporter has the
// name "Norvek/2" share it.
const std::string kStart = "(2) Norvek/2 v1.53 coming up. [05.03.26 07:04:09]\n";

TEST(ExitProcedureTest, CleanEndThanksOnlySometimes) {
  Ended quiet = endRun(0, false, 1);
  // The end mark goes out through writeAt and is not among the plain lines, so a quiet end leaves
  // none.
  EXPECT_TRUE(quiet.console.empty());
  EXPECT_EQ(quiet.log, kStart + "(2) \xC0 Norvek/2 v1.53 stopped. [05.03.26 07:04:09]\n");
  Ended thankful = endRun(0, false, 0);
  EXPECT_EQ(thankful.console, std::vector<std::string>{
                                  "Thank you. It's been a great time working for you. "
                                  "Feel free to use me again."});
}

TEST(ExitProcedureTest, ErrorEndNamesItsCode) {
  // Random 0 would bring the thanks, but only a clean end draws for them.
  Ended e = endRun(255, false, 0);
  EXPECT_TRUE(e.console.empty());  // a batch run is not asked for a key
  EXPECT_EQ(e.log, kStart + "(2) \xC0 Norvek/2 v1.53 stopped (errorcode 255). [05.03.26 07:04:09]\n");
}

TEST(ExitProcedureTest, FaultIsReportedWithItsAddress) {
  // The address has six digits and is padded to eight: 40A1B2 becomes 0040A1B2. The closing log
  // line carries no errorcode, because the fault line already names 216.
  Ended e = endRun(216, true, 0, reinterpret_cast<const void*>(0x40A1B2));
  EXPECT_EQ(e.console, (std::vector<std::string>{
                           "An unexpected error occurred. Please report to the author.",
                           "RUNTIME ERROR 216 AT 0040A1B2!!!"}));
  EXPECT_EQ(e.log, kStart +
                       "(1) \xC3 An unexpected error occurred. Please report to the author.\n"
                       "(1) \xC3 RUNTIME ERROR 216 AT 0040A1B2!!!\n"
                       "(2) \xC0 Norvek/2 v1.53 stopped. [05.03.26 07:04:09]\n");
}

TEST(ExitProcedureTest, StopBySignalLogsItAndDoesNotWait) {
  TempDir dir;
  FakePlatform platform;
  Reporter rep(platform, "Norvek/2");
  rep.openLogfile(dir.file("d.log"), true, 4);
  ExitProcedure exitProc(rep, kFlavourNorvek2);
  // SIGHUP is 1, so the code is 128 + 1 = 129; the closing log line shows the same number, since
  // runAfterStop passes it on to run.
  EXPECT_EQ(exitProc.runAfterStop(SIGHUP), 129);
  EXPECT_EQ(platform.fakeConsole.plain, std::vector<std::string>{"Stopped by SIGHUP."});
  EXPECT_TRUE(platform.tones.empty());
  EXPECT_EQ(dir.read("d.log"), kStart +
                                   "(1) \xC3 WARNING: Stopped by SIGHUP. [05.03.26 07:04:09]\n"
                                   "(2) \xC0 Norvek/2 v1.53 stopped (errorcode 129). [05.03.26 07:04:09]\n");
}

// A person at the console hears six tones after an error and is asked for
// a key; the wait ends with the key or after 31 half seconds. A clean end,
// a stop by signal and a batch run never wait.
TEST(ExitProcedureTest, KeyWaitAtTheConsole) {
  const std::vector<std::pair<int, int>> kTones{{500, 50}, {550, 50}, {500, 50},
                                                {550, 50}, {500, 50}, {550, 50}};
  // `keyAfterPolls` is the look at which the fake console reports a key, -1 for none. The loop
  // sleeps before it looks, so a key at the third look costs three sleeps. The signal case does
  // not use its `code`: SIGTERM gives 143, and it is the stop itself that prevents the wait.
  struct Case {
    const char* name;
    bool interactive;
    int code;
    bool bySignal;
    int keyAfterPolls;
    size_t tones, sleeps;  // tones: 0 or the six
  } cases[] = {
      {"error, no key", true, 255, false, -1, 6, 31},
      {"error, key at the third look", true, 255, false, 3, 6, 3},
      {"error in a batch run", false, 255, false, -1, 0, 0},
      {"clean end", true, 0, false, -1, 0, 0},
      {"stopped by a signal", true, 0, true, -1, 0, 0},
  };
  for (const Case& c : cases) {
    TempDir dir;
    FakePlatform platform;
    platform.interactiveRun = c.interactive;
    platform.fakeConsole.keyAfterPolls = c.keyAfterPolls;
    Reporter rep(platform, "Norvek");
    rep.openLogfile(dir.file("d.log"), true, 4);
    ExitProcedure exitProc(rep, kFlavourNorvek);
    if (c.bySignal) {
      exitProc.runAfterStop(SIGTERM);
    } else {
      exitProc.run(c.code);
    }
    EXPECT_EQ(platform.tones.empty(), c.tones == 0) << c.name;
    if (c.tones > 0) {
      EXPECT_EQ(platform.tones, kTones) << c.name;
    }
    // With parentheses this is `sleeps` entries of 500 each; 31 of them make 15.5 seconds.
    EXPECT_EQ(platform.sleeps, std::vector<int>(c.sleeps, 500)) << c.name;
    const auto& plain = platform.fakeConsole.plain;
    const bool asked =
        std::find(plain.begin(), plain.end(), "Press a key or wait 15 seconds..") != plain.end();
    EXPECT_EQ(asked, c.tones > 0) << c.name;
  }
}

TEST(ExitProcedureTest, KeyWaitAfterAFaultInASignalHandler) {
  for (bool interactive : {false, true}) {
    TempDir dir;
    FakePlatform platform;
    platform.interactiveRun = interactive;
    Reporter rep(platform, "Norvek");
    rep.openLogfile(dir.file("d.log"), true, 4);
    ExitProcedure exitProc(rep, kFlavourNorvek);
    exitProc.runInSignal(216, nullptr);
    const auto& lines = platform.fakeConsole.emergency;
    // Asserted rather than expected, because the lines are indexed below.
    ASSERT_EQ(lines.size(), interactive ? 3u : 2u);
    // No message was shown before, so the first row is 0 + 3; the fault's address line takes row 4
    // and the key request row 5.
    EXPECT_EQ(lines[0], "3,10:An unexpected error occurred. Please report to the author.");
    if (interactive) {
      EXPECT_EQ(lines[2], "5,10:\aPress a key or wait 15 seconds..");
      // One wait of 15500 ms, as long as the 31 half seconds of the ordinary exit.
      EXPECT_EQ(platform.fakeConsole.emergencyWaits, std::vector<int>{15500});
    } else {
      EXPECT_TRUE(platform.fakeConsole.emergencyWaits.empty());
    }
  }
}

// The report a fault handler gives, made outside of one: the same lines,
// put together without the allocator.
TEST(ExitProcedureTest, FaultReportFromASignalHandler) {
  // The handler stamps its closing line from the signal-safe clock, not from the platform's. This
  // second is 5 March 2026, 07:04:09 UTC, the fake clock's time, so the first and last log lines
  // agree. Zone and time are set before the clock is prepared.
  setenv("SOURCE_DATE_EPOCH", "1772694249", 1);
  setenv("TZ", "UTC", 1);
  tzset();
  prepareSignalSafeClock();
  TempDir dir;
  FakePlatform platform;
  Reporter rep(platform, "Norvek/win");
  rep.openLogfile(dir.file("d.log"), true, 4);
  EXPECT_TRUE(rep.releaseLog().empty());  // a fault after the check of the outputs
  // Entering a procedure indents the lines that follow, hence the second space before their marks
  // in the expected text.
  rep.writeLog(4, lkEnter, "CallProc \"Arbeite\"");
  ExitProcedure exitProc(rep, kFlavourWin);
  // Eight digits are the least, not the most: this address keeps all twelve.
  exitProc.runInSignal(216, reinterpret_cast<const void*>(0x7F00DEADBEEF));
  exitProc.run(0);  // the handler's report was the last word
  // Removed again, so that later tests in this process do not see the fixed time.
  unsetenv("SOURCE_DATE_EPOCH");
  EXPECT_EQ(dir.read("d.log"),
            "(2) Norvek/win v1.53 coming up. [05.03.26 07:04:09]\n"
            "(4)  CallProc \"Arbeite\"\n"
            "(1)  \xC3 An unexpected error occurred. Please report to the author.\n"
            "(1)  \xC3 RUNTIME ERROR 216 AT 7F00DEADBEEF!!!\n"
            "(2)  \xC0 Norvek/win v1.53 stopped. [05.03.26 07:04:09]\n");
}

// A fault before the debug log was checked against the inputs leaves the
// file as it was, and a fault while a report is written leaves no
// temporary file beside it.
TEST(ExitProcedureTest, FaultLeavesFilesAsTheyWere) {
  TempDir dir;
  dir.write("d.log", "old\n");
  dir.write("r.txt", "previous\n");
  FakePlatform platform;
  Reporter rep(platform, "Norvek/win");
  // Opened as new, yet the old text must survive: without a releaseLog call before the fault,
  // nothing may reach the file.
  rep.openLogfile(dir.file("d.log"), true, 4);
  WholeFile report;
  ASSERT_EQ(report.open(dir.file("r.txt")), 0);
  // The report is never finished, so r.txt must still hold its previous text after the fault.
  ASSERT_EQ(report.putLine("half a report"), 0);
  ExitProcedure exitProc(rep, kFlavourWin);
  exitProc.runInSignal(216, nullptr);
  EXPECT_EQ(dir.read("d.log"), "old\n");
  EXPECT_EQ(dir.read("r.txt"), "previous\n");
  std::set<std::string> names;
  // `report` is still alive here, so a missing temporary file is the work of runInSignal and not
  // of the destructor.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"d.log", "r.txt"}));
}

}  // namespace
}  // namespace norvek
