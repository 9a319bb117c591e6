// End to end: setups another user, another run or the system itself makes
// hostile (a link planted in a shared folder, a FIFO where a report goes, a
// file size limit, a second run, a run killed long ago, crafted log and
// index bytes). None of them may make the program destroy a file, write
// where it was not asked to, hang, or report a failure as success.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "driver/run.h"
#include "logs/index_file.h"
#include "platform/file.h"
#include "test_util.h"

namespace norvek::test {
namespace {

const std::string kFixtures = std::string(NORVEK_SOURCE_DIR) + "/tests/fixtures/reports/";
const std::vector<std::string> kWanted = {"-CFG:run.cfg", "-DAY:6", "-MONTH:3", "-YEAR:2000"};
const std::string kLog = "MAILERLOG calls.log MSDFILE=./calls.msd\n";
const std::string kIndexedLog = "MAILERLOG calls.log MSDFILE=./calls.msd INDEX=./calls.idx\n";
const std::string kReports =
    "STATISTIC MAILER INOUT DAY day.txt\n"
    "STATISTIC MAILER INOUT ALL all.txt\n";
// Somebody else's user, for links planted by "another user".
constexpr uid_t kOtherUser = 65534;

void copyLogAndMsd(const TempDir& dir) {
  for (const char* name : {"calls.log", "calls.msd"}) dir.write(name, readFile(kFixtures + name));
}

// The settings of the reports' own end-to-end test, whose expected day
// report was worked out by hand: main.cfg without its log and statistics.
std::string mainSettings() {
  std::string settings;
  const std::string cfg = readFile(kFixtures + "main.cfg");
  for (size_t at = 0, end; at < cfg.size(); at = end + 1) {
    end = cfg.find('\n', at);
    const std::string line = cfg.substr(at, end - at);
    if (line.rfind("MAILERLOG", 0) != 0 && line.rfind("STATISTIC", 0) != 0) settings += line + "\n";
  }
  return settings;
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Every regular file under the folder (links and FIFOs not followed), with
// its bytes.
std::map<std::string, std::string> snapshot(const TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (!std::filesystem::is_regular_file(entry.symlink_status())) continue;
    files[entry.path().lexically_relative(dir.path()).string()] = readFile(entry.path().string());
  }
  return files;
}

// The names in the folder, hidden ones too.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A folder anybody may write, with the sticky bit, as /tmp is, and in it a
// link to victim.txt that another user planted.
void plantLink(const TempDir& dir, const std::string& link) {
  mkdir(dir.file("shared").c_str(), 0777);
  ASSERT_EQ(chmod(dir.file("shared").c_str(), 01777), 0);
  ASSERT_EQ(symlink(dir.file("victim.txt").c_str(), dir.file(link).c_str()), 0);
  ASSERT_EQ(lchown(dir.file(link).c_str(), kOtherUser, kOtherUser), 0);
}

struct Hostile {
  const char* what;
  std::function<void(const TempDir&)> setUp;
  std::string cfg;
  std::vector<std::string> args;  // before the wanted date
  std::string message;            // shown once
  bool needsRoot = false;         // to plant a link as another user
};

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.what; }

class HostileSetups : public ::testing::TestWithParam<Hostile> {};

// Each setup ends the run at once with an error that names the file, and
// leaves every file as it was: no report, index or debug log is written,
// and the message is shown once.
TEST_P(HostileSetups, EndTheRunBeforeAnythingIsWritten) {
  const Hostile& h = GetParam();
  if (h.needsRoot && geteuid() != 0) GTEST_SKIP() << "planting another user's link needs root";
  TempDir dir;
  copyLogAndMsd(dir);
  dir.write("victim.txt", "precious\n");
  dir.write("day.txt", "the day report of yesterday\n");
  dir.write("calls.idx", "the index of yesterday\n");
  dir.write("run.cfg", h.cfg);
  h.setUp(dir);
  const auto before = snapshot(dir);
  std::vector<std::string> args = h.args;
  args.insert(args.end(), kWanted.begin(), kWanted.end());
  RunResult r = runProgram("norvek", args, dir.path());
  EXPECT_EQ(r.exitCode, 255) << r.out;
  EXPECT_EQ(count(r.out, h.message), 1u) << r.out;
  EXPECT_EQ(snapshot(dir), before);
}

void noSetUp(const TempDir&) {}

INSTANTIATE_TEST_SUITE_P(
    Outputs, HostileSetups,
    ::testing::Values(
        Hostile{"PlantedLinkAsReport", [](const TempDir& d) { plantLink(d, "shared/day.txt"); },
                kLog + "STATISTIC MAILER INOUT DAY shared/day.txt\n", {},
                "Report 'shared/day.txt': a link in a shared sticky folder, owned by another "
                "user: not followed. Nothing is written..",
                true},
        Hostile{"PlantedLinkAsIndex", [](const TempDir& d) { plantLink(d, "shared/calls.idx"); },
                "MAILERLOG calls.log MSDFILE=./calls.msd INDEX=./shared/calls.idx\n" + kReports,
                {},
                "Index file './shared/calls.idx': a link in a shared sticky folder, owned by "
                "another user: not followed. Nothing is written..",
                true},
        Hostile{"PlantedLinkAsNewDebugLog", [](const TempDir& d) { plantLink(d, "shared/d.log"); },
                kLog + kReports, {"-LOGNEW:shared/d.log"},
                "(a link in a shared sticky folder, owned by another user: not followed)", true},
        Hostile{"PlantedLinkAsAppendedDebugLog",
                [](const TempDir& d) { plantLink(d, "shared/d.log"); }, kLog + kReports,
                {"-LOGAPPEND:shared/d.log"},
                "(a link in a shared sticky folder, owned by another user: not followed)", true},
        Hostile{"NewDebugLogIsAReport", noSetUp, kLog + kReports, {"-LOGNEW:day.txt"},
                "Debug log 'day.txt' is also the report 'day.txt'. Nothing is written.."},
        Hostile{"AppendedDebugLogIsAReport", noSetUp, kLog + kReports, {"-logappend:day.txt"},
                "Debug log 'day.txt' is also the report 'day.txt'. Nothing is written.."},
        Hostile{"EarlierDebugLogIsAReport", noSetUp, kLog + kReports,
                {"-LOGNEW:day.txt", "-LOGNEW:d.log"},
                "Debug log 'day.txt' is also the report 'day.txt'. Nothing is written.."},
        Hostile{"NewDebugLogIsTheIndex", noSetUp, kIndexedLog + kReports, {"-LOGNEW:calls.idx"},
                "Debug log 'calls.idx' is also the index file './calls.idx'. Nothing is "
                "written.."},
        Hostile{"ConfiguredDebugLogIsTheIndex", noSetUp,
                "LOGFILE ./calls.idx 4 NEW\n" + kIndexedLog + kReports, {},
                "Debug log './calls.idx' is also the index file './calls.idx'. Nothing is "
                "written.."},
        Hostile{"FifoAsReport",
                [](const TempDir& d) { ASSERT_EQ(mkfifo(d.file("fifo.txt").c_str(), 0644), 0); },
                kLog + kReports + "STATISTIC MAILER IN WEEK fifo.txt\n", {},
                "Report 'fifo.txt': a FIFO or socket, not a file. Nothing is written.."},
        Hostile{"FifoAsIndex",
                [](const TempDir& d) { ASSERT_EQ(mkfifo(d.file("fifo.idx").c_str(), 0644), 0); },
                "MAILERLOG calls.log MSDFILE=./calls.msd INDEX=./fifo.idx\n" + kReports, {},
                "Index file './fifo.idx': a FIFO or socket, not a file. Nothing is written.."}),
    [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.what); });

