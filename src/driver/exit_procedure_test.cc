#include "driver/exit_procedure.h"

#include <gtest/gtest.h>

#include <signal.h>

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

const std::string kStart = "(2) Norvek/2 v1.53 coming up. [05.03.26 07:04:09]\n";

TEST(ExitProcedureTest, CleanEndThanksOnlySometimes) {
  Ended quiet = endRun(0, false, 1);
  EXPECT_TRUE(quiet.console.empty());
  EXPECT_EQ(quiet.log, kStart + "(2) \xC0 Norvek/2 v1.53 stopped. [05.03.26 07:04:09]\n");
  Ended thankful = endRun(0, false, 0);
  EXPECT_EQ(thankful.console, std::vector<std::string>{
                                  "Thank you. It's been a great time working for you. "
                                  "Feel free to use me again."});
}

TEST(ExitProcedureTest, ErrorEndNamesItsCode) {
  Ended e = endRun(255, false, 0);
  EXPECT_TRUE(e.console.empty());  // a batch run is not asked for a key
  EXPECT_EQ(e.log, kStart + "(2) \xC0 Norvek/2 v1.53 stopped (errorcode 255). [05.03.26 07:04:09]\n");
}

TEST(ExitProcedureTest, FaultIsReportedWithItsAddress) {
  Ended e = endRun(216, true, 0, reinterpret_cast<const void*>(0x40A1B2));
  EXPECT_EQ(e.console, (std::vector<std::string>{
                           "An unexpected error occured. Please report to the author.",
                           "RUNTIME ERROR 216 AT 0040A1B2!!!"}));
  EXPECT_EQ(e.log, kStart +
                       "(1) \xC3 An unexpected error occured. Please report to the author.\n"
                       "(1) \xC3 RUNTIME ERROR 216 AT 0040A1B2!!!\n"
                       "(2) \xC0 Norvek/2 v1.53 stopped. [05.03.26 07:04:09]\n");
}

TEST(ExitProcedureTest, StopBySignalLogsItAndDoesNotWait) {
  TempDir dir;
  FakePlatform platform;
  Reporter rep(platform, "Norvek/2");
  rep.openLogfile(dir.file("d.log"), true, 4);
  ExitProcedure exitProc(rep, kFlavourNorvek2);
  EXPECT_EQ(exitProc.runAfterStop(SIGHUP), 129);
  EXPECT_EQ(platform.fakeConsole.plain, std::vector<std::string>{"Stopped by SIGHUP."});
  EXPECT_TRUE(platform.tones.empty());
  EXPECT_EQ(dir.read("d.log"), kStart +
                                   "(1) \xC3 WARNING: Stopped by SIGHUP. [05.03.26 07:04:09]\n"
                                   "(2) \xC0 Norvek/2 v1.53 stopped (errorcode 129). [05.03.26 07:04:09]\n");
}

// The report a fault handler gives, made outside of one: the same lines,
// put together without the allocator.
TEST(ExitProcedureTest, FaultReportFromASignalHandler) {
  setenv("SOURCE_DATE_EPOCH", "1772694249", 1);
  setenv("TZ", "UTC", 1);
  tzset();
  prepareSignalSafeClock();
  TempDir dir;
  FakePlatform platform;
  Reporter rep(platform, "Norvek/win");
  rep.openLogfile(dir.file("d.log"), true, 4);
  EXPECT_TRUE(rep.releaseLog().empty());  // a fault after the check of the outputs
  rep.writeLog(4, lkEnter, "CallProc \"Arbeite\"");
  ExitProcedure exitProc(rep, kFlavourWin);
  exitProc.runInSignal(216, reinterpret_cast<const void*>(0x7F00DEADBEEF));
  exitProc.run(0);  // the handler's report was the last word
  unsetenv("SOURCE_DATE_EPOCH");
  EXPECT_EQ(dir.read("d.log"),
            "(2) Norvek/win v1.53 coming up. [05.03.26 07:04:09]\n"
            "(4)  CallProc \"Arbeite\"\n"
            "(1)  \xC3 An unexpected error occured. Please report to the author.\n"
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
  rep.openLogfile(dir.file("d.log"), true, 4);
  WholeFile report;
  ASSERT_EQ(report.open(dir.file("r.txt")), 0);
  ASSERT_TRUE(report.writeLine("half a report"));
  ExitProcedure exitProc(rep, kFlavourWin);
  exitProc.runInSignal(216, nullptr);
  EXPECT_EQ(dir.read("d.log"), "old\n");
  EXPECT_EQ(dir.read("r.txt"), "previous\n");
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"d.log", "r.txt"}));
}

}  // namespace
}  // namespace norvek
