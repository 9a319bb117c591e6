/*
 * Checks the expansion of environment references, its trace line in the debug log, and how names
 * and folders are joined and split. Tables of cases carry the edge cases, and each failure prints
 * the input that caused it. The environment is a map in the fake platform, so the results do not
 * depend on the machine.
 */
#include "support/env_names.h"

#include <gtest/gtest.h>

#include "test_util.h"

namespace norvek {
namespace {

TEST(EnvNamesTest, ParseStrEnv) {
  test::FakePlatform platform;
  platform.environment = {{"LOGDIR", "d:"}, {"HOME", "/home/sysop"}, {"EMPTY", ""}};
  // This log is never opened; parseStrEnv needs one to write to, but the expansion must work
  // without a file behind it.
  DebugLog log([] { return DateTime{}; });
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"%LOGDIR%debug.log", "d:debug.log"},
      {"%logdir%debug.log", "d:debug.log"},
      {"100%", "100%"},
      {"%UNSET%x", "x"},
      {"a%%b", "a%b"},
      {"%%", "%"},
      {"%", "%"},
      {"x%HOME", "x/home/sysop"},
      {"%HOME%/%LOGDIR%", "/home/sysop/d:"},
      {"%EMPTY%name", "name"},
      {"plain.log", "plain.log"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(parseStrEnv(c.text, platform, log), c.expected) << c.text;

  platform.environment["LONG"] = std::string(200, 'v');
  // Two values of 200 make 400 characters, which must come out cut to 255.
  EXPECT_EQ(parseStrEnv("%LONG%%LONG%", platform, log), std::string(255, 'v'));
}

TEST(EnvNamesTest, ParseStrEnvIsTraced) {
  test::TempDir dir;
  test::FakePlatform platform;
  platform.environment = {{"LOGDIR", "/var/log/"}};
  DebugLog log([] { return DateTime{}; });
  // The lines are held in memory from here on; release() is not called, so the file is read only
  // after closeLogfile().
  ASSERT_EQ(log.openFile(dir.file("debug.log"), false), 0);
  log.start(4, "Norvek");
  parseStrEnv("%LOGDIR%debug.log", platform, log);
  log.closeLogfile();
  // The last line, whatever the indentation of the trace.
  std::string written = dir.read("debug.log");
  // The search starts at size - 2 to step over the final newline and find the one before the last
  // line. If there were none, npos + 1 wraps to 0 and the whole text is taken.
  std::string last = written.substr(written.rfind('\n', written.size() - 2) + 1);
  EXPECT_TRUE(last.starts_with("(4) ")) << last;
  EXPECT_TRUE(last.ends_with("\xC3 parseStrEnv %LOGDIR%debug.log -> /var/log/debug.log\n")) << last;
}

TEST(EnvNamesTest, RelativeNamesFollowTheFolder) {
  struct Case {
    const char* name;
    const char* folder;
    const char* expected;
  } cases[] = {
      {"debug.log", "/etc/norvek/", "/etc/norvek/debug.log"},
      {"sub/x.idx", "/etc/norvek/", "/etc/norvek/sub/x.idx"},
      {"./x.log", "/etc/norvek/", "/etc/norvek/./x.log"},
      {"../x.log", "cfg/", "cfg/../x.log"},
      {".x.log", "/etc/norvek/", "/etc/norvek/.x.log"},
      {"/var/log/x.log", "/etc/norvek/", "/var/log/x.log"},
      // A configuration in the current folder: names as written.
      {"x.idx", "", "x.idx"},
      // An empty report name stands for standard output.
      {"", "/etc/norvek/", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(inFolder(c.name, c.folder), c.expected) << c.name << " in " << c.folder;
  }
  // 5 characters of folder and 300 of name make 305, so the joined name is cut as well.
  EXPECT_EQ(inFolder(std::string(300, 'n'), "/etc/").size(), 255u);
}

TEST(EnvNamesTest, FolderOf) {
  EXPECT_EQ(folderOf("/etc/norvek/norvek.cfg"), "/etc/norvek/");
  EXPECT_EQ(folderOf("sub/x.cfg"), "sub/");
  EXPECT_EQ(folderOf("x.cfg"), "");
  EXPECT_EQ(folderOf("/x.cfg"), "/");
}

}  // namespace
}  // namespace norvek