// A link in a shared folder that the caller owns is the caller's own
// wish: it is followed as before.
TEST(HostileSetups, OwnLinkInASharedFolderIsFollowed) {
  TempDir dir;
  copyLogAndMsd(dir);
  dir.write("target.txt", "old\n");
  mkdir(dir.file("shared").c_str(), 0777);
  ASSERT_EQ(chmod(dir.file("shared").c_str(), 01777), 0);
  ASSERT_EQ(symlink(dir.file("target.txt").c_str(), dir.file("shared/day.txt").c_str()), 0);
  dir.write("run.cfg", kLog + "STATISTIC MAILER INOUT DAY shared/day.txt\n" +
                           "STATISTIC MAILER INOUT DAY day.txt\n");
  RunResult r = runProgram("norvek", kWanted, dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(dir.read("target.txt"), dir.read("day.txt"));
}

// The bytes waiting in a pipe.
int pending(int fd) {
  int n = 0;
  return ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
}

// A run stopped while its reports are being built leaves the index as it
// was, like the reports. The run is held in the middle of its reports by
// a report on its standard output, a pipe the test does not read yet.
TEST(HostileSetups, StopWhileBuildingReportsLeavesTheIndex) {
  TempDir dir;
  copyLogAndMsd(dir);
  const std::string log = dir.read("calls.log");
  dir.write("calls.log", log.substr(0, log.find("06.03.00 14:00")));
  dir.write("run.cfg", kIndexedLog + kReports);
  ASSERT_EQ(runProgram("norvek", kWanted, dir.path()).exitCode, 0);
  dir.write("calls.log", log);
  const auto before = snapshot(dir);
  std::string cfg = kIndexedLog + kReports;
  for (int i = 0; i < 60; ++i) cfg += "STATISTIC MAILER INOUT ALL /dev/stdout\n";
  dir.write("run.cfg", cfg);
  Started run = startProgram("norvek", kWanted, dir.path());
  // Held once the pipe is full and stays so.
  int last = -1;
  ASSERT_TRUE(waitFor([&] {
    int now = pending(run.outFd);
    bool still = now == last && now > 32 * 1024;
    last = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return still;
  }));
  kill(run.pid, SIGTERM);
  RunResult r = finishProgram(run);
  EXPECT_EQ(r.exitCode, 128 + SIGTERM) << r.out.substr(r.out.size() - 300);
  EXPECT_NE(r.out.find("Stopped by SIGTERM."), std::string::npos);
  auto after = snapshot(dir);
  after["run.cfg"] = before.at("run.cfg");
  EXPECT_EQ(after, before);
  // Not stopped, the run writes a new index.
  dir.write("run.cfg", kIndexedLog + kReports);
  ASSERT_EQ(runProgram("norvek", kWanted, dir.path()).exitCode, 0);
  EXPECT_NE(dir.read("calls.idx"), before.at("calls.idx"));
}

// Under a file size limit the run is not killed by SIGXFSZ: the write
// fails, the message names the file and the reason, the exit code is the
// disk write error's, and no temporary file is left.
TEST(HostileSetups, FileSizeLimitEndsTheRunWithAMessage) {
  TempDir dir;
  copyLogAndMsd(dir);
  dir.write("run.cfg", kLog + kReports);
  dir.write("day.txt", "the day report of yesterday\n");
  const std::string script = "cd '" + dir.path() + "' && ulimit -f 1 && exec '" +
                             binary("norvek") + "' -CFG:run.cfg -DAY:6 -MONTH:3 -YEAR:2000 " +
                             ">out.txt 2>&1";
  const int status = std::system(("sh -c \"" + script + "\"").c_str());
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 101);
  const std::string out = dir.read("out.txt");
  EXPECT_NE(out.find("Could not write output file 'day.txt'.. (File too large)\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("RUNTIME ERROR"), std::string::npos) << out;
  EXPECT_EQ(dir.read("day.txt"), "the day report of yesterday\n");
  EXPECT_EQ(namesIn(dir.path()),
            (std::vector<std::string>{"calls.log", "calls.msd", "day.txt", "out.txt", "run.cfg"}));
}

// Reads from the pipe until `text` has come or about six seconds passed.
bool readUntil(int fd, const std::string& text, std::string& seen) {
  for (int i = 0; i < 60 && seen.find(text) == std::string::npos; ++i) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[4096];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, size_t(n));
  }
  return seen.find(text) != std::string::npos;
}

