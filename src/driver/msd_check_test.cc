// End to end: the definition check (--check-msd) run by the real program
// on a binkd log through binkd's definition, and on a qico log through the
// same definition, which must find nothing; its text is compared byte for
// byte with the expected files, whose figures were counted from the logs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "driver/msd_check.h"
#include "test_util.h"

namespace norvek::test {
namespace {

const std::string kSource = NORVEK_SOURCE_DIR;

// binkd writes no year: the log's file time gives it, as CREATE=FILE does.
void setModified(const std::string& name, long seconds) {
  struct timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), times, 0), 0) << name;
}

struct CheckRun {
  const char* log;       // under tests/fixtures/
  std::vector<std::string> args;  // the log is "mailer.log", the definition "check.msd"
  const char* expected;  // under tests/fixtures/check/
  int exitCode;
};

void PrintTo(const CheckRun& c, std::ostream* os) { *os << c.expected; }

class MsdCheckText : public ::testing::TestWithParam<CheckRun> {};

// level2.log holds 6 sessions (4 in, 2 out; 2 failed: a "done (?, failed"
// and a "done (from ..., failed"), 3 calls, one of them failed, and five
// "pwd protected session" lines that mean neither a start nor an end.
// qico.log has no line in binkd's layout: no date, no sign, no session,
// and its 11 lines with session words are listed (the first 10).
TEST_P(MsdCheckText, MatchesExpectedText) {
  const CheckRun& c = GetParam();
  TempDir dir;
  dir.write("check.msd", readFile(kSource + "/msd/binkd.msd"));
  dir.write("mailer.log", readFile(kSource + "/tests/fixtures/" + c.log));
  setModified(dir.file("mailer.log"), 1774008000);  // 20.03.2026 12:00 UTC
  Started started = startProgram("norvek", c.args, dir.path(), {}, true);
  RunResult result = finishProgram(started);
  EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
  EXPECT_EQ(result.out, readFile(kSource + "/tests/fixtures/check/" + c.expected));
  // Nothing else is written: no report, no index, no debug log.
  EXPECT_EQ(dir.read("mailer.log"), readFile(kSource + "/tests/fixtures/" + c.log));
}

INSTANTIATE_TEST_SUITE_P(
    Logs, MsdCheckText,
    ::testing::Values(
        CheckRun{"binkd/level2.log", {"--check-msd", "check.msd", "mailer.log"},
                 "binkd.txt.expected", 0},
        CheckRun{"mailers/qico.log", {"-CHECKMSD:check.msd", "mailer.log"},
                 "qico-binkd.txt.expected", 1}));

// A check that cannot be made writes no text and says why with the
// program's usual exit codes.
TEST(MsdCheck, FailsWithoutText) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* message;  // in standard error
  };
  const Case cases[] = {
      {{"--check-msd", "good.msd", "missing.log"}, 1, "missing.log"},
      {{"--check-msd", "broken.msd", "mailer.log"}, 255, "'DATE MONTH' not configured"},
      {{"--check-msd", "missing.msd", "mailer.log"}, 255, "Could not open MSD-file missing.msd"},
      {{"--check-msd", "good.msd"}, 255, "Missing file name after '--check-msd'"},
      {{"-CHECKMSD:", "mailer.log"}, 255, "No file name given in '-CHECKMSD:'"},
  };
  TempDir dir;
  dir.write("good.msd", readFile(kSource + "/msd/binkd.msd"));
  dir.write("broken.msd", "DATE_DAY 3\nTIME 10,8\n");
  dir.write("mailer.log", readFile(kSource + "/tests/fixtures/binkd/level2.log"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    RunResult result = finishProgram(startProgram("norvek", c.args, dir.path(), {}, true));
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
}

// On a terminal the text stands below the banner as plain lines: nothing
// is drawn over it, and the cursor is not sent back up when the run ends.
TEST(MsdCheck, TerminalGetsPlainTextBelowTheBanner) {
  TempDir dir;
  dir.write("check.msd", readFile(kSource + "/msd/binkd.msd"));
  dir.write("mailer.log", readFile(kSource + "/tests/fixtures/binkd/level2.log"));
  RunResult result =
      runOnPty("norvek", {"--check-msd", "check.msd", "mailer.log"}, dir.path(), 20, false);
  EXPECT_EQ(result.exitCode, 0) << result.out;
  const size_t text = result.out.find("Definition check.msd");
  ASSERT_NE(text, std::string::npos) << result.out;
  const std::string after = result.out.substr(text);
  EXPECT_NE(after.find("Verdict: 6 sessions found"), std::string::npos) << after;
  EXPECT_EQ(after.find("\x1b["), std::string::npos) << after;
}

TEST(MsdCheck, SessionWordsAreWholeWordsInAnyCase) {
  const std::pair<const char*, bool> cases[] = {
      {"ttyS0[1201]: *** CONNECT 33600/ARQ", true},
      {"[1210] done (to 2:5020/100@fidonet, OK", true},
      {"Incoming call successful (rc=0)", true},
      {"call to 2:5030/18 failed: NO CARRIER", true},
      {"starting inbound EMSI Session", true},
      {"[1210] connected", false},
      {"calling Far Node, 2:5030/7", false},
      {"sessions: 12, recalled", false},
      {"rcvd: done_list.txt", false},
  };
  for (const auto& [line, expected] : cases) {
    EXPECT_EQ(looksLikeSessionLine(line), expected) << line;
  }
}

}  // namespace
}  // namespace norvek::test
