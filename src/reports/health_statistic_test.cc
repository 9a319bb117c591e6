// End to end: session outcomes, failed calls, files and throughput read
// through the shipped binkd definition, the FA, TP and FI summary lines and
// the link health report, byte for byte against expected files whose
// figures were counted from the log by hand (see the comment below); and
// a configuration written before all this, whose reports keep their bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_util.h"

namespace norvek::test {
namespace {

const std::string kSource = NORVEK_SOURCE_DIR;
const std::string kFixtures = kSource + "/tests/fixtures/outcomes/";

// health.log, March 2026, by hand (seconds from the session line to its
// last line):
//   02 10:00 in  2:5020/40 OK      10s rcvd 4000 (1 file)
//   04 20:00 call 2:463/1 failed: timeout
//   05 01:00 in  2:5020/10 OK      10s rcvd 6000 sent 2000 (1 file each)
//   05 02:00 in  2:5020/20 failed   2s incorrect password
//   05 03:00 out 2:5020/20 failed  62s timeout! (after a rerror line)
//   05 03:00 in  2:5020/20 OK       4s (inside the one above)
//   05 05:00 call 2:5020/30 failed: Connection refused
//   05 06:00 in  2:5020/20 failed   3s incorrect password
//   05 07:00 call 2:5020/30 failed: Connection refused
//   05 09:00 call 2:5020/30 failed: {13} Permission denied (binkd 0.9 words)
//   05 10:00 out 2:5020/10 OK      10s sent 12000 (1 file); the other side
//            presents 2:463/10 first
//   05 11:00 in  Incomplete failed  5s "done (?, failed": never an address
//   05 12:00 in  2:5020/10 failed   1s cut off by "BEGIN service"
//   05 13:00 in  2:5020/10 OK       2s
// in:  8 sessions, 4 failed (50.0%), files 1 sent / 2 received
// out: 2 sessions, 1 failed (50.0%), 4 failed calls, files 1 / 0
// all: 10 sessions, 5 failed, 4 failed calls; 24000 bytes in 109 s of
//      session time: 220 bytes a second.
// Net 5020 on the 5th: 2:5020/30 (3 calls, no session), 2:5020/20 (3 of 4
// failed), 2:5020/10 (1 of 4 failed); 2:5020/40 not seen since the 2nd,
// 2:5020/50 never.
struct FixtureRun {
  TempDir dir;
  RunResult result;

  FixtureRun(const std::string& cfg, const std::vector<std::string>& files) {
    for (const std::string& name : files) dir.write(name, readFile(kFixtures + name));
    dir.write("binkd.msd", readFile(kSource + "/msd/binkd.msd"));
    result = runProgram("norvek", {"-CFG:./" + cfg}, dir.path());
  }
};

TEST(HealthReport, OutcomesCallsAndTheHealthReportMatchTheHandCount) {
  FixtureRun run("health.cfg", {"health.cfg", "health.log"});
  EXPECT_EQ(run.result.exitCode, 0) << run.result.out;
  // "done (?, ...)" ends its session, and a restart ends the one it cuts
  // off: no session is left without an end.
  EXPECT_EQ(run.result.out.find("WARNING"), std::string::npos) << run.result.out;
  for (const char* report :
       {"in.txt", "out.txt", "inout.txt", "health.txt", "group.txt", "system.txt", "last.txt"}) {
    EXPECT_EQ(run.dir.read(report), readFile(kFixtures + report + ".expected")) << report;
  }
  // The outgoing session is filed under the node called, not under the
  // first address the other side presented.
  EXPECT_EQ(run.dir.read("health.txt").find("2:463/10"), std::string::npos);
}

TEST(HealthReport, CommandLineDefinesItAsTheConfigurationDoes) {
  FixtureRun run("health.cfg", {"health.cfg", "health.log"});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.out;
  RunResult cmd = runProgram(
      "norvek",
      {"-CFG:./health.cfg", "-STAT=health,inout,month,./cmd-health.txt",
       "-STAT=health:n5020,inout,day,./cmd-group.txt", "-STAT=mailer,inout,month,./cmd.txt,CG,FA"},
      run.dir.path());
  ASSERT_EQ(cmd.exitCode, 0) << cmd.out;
  EXPECT_EQ(run.dir.read("cmd-health.txt"), run.dir.read("health.txt"));
  EXPECT_EQ(run.dir.read("cmd-group.txt"), run.dir.read("group.txt"));
  EXPECT_EQ(run.dir.read("cmd.txt"), run.dir.read("inout.txt"));
}

TEST(HealthReport, LanguageTextsReplaceTheNewLabels) {
  FixtureRun run("health.cfg", {"health.cfg", "health.log"});
  std::string cfg = run.dir.read("health.cfg");
  cfg += "LANGDEF\nFAILEDSESSIONS Fehlgeschlagen\nFAILEDCALLS Anrufe ohne Sitzung\n"
         "STATMODE 9 Verbindungsgesundheit\nHEALTHREASONS Gruende:\nENDLANGDEF\n";
  run.dir.write("health.cfg", cfg);
  RunResult result = runProgram("norvek", {"-CFG:./health.cfg"}, run.dir.path());
  ASSERT_EQ(result.exitCode, 0) << result.out;
  const std::string inout = run.dir.read("inout.txt");
  EXPECT_NE(inout.find("Fehlgeschlagen              : 5 (50.0%)\n"), std::string::npos) << inout;
  EXPECT_NE(inout.find("Anrufe ohne Sitzung         : 4\n"), std::string::npos) << inout;
  const std::string health = run.dir.read("health.txt");
  EXPECT_NE(health.find("Verbindungsgesundheit"), std::string::npos) << health;
  EXPECT_NE(health.find("\nGruende:\n"), std::string::npos) << health;
}

// The reports of old.cfg were written by the program before it read
// outcomes; the log holds every kind of line the new keywords read.
TEST(HealthReport, AnOldConfigurationKeepsItsReports) {
  FixtureRun run("old.cfg", {"old.cfg", "health.log", "old-binkd.msd"});
  EXPECT_EQ(run.result.exitCode, 0) << run.result.out;
  for (const char* report : {"old-month.txt", "old-system.txt", "old-top.txt", "old-last.txt"}) {
    EXPECT_EQ(run.dir.read(report), readFile(kFixtures + report + ".expected")) << report;
  }
}

}  // namespace
}  // namespace norvek::test
