// A whole run over a file system that fails part-way: a disk that fills up
// while a report is written, a log that cannot be read to its end.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "driver/run.h"
#include "fake_platform.h"
#include "test_util.h"

namespace norvek::test {
namespace {

const std::string kFixtures = std::string(NORVEK_SOURCE_DIR) + "/tests/fixtures/reports/";

struct FaultyRun {
  FaultyRun() {
    for (const char* name : {"calls.log", "calls.msd"}) dir.write(name, readFile(kFixtures + name));
    dir.write("run.cfg",
              "MAILERLOG calls.log MSDFILE=./calls.msd\n"
              "STATISTIC MAILER INOUT DAY day.txt\n"
              "STATISTIC MAILER INOUT ALL all.txt\n");
  }

  // The exit code of one run in process, with the faults set in `files`.
  int run() {
    platform.fakeConsole.plain.clear();
    Run r(platform, kFlavourNorvek, {"-CFG:" + dir.file("run.cfg"), "-DAY:6", "-MONTH:3", "-YEAR:2000"});
    return runToEnd(r);
  }
  std::string shown() const {
    std::string all;
    for (const std::string& line : platform.fakeConsole.plain) all += line + "\n";
    return all;
  }
  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      found.insert(entry.path().filename().string());
    }
    return found;
  }

  TempDir dir;
  FakePlatform platform;
};

// The run ends as a disk write error naming the report and the reason; the
// reports of the run before stay as they were, and no temporary file is
// left beside them.
TEST(FileFaults, AWriteErrorOnAReportLeavesThePreviousReports) {
  FaultyRun run;
  ASSERT_EQ(run.run(), 0) << run.shown();
  const std::string day = run.dir.read("day.txt");
  const std::string all = run.dir.read("all.txt");
  const std::set<std::string> before = run.names();

  run.platform.fakeFiles.writeFault = {"day.txt", 100, ENOSPC};
  EXPECT_EQ(run.run(), 101) << run.shown();
  EXPECT_NE(run.shown().find("Could not write output file '" + run.dir.file("day.txt") +
                             "'.. (No space left on device)"),
            std::string::npos)
      << run.shown();
  EXPECT_EQ(run.dir.read("day.txt"), day);
  EXPECT_EQ(run.dir.read("all.txt"), all);
  EXPECT_EQ(run.names(), before);
}

// A log that fails part-way is told with the system's reason and makes
// the run's status 1; as for a log that cannot be opened, the reports
// would lack its sessions, so the previous ones stay.
TEST(FileFaults, AReadErrorPartWayThroughALogKeepsThePreviousReports) {
  FaultyRun run;
  ASSERT_EQ(run.run(), 0) << run.shown();
  const std::string day = run.dir.read("day.txt");
  const std::set<std::string> before = run.names();

  run.platform.fakeFiles.readFault = {"calls.log", 250, EIO};
  EXPECT_EQ(run.run(), 1) << run.shown();
  const std::string shown = run.shown();
  EXPECT_NE(shown.find("MailerLogFile '" + run.dir.file("calls.log") +
                       "' could not be read to its end.. (Input/output error)\n"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("No report written: a declared log could not be read, the previous "
                       "reports stay (-DONTSTOP writes them anyway).\n"),
            std::string::npos)
      << shown;
  EXPECT_EQ(run.dir.read("day.txt"), day);
  EXPECT_EQ(run.names(), before);
}

}  // namespace
}  // namespace norvek::test
