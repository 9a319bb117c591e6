// End to end: the characters of the reports. The manual's recipe for
// plain ASCII reports really gives ASCII, in a report of every statistic
// mode; names from a log keep their characters in either character set of
// the reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_util.h"

namespace norvek::test {
namespace {

namespace fs = std::filesystem;

const std::string kSource = NORVEK_SOURCE_DIR;

// The OUTPUTDEF block that follows "For plain ASCII reports" in the
// manual page, with its roff escapes ("\-", "\ ") taken out.
std::string recipeOfTheManual() {
  const std::string page = readFile(kSource + "/man/norvek.cfg.5");
  const size_t start = page.find("OUTPUTDEF\n", page.find("For plain ASCII reports"));
  const size_t end = page.find("ENDOUTPUTDEF\n", start);
  if (start == std::string::npos || end == std::string::npos) return {};
  std::string block = page.substr(start, end + 13 - start);
  for (auto [escape, plain] : {std::pair{"\\-", "-"}, std::pair{"\\ ", " "}}) {
    for (size_t p; (p = block.find(escape)) != std::string::npos;) block.replace(p, 2, plain);
  }
  return block;
}

TEST(PlainAscii, TheManualsRecipeLeavesNoOtherByte) {
  const std::string recipe = recipeOfTheManual();
  ASSERT_NE(recipe.find("LASTCALLINSIGN ->> \n"), std::string::npos) << recipe;
  TempDir dir;
  for (const char* log : {"binkd.log", "mxbuck.log"}) {
    dir.write(log, readFile(kSource + "/examples/" + log));
  }
  dir.write("binkd.msd", readFile(kSource + "/msd/binkd.msd"));
  std::string cfg = readFile(kSource + "/examples/norvek.cfg");
  cfg.replace(cfg.find("=../msd/"), 8, "=./");
  dir.write("norvek.cfg", recipe + cfg);
  RunResult r = runProgram("norvek", {"-CFG:norvek.cfg"}, dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  int reports = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    if (entry.path().extension() != ".txt") continue;
    ++reports;
    const std::string text = readFile(entry.path());
    for (size_t i = 0; i < text.size(); ++i) {
      ASSERT_LT(static_cast<unsigned char>(text[i]), 0x80)
          << entry.path().filename() << " at byte " << i << ": "
          << text.substr(text.rfind('\n', i) + 1, 80);
    }
  }
  EXPECT_EQ(reports, 14);
  EXPECT_NE(dir.read("last.txt").find("->> "), std::string::npos);
}

// One binkd session of a system whose name is written in UTF-8.
std::string sessionLog() {
  const std::string log = readFile(kSource + "/examples/binkd.log");
  size_t start = 0;
  for (int i = 0; i < 2; ++i) start = log.find('\n', start) + 1;
  size_t end = start;
  for (int i = 0; i < 15; ++i) end = log.find('\n', end) + 1;
  std::string session = log.substr(start, end - start);
  const std::string sys = "SYS Station 145";
  session.replace(session.find(sys), sys.size(),
                  "SYS \xD0\xA1\xD1\x82\xD0\xB0\xD0\xBD\xD1\x86\xD0\xB8\xD1\x8F "
                  "\xC2\xAB\xD0\xAE\xD0\xB3\xC2\xBB M\xC3\xBCller BBS");
  return session;
}

TEST(NameCharacters, UtfEightNameInEitherReport) {
  TempDir dir;
  dir.write("binkd.log", sessionLog());
  dir.write("binkd.msd", readFile(kSource + "/msd/binkd.msd"));
  // As far as the narrowest column, the system table's, shows it.
  const std::string cp437Name = "??????? \xAE??\xAF M\x81";
  const std::string utf8Name =
      "\xD0\xA1\xD1\x82\xD0\xB0\xD0\xBD\xD1\x86\xD0\xB8\xD1\x8F \xC2\xAB\xD0\xAE\xD0\xB3\xC2\xBB "
      "M\xC3\xBC";
  const struct {
    const char* what;
    const char* charset;  // the log's CHARSET=, if any
    const char* reportCharset;
    const std::string& name;
  } cases[] = {
      {"CP437 report", " CHARSET=UTF-8", "CP437", cp437Name},
      {"UTF-8 report", " CHARSET=UTF-8", "UTF-8", utf8Name},
      {"UTF-8 report, charset told by the bytes", "", "UTF-8", utf8Name},
  };
  for (const auto& c : cases) {
    dir.write("run.cfg", std::string("MAILERLOG binkd.log MSDFILE=binkd.msd TASKNR=1 CREATE=2026") +
                             c.charset + "\nREPORT_CHARSET " + c.reportCharset +
                             "\nUSENAMES SYSTEM\n"
                             "STATISTIC SYSTEM INOUT DAY system.txt\n"
                             "STATISTIC LAST INOUT 5 last.txt\n");
    RunResult r = runProgram("norvek", {"-CFG:run.cfg", "-DAY:20", "-MONTH:2", "-YEAR:2026"},
                             dir.path());
    ASSERT_EQ(r.exitCode, 0) << c.what << "\n" << r.out;
    for (const char* report : {"system.txt", "last.txt"}) {
      EXPECT_NE(dir.read(report).find(c.name), std::string::npos)
          << c.what << " " << report << "\n" << dir.read(report);
    }
  }
}

}  // namespace
}  // namespace norvek::test
