/*
 * Runs the search against a scratch folder tree and a faked environment, one table row for each
 * outcome. A row names the variables, the files that exist and the expected choice. The loop
 * clears the candidate files, creates those of the row and then asks for the choice, so no row
 * depends on the one before.
 */
#include "config/config_search.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fake_platform.h"
#include "test_util.h"

namespace norvek {
namespace {

// Each place in turn: the first that exists wins, $NORVEK_CONFIG always.
TEST(ConfigSearch, FirstPlaceThatHasOne) {
  test::TempDir dir;
  const std::string xdg = dir.file("xdg"), home = dir.file("home"), exe = dir.file("bin/");
  const std::string system = dir.file("etc/norvek.cfg");
  for (const std::string& folder : {xdg + "/norvek", home + "/.config/norvek", exe, dir.file("etc")}) {
    std::filesystem::create_directories(folder);
  }
  // The last two rows expect the same file name and differ only in `how`, so the name alone would
  // not tell them apart.
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    std::vector<std::string> existing;
    std::string file, how;
  } cases[] = {
      {"named, even when missing", {{"NORVEK_CONFIG", "/srv/x.cfg"}, {"XDG_CONFIG_HOME", xdg}},
       {xdg + "/norvek/norvek.cfg"}, "/srv/x.cfg", "$NORVEK_CONFIG"},
      {"XDG", {{"XDG_CONFIG_HOME", xdg}, {"HOME", home}},
       {xdg + "/norvek/norvek.cfg", home + "/.config/norvek/norvek.cfg", system},
       xdg + "/norvek/norvek.cfg", "$XDG_CONFIG_HOME"},
      {"relative XDG is ignored", {{"XDG_CONFIG_HOME", "xdg"}, {"HOME", home}},
       {home + "/.config/norvek/norvek.cfg", system}, home + "/.config/norvek/norvek.cfg",
       "~/.config"},
      {"system", {{"XDG_CONFIG_HOME", xdg}}, {system, exe + "norvek.cfg"}, system, "system-wide"},
      {"beside the program", {{"HOME", home}}, {exe + "norvek.cfg"}, exe + "norvek.cfg",
       "beside the program"},
      {"none", {{"HOME", home}}, {}, exe + "norvek.cfg",
       "beside the program: none of the other places has one"},
  };
  for (const Case& c : cases) {
    // The rows share one folder tree, and a file left by an earlier row could win over the
    // expected one. Removing a file that isn't there is no error.
    for (const std::string& f : {xdg + "/norvek/norvek.cfg", home + "/.config/norvek/norvek.cfg",
                                 system, exe + "norvek.cfg"}) {
      std::filesystem::remove(f);
    }
    for (const std::string& f : c.existing) test::writeFile(f, "");
    test::FakePlatform platform;
    platform.environment = c.env;
    CfgChoice choice = findCfgFile(platform, exe, system);
    EXPECT_EQ(choice.fileName, c.file) << c.what;
    EXPECT_EQ(choice.how, c.how) << c.what;
  }
}

}  // namespace
}  // namespace norvek
