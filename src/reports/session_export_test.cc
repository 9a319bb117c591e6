// The sessions export end to end: the real program over a small binkd
// log, its list compared with a hand count.
#include "reports/session_export.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "test_util.h"

namespace norvek {
namespace {

using test::readFile;
using test::runProgram;
using test::TempDir;

const std::string kSource = NORVEK_SOURCE_DIR;
const std::string kFixtures = kSource + "/tests/fixtures/formats/";

// Three sessions, one of a system whose name and sysop hold commas and
// quotes, one failed with its reason, as CSV and as JSON lines.
TEST(SessionExport, EveryCreditedSessionOnce) {
  TempDir dir;
  for (const char* name : {"sessions.cfg", "sessions.log"}) dir.write(name, readFile(kFixtures + name));
  dir.write("binkd.msd", readFile(kSource + "/msd/binkd.msd"));
  for (const char* exportName : {"sessions.csv", "sessions.jsonl"}) {
    auto result = runProgram("norvek",
                             {"-CFG:./sessions.cfg", "-DAY:20", "-MONTH:2", "-YEAR:2026",
                              std::string("-SESSIONS:") + exportName},
                             dir.path());
    ASSERT_EQ(result.exitCode, 0) << result.out;
  }
  // binkd.msd dates a session by its "connected" or "incoming session"
  // line and ends it with "done"; throughput is both ways' bytes over the
  // seconds: 179156 / 13 and 3077186 / 29, rounded.
  EXPECT_EQ(dir.read("sessions.csv"),
            "date,time,direction,address,system,sysop,line,duration_seconds,bytes_received,"
            "bytes_sent,files_in,files_out,speed_bps,throughput_bytes_per_second,outcome,reason,"
            "cost_own,cost_other\r\n"
            "2026-02-20,00:54:20,out,2:241/270,\"Bob's \"\"Point\"\", Inc\",\"Ann \"\"Q\"\" Smith\","
            "1,13,0,179156,0,1,0,13781,ok,,0.00,0.00\r\n"
            "2026-02-20,03:04:34,in,2:5020/712,Station 738,Sysop 507,1,29,3000000,77186,1,4,0,"
            "106110,ok,,0.00,0.00\r\n"
            "2026-02-20,03:10:00,in,2:5020/20,Incomplete,Incomplete,1,2,0,0,0,0,0,0,failed,"
            "`2:5020/20@fidonet': incorrect password,0.00,0.00\r\n");
  std::vector<nlohmann::json> lines;
  const std::string jsonl = dir.read("sessions.jsonl");
  for (size_t at = 0, end; (end = jsonl.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(nlohmann::json::parse(jsonl.substr(at, end - at)));
  }
  ASSERT_EQ(lines.size(), 3u) << jsonl;
  EXPECT_EQ(lines[0]["system"], "Bob's \"Point\", Inc");
  EXPECT_EQ(lines[0]["sysop"], "Ann \"Q\" Smith");
  EXPECT_EQ(lines[0]["bytes_sent"], 179156);
  EXPECT_EQ(lines[0]["reason"], nullptr);
  EXPECT_EQ(lines[1]["direction"], "in");
  EXPECT_EQ(lines[1]["bytes_received"], 3000000);
  EXPECT_EQ(lines[1]["files_out"], 4);
  EXPECT_EQ(lines[1]["throughput_bytes_per_second"], 106110);
  EXPECT_EQ(lines[2]["outcome"], "failed");
  EXPECT_EQ(lines[2]["reason"], "`2:5020/20@fidonet': incorrect password");
}

// The export is an output like a report: it may not be one of the inputs,
// and a run that fails leaves the previous export as it was.
TEST(SessionExport, NeverOverAnInputNorAfterAFailedRun) {
  TempDir dir;
  for (const char* name : {"sessions.cfg", "sessions.log"}) dir.write(name, readFile(kFixtures + name));
  dir.write("binkd.msd", readFile(kSource + "/msd/binkd.msd"));
  auto result = runProgram("norvek", {"-CFG:./sessions.cfg", "-SESSIONS:sessions.log"}, dir.path());
  EXPECT_EQ(result.exitCode, 255) << result.out;
  EXPECT_EQ(dir.read("sessions.log"), readFile(kFixtures + "sessions.log"));

  dir.write("old.csv", "old\n");
  dir.write("broken.cfg", readFile(kFixtures + "sessions.cfg") + "STATISTIC ROBOT IN DAY r.txt\n");
  result = runProgram("norvek", {"-CFG:./broken.cfg", "-SESSIONS:old.csv"}, dir.path());
  EXPECT_EQ(result.exitCode, 255) << result.out;
  EXPECT_EQ(dir.read("old.csv"), "old\n");
}

}  // namespace
}  // namespace norvek
