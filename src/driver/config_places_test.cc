// End to end: where the program looks for its configuration and where the
// names written in it lead, wherever the program is started from.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "test_util.h"

namespace norvek::test {
namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(NORVEK_SOURCE_DIR) + "/tests/fixtures/reports/";
const std::vector<std::string> kDay = {"-DAY:6", "-MONTH:3", "-YEAR:2000"};

std::vector<std::string> withDay(std::vector<std::string> args) {
  args.insert(args.end(), kDay.begin(), kDay.end());
  return args;
}

// The settings and the day statistic of the reports' own end-to-end test,
// whose expected day report was worked out by hand.
std::string dayReport() {
  std::string out;
  const std::string cfg = readFile(kFixtures + "main.cfg");
  for (size_t at = 0, end; at < cfg.size(); at = end + 1) {
    end = cfg.find('\n', at);
    const std::string line = cfg.substr(at, end - at);
    if (line.starts_with("MAILERLOG") ||
        (line.starts_with("STATISTIC") && line != "STATISTIC MAILER INOUT DAY day.txt")) {
      continue;
    }
    out += line + "\n";
  }
  return out;
}

// A configuration in `folder` (made here) that names every kind of file
// relatively: log, MSD file, index, include file, debug log and report,
// one of them with "./", one with "../".
void writeConfiguration(const std::string& folder, const std::string& name) {
  fs::create_directories(folder);
  writeFile(folder + "/calls.log", readFile(kFixtures + "calls.log"));
  fs::create_directories(folder + "/msd");
  writeFile(folder + "/msd/calls.msd", readFile(kFixtures + "calls.msd"));
  writeFile(folder + "/reports.cfg", dayReport());
  writeFile(folder + "/" + name,
            "LOGFILE ./norvek.dbg 2\n"
            "MAILERLOG calls.log MSDFILE=msd/calls.msd INDEX=../" +
                fs::path(folder).filename().string() + "/calls.idx\n"
                "INCLUDE reports.cfg\n");
}

TEST(ConfigPlaces, RelativeNamesFollowTheConfiguration) {
  TempDir dir;
  writeConfiguration(dir.file("etc"), "run.cfg");
  fs::create_directories(dir.file("work"));
  RunResult r = runProgram("norvek", withDay({"-CFG:../etc/run.cfg"}), dir.file("work"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(readFile(dir.file("etc/day.txt")), readFile(kFixtures + "day.txt.expected"));
  EXPECT_TRUE(fs::exists(dir.file("etc/calls.idx")));
  EXPECT_NE(readFile(dir.file("etc/norvek.dbg")).find("lines were read"), std::string::npos);
  // Nothing lands in the current folder, nor beside the program.
  EXPECT_TRUE(fs::is_empty(dir.file("work")));
  for (const char* name : {"norvek.dbg", "calls.idx", "day.txt"}) {
    EXPECT_FALSE(fs::exists(binary(name))) << name;
  }
  // A -STAT= name comes from the current folder, as a command line's does.
  r = runProgram("norvek", withDay({"-CFG:../etc/run.cfg", "-STAT=mailer,inout,day,here.txt"}),
                 dir.file("work"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(readFile(dir.file("work/here.txt")), readFile(kFixtures + "day.txt.expected"));
}

TEST(ConfigPlaces, SearchedWithoutCfgOption) {
  TempDir dir;
  writeConfiguration(dir.file("xdg/norvek"), "norvek.cfg");
  writeConfiguration(dir.file("named"), "mine.cfg");
  fs::create_directories(dir.file("work"));
  const std::string xdgCfg = dir.file("xdg/norvek/norvek.cfg");
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    std::string used;  // the configuration
    std::string how;
  } cases[] = {
      {"XDG", {{"XDG_CONFIG_HOME", dir.file("xdg")}}, xdgCfg, "$XDG_CONFIG_HOME"},
      {"HOME", {{"HOME", dir.path()}, {"XDG_CONFIG_HOME", ""}}, "", ""},
      {"NORVEK_CONFIG first",
       {{"XDG_CONFIG_HOME", dir.file("xdg")}, {"NORVEK_CONFIG", "../named/mine.cfg"}},
       dir.file("work/../named/mine.cfg"), "$NORVEK_CONFIG"},
  };
  // ~/.config/norvek/norvek.cfg when XDG_CONFIG_HOME says nothing.
  fs::create_directories(dir.file(".config"));
  fs::create_directory_symlink(dir.file("xdg/norvek"), dir.file(".config/norvek"));
  cases[1].used = dir.file(".config/norvek/norvek.cfg");
  cases[1].how = "~/.config";
  for (const Case& c : cases) {
    fs::remove(fs::path(c.used).parent_path() / "day.txt");
    RunResult r = runProgram("norvek", withDay({"-LOGNEW:" + dir.file("run.dbg")}),
                             dir.file("work"), c.env);
    ASSERT_EQ(r.exitCode, 0) << c.what << "\n" << r.out;
    EXPECT_EQ(readFile((fs::path(c.used).parent_path() / "day.txt").string()),
              readFile(kFixtures + "day.txt.expected"))
        << c.what;
    EXPECT_NE(readFile(dir.file("run.dbg")).find("cfgfile: " + c.used + " (" + c.how + ")\n"),
              std::string::npos)
        << c.what;
    RunResult help = runProgram("norvek", {"--help"}, dir.file("work"), c.env);
    EXPECT_NE(help.out.find("Now: " + c.used + " (" + c.how + ").\n"), std::string::npos)
        << c.what << "\n" << help.out;
  }
}

}  // namespace
}  // namespace norvek::test