// Two runs writing into one folder take turns: the second waits, telling
// why after a few seconds, or with -NOWAIT gives up at once.
TEST(HostileSetups, ASecondRunWaitsForTheFirst) {
  TempDir dir;
  copyLogAndMsd(dir);
  dir.write("run.cfg", mainSettings() + kLog + kReports);
  // The first run: here, the test holding the folder's lock.
  int folder = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(flock(folder, LOCK_EX), 0);
  std::vector<std::string> args = kWanted;
  args.push_back("-NOWAIT");
  RunResult r = runProgram("norvek", args, dir.path());
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_NE(r.out.find("Another run is writing into the folder '.'; not waiting (-NOWAIT).."),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(fileExists(dir.file("day.txt")));

  Started second = startProgram("norvek", kWanted, dir.path());
  std::string seen;
  EXPECT_TRUE(readUntil(second.outFd, "Waiting for another run writing into the folder '.'..",
                        seen))
      << seen;
  EXPECT_FALSE(fileExists(dir.file("day.txt")));
  close(folder);
  r = finishProgram(second);
  EXPECT_EQ(r.exitCode, 0) << seen << r.out;
  EXPECT_EQ(dir.read("day.txt"), readFile(kFixtures + "day.txt.expected"));
}

// What a killed run left beside a report is removed by the next run; a
// file of a run still alive and a name of another kind stay.
TEST(HostileSetups, LeftoversOfRunsThatAreGoneAreRemoved) {
  TempDir dir;
  copyLogAndMsd(dir);
  dir.write("run.cfg", kLog + kReports);
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string dead = ".day.txt.norvek-" + std::to_string(gone) + "-Ab12Cd";
  const std::string alive = ".day.txt.norvek-" + std::to_string(getpid()) + "-Ab12Cd";
  for (const std::string& name : {dead, alive, std::string(".day.txt.Ab12Cd")}) {
    dir.write(name, "half a report\n");
  }
  RunResult r = runProgram("norvek", kWanted, dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(namesIn(dir.path()),
            (std::vector<std::string>{".day.txt.Ab12Cd", alive, "all.txt", "calls.log",
                                      "calls.msd", "day.txt", "run.cfg"}));
}

// A report replaced by a run as root keeps its owner, group and mode, but
// never the set-user or set-group bit.
TEST(HostileSetups, ReplacedReportKeepsOwnerAndMode) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file away needs root";
  TempDir dir;
  copyLogAndMsd(dir);
  dir.write("run.cfg", mainSettings() + kLog + kReports);
  dir.write("day.txt", "old\n");
  ASSERT_EQ(chown(dir.file("day.txt").c_str(), kOtherUser, kOtherUser), 0);
  ASSERT_EQ(chmod(dir.file("day.txt").c_str(), 06754), 0);
  ASSERT_EQ(runProgram("norvek", kWanted, dir.path()).exitCode, 0);
  struct stat st;
  ASSERT_EQ(stat(dir.file("day.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kOtherUser);
  EXPECT_EQ(st.st_gid, kOtherUser);
  EXPECT_EQ(st.st_mode & 07777, 0754u);
  EXPECT_EQ(dir.read("day.txt"), readFile(kFixtures + "day.txt.expected"));
}

// A report the user may write in a folder he may not: the message names
// the folder as the reason.
TEST(HostileSetups, UnwritableFolderIsNamed) {
  if (geteuid() != 0) GTEST_SKIP() << "switching to another user needs root";
  TempDir dir;
  copyLogAndMsd(dir);
  dir.write("run.cfg", kLog + kReports);
  dir.write("day.txt", "old\n");
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(dir.file("day.txt").c_str(), 0666), 0);
  RunResult r = finishProgram(startProgram("norvek", kWanted, dir.path(), {}, false, kOtherUser));
  EXPECT_EQ(r.exitCode, 255) << r.out;
  EXPECT_NE(r.out.find("Could not create output file 'day.txt'.. (its folder '.' cannot be "
                       "written: Permission denied)"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(dir.read("day.txt"), "old\n");
}

// A caller's system name with escape sequences, a bell and a backspace
// reaches the report with each control byte shown as one visible byte.
TEST(HostileSetups, ControlBytesFromTheLogDoNotReachTheReports) {
  TempDir dir;
  std::string log = readFile(std::string(NORVEK_SOURCE_DIR) + "/tests/fixtures/binkd/level3.log");
  const std::string sys = "SYS Hundred BBS";
  log.replace(log.find(sys), sys.size(), "SYS Hun\x1B[31m\x07\x08\x7F" "dred");
  dir.write("binkd.log", log);
  dir.write("run.cfg", "MAILERLOG binkd.log MSDFILE=" + std::string(NORVEK_SOURCE_DIR) +
                           "/msd/binkd.msd TASKNR=1 CREATE=2025\nUSENAMES SYSTEM\n"
                           "STATISTIC LAST INOUT 10 last.txt\n");
  RunResult r =
      runProgram("norvek", {"-CFG:run.cfg", "-DAY:14", "-MONTH:3", "-YEAR:2025"}, dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string report = dir.read("last.txt");
  EXPECT_NE(report.find("Hun?[31m???dred"), std::string::npos) << report;
  for (char c : report) {
    EXPECT_FALSE((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F) << int(c);
  }
}

// The index is only trusted where it cannot hide sessions: an entry that
// points at a later line of its day, or a file with more entries than its
// dates have days, is not used, and the day's sessions are all counted.
TEST(HostileSetups, AnIndexThatWouldHideSessionsIsNotTrusted) {
  struct Case {
    const char* what;
    std::function<void(std::string& index, const std::string& log)> craft;
    const char* warning;
  } cases[] = {
      {"LaterLineOfTheDay",
       [](std::string& index, const std::string& log) {
         // The entry of 6 March 2000 points at the day's second call.
         const std::string date("\x06\x03\xD0\x07", 4);
         const size_t at = index.find(date);
         ASSERT_NE(at, std::string::npos);
         const uint32_t later = uint32_t(log.find("06.03.00 08:40"));
         for (int i = 0; i < 4; ++i) index[at + 4 + size_t(i)] = char(later >> (8 * i));
       },
       "Index file './calls.idx' does not fit 'calls.log' any more; the log is read from its "
       "start and the index built again."},
      {"MoreEntriesThanDays",
       [](std::string& index, const std::string&) {
         const std::string date("\x06\x03\xD0\x07", 4);
         const std::string entry = index.substr(index.find(date), IndexFile::kRecordSize);
         // Far more than the 561 days from the log's first date to its last.
         for (int i = 0; i < 2000; ++i) index += entry;
       },
       "Index file './calls.idx' is not an index file. Ignoring."},
  };
  for (const Case& c : cases) {
    TempDir dir;
    copyLogAndMsd(dir);
    dir.write("run.cfg", mainSettings() + kIndexedLog + "STATISTIC MAILER INOUT DAY day.txt\n");
    ASSERT_EQ(runProgram("norvek", kWanted, dir.path()).exitCode, 0);
    std::string index = dir.read("calls.idx");
    c.craft(index, dir.read("calls.log"));
    dir.write("calls.idx", index);
    RunResult r = runProgram("norvek", kWanted, dir.path());
    EXPECT_EQ(r.exitCode, 0) << c.what << r.out;
    EXPECT_NE(r.out.find(c.warning), std::string::npos) << c.what << r.out;
    EXPECT_EQ(dir.read("day.txt"), readFile(kFixtures + "day.txt.expected")) << c.what;
  }
}

// A comment line far longer than a line's window is skipped whole in the
// configuration and in an MSD file: its rest is no keyword.
TEST(HostileSetups, LongCommentsAreSkippedWhole) {
  TempDir dir;
  copyLogAndMsd(dir);
  const std::string comment = "; " + std::string(3000, 'x') + " STATISTIC\n";
  dir.write("calls.msd", comment + dir.read("calls.msd"));
  dir.write("run.cfg", comment + mainSettings() + kLog + "STATISTIC MAILER INOUT DAY day.txt\n");
  RunResult r = runProgram("norvek", kWanted, dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(dir.read("day.txt"), readFile(kFixtures + "day.txt.expected"));
}

// A debug log that cannot take its lines (a full disk) is told once, and
// the run goes on.
TEST(HostileSetups, AFullDebugLogIsToldOnce) {
  TempDir dir;
  copyLogAndMsd(dir);
  dir.write("run.cfg", kLog + kReports);
  std::vector<std::string> args = kWanted;
  args.push_back("-LOGNEW:/dev/full");
  RunResult r = runProgram("norvek", args, dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(count(r.out, "Could not write logfile (/dev/full).. (No space left on device)"), 1u)
      << r.out;
}

// A stop signal noticed after the first file went in place comes too late
// to leave the previous files: the run ends as completed and says so.
TEST(HostileSetups, ALateStopSignalEndsTheRunAsCompleted) {
  for (bool committing : {false, true}) {
    FakePlatform platform;
    norvek::Run run(platform, kFlavourNorvek, {});
    if (committing) run.pending.commitAll(run.rep);
    RunEnd end;
    end.stop = SIGTERM;
    const int code = norvek::endRun(run, end);
    const auto& shown = platform.fakeConsole.plain;
    if (committing) {
      EXPECT_EQ(code, 0);
      EXPECT_EQ(shown, std::vector<std::string>{"SIGTERM came after the new files were being "
                                                "put in place; the run was completed."});
    } else {
      EXPECT_EQ(code, 128 + SIGTERM);
      EXPECT_EQ(shown, std::vector<std::string>{"Stopped by SIGTERM."});
    }
  }
}

}  // namespace
}  // namespace norvek::test
