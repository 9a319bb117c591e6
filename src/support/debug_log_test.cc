/*
 * Drives the debug log through a Reporter on a fake platform and compares the exact bytes of the
 * file, or the console text when no file can be opened. The stamps come out the same in each run,
 * so whole files can be compared. Except in the write-through test, the file is read after
 * closeLogfile(), with no releaseLog() before it.
 */
#include "support/debug_log.h"

#include <gtest/gtest.h>

#include "support/reporter.h"
#include "test_util.h"

namespace norvek {
namespace {

using test::FakePlatform;
using test::TempDir;

TEST(DebugLogTest, TreeOfKindsAndDepth) {
  TempDir dir;
  FakePlatform platform;
  Reporter rep(platform, "Norvek");
  rep.openLogfile(dir.file("d.log"), true, 4);
  rep.writeLog(4, lkEnter, "CallProc \"SetDefaults\"");
  rep.writeLog(4, lkItem, "exe-dir: /x/");
  rep.writeLog(4, lkLeave, "EndProc \"SetDefaults\"");
  // The start line and the enter took the depth to 2 and EndProc back to 1, so this leave brings
  // it to 0.
  rep.writeLog(4, lkLeave, "left");
  // A leave at depth 0 must stay there: the depth is a uint8_t, and a wrap to 255 would indent the
  // stamped line below.
  rep.writeLog(4, lkLeave, "at zero");
  rep.writeLog(4, 7, "odd kind");
  rep.writeLog(2, lkItem, "stamped", true);
  rep.log().closeLogfile();
  EXPECT_EQ(dir.read("d.log"),
            "(2) Norvek v1.53 coming up. [05.03.26 07:04:09]\n"
            "(4)  CallProc \"SetDefaults\"\n"
            "(4)  \xC3 exe-dir: /x/\n"
            "(4)  \xC0 EndProc \"SetDefaults\"\n"
            "(4) \xC0 left\n"
            "(4) \xC0 at zero\n"
            "(4)odd kind\n"
            "(2)\xC3 stamped [05.03.26 07:04:09]\n");
}

TEST(DebugLogTest, LevelFiltersAndKeepsDepth) {
  TempDir dir;
  FakePlatform platform;
  Reporter rep(platform, "Norvek/win");
  rep.openLogfile(dir.file("d.log"), true, 1);
  // The start line is level 2: filtered, so it does not deepen the tree.
  EXPECT_EQ(rep.log().depth(), 0);
  // A filtered enter must not move the depth either, or the next item would hang under a branch
  // the file does not show.
  rep.writeLog(2, lkEnter, "hidden");
  EXPECT_EQ(rep.log().depth(), 0);
  rep.writeLog(1, lkItem, "shown");
  rep.log().closeLogfile();
  EXPECT_EQ(dir.read("d.log"), "(1)\xC3 shown\n");
}

TEST(DebugLogTest, OpenedLateMarksTheGapAndAppends) {
  TempDir dir;
  FakePlatform platform;
  dir.write("d.log", "old\n");
  Reporter rep(platform, "Norvek/2");
  rep.log().deepen();  // start-up without a command-line log
  // deepen() made the depth 1 and the start line makes it 2, hence the two spaces before "[...]".
  rep.openLogfile(dir.file("d.log"), false, 4);
  rep.log().closeLogfile();
  EXPECT_EQ(dir.read("d.log"),
            "old\n(2) Norvek/2 v1.53 coming up. [05.03.26 07:04:09]\n(4)  \xC3 [...]\n");
}

TEST(DebugLogTest, WrittenThroughLineByLine) {
  TempDir dir;
  FakePlatform platform;
  Reporter rep(platform, "Norvek");
  rep.openLogfile(dir.file("d.log"), true, 4);
  EXPECT_TRUE(rep.releaseLog().empty());  // checked against the (no) inputs
  rep.writeLog(4, lkItem, "seen at once");
  // Still open: a killed run or `tail -f` sees every line written so far.
  EXPECT_EQ(dir.read("d.log"),
            "(2) Norvek v1.53 coming up. [05.03.26 07:04:09]\n(4) \xC3 seen at once\n");
}

TEST(DebugLogTest, UnopenableLogIsAnError) {
  FakePlatform platform;
  Reporter rep(platform, "Norvek");
  rep.dontStop = true;
  rep.openLogfile("/nonexistent-dir/x.log", true, 4);
  // The flag picks the wording: false, which appends, reports "open" instead of "create".
  rep.openLogfile("/nonexistent-dir/y.log", false, 4);
  EXPECT_FALSE(rep.log().logOpen());
  // ASSERT, because the next checks index into the vector.
  ASSERT_EQ(platform.fakeConsole.plain.size(), 2u);
  EXPECT_EQ(platform.fakeConsole.plain[0],
            "Could not create logfile (/nonexistent-dir/x.log,rc:2).. (No such file or directory)");
  EXPECT_EQ(platform.fakeConsole.plain[1],
            "Could not open logfile (/nonexistent-dir/y.log,rc:2).. (No such file or directory)");
  rep.dontStop = false;
  EXPECT_THROW(rep.openLogfile("/nonexistent-dir/x.log", true, 4), Halt);
}

}  // namespace
}  // namespace norvek
