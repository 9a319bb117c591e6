// End to end: one typo in a configuration must never destroy a file, and a
// run that fails half-way leaves the previous reports as they were.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/file.h"
#include "test_util.h"

namespace norvek::test {
namespace {

// Ends in a slash because fixture names are appended to it directly.
const std::string kFixtures = std::string(NORVEK_SOURCE_DIR) + "/tests/fixtures/reports/";

// A small run: one mailer log through its MSD file, two reports.
const std::string kLog = "MAILERLOG calls.log MSDFILE=./calls.msd\n";
// Relative names: the runs start in the test's own folder, so day.txt and all.txt land there and a
// check can read them back by the same name.
const std::string kReports =
    "STATISTIC MAILER INOUT DAY day.txt\n"
    "STATISTIC MAILER INOUT ALL all.txt\n";

// The tests work on copies, so a run that did overwrite its input would spoil the temporary folder
// and not the fixture that the next test reads.
void copyLogAndMsd(const TempDir& dir) {
  for (const char* name : {"calls.log", "calls.msd"}) dir.write(name, readFile(kFixtures + name));
}

// The statistics and settings of the reports' own end-to-end test, whose
// expected files were worked out by hand (without its MAILERLOG line).
std::string mainReports() {
  // Cuts the first MAILERLOG line together with its newline. With the keyword at offset 40 and the
  // newline at 75, 75 + 1 - 40 = 36 bytes go and the next line moves up whole. A main.cfg without
  // that keyword would make erase throw, as npos lies past the end.
  std::string cfg = readFile(kFixtures + "main.cfg");
  const size_t log = cfg.find("MAILERLOG");
  return cfg.erase(log, cfg.find('\n', log) + 1 - log);
}

// One run in which an output is the same file as an input or as another output. The case passes
// when the run refuses with `message` and the inputs keep their bytes.
struct Clash {
  const char* what;
  std::string cfg;                 // run.cfg
  std::vector<std::string> args;  // besides -CFG:run.cfg
  std::string message;             // the error shown
};

// GoogleTest finds this by its name and the argument's type, and then shows the case's name in a
// failure instead of the bytes of the struct.
void PrintTo(const Clash& c, std::ostream* os) { *os << c.what; }

class Clashes : public ::testing::TestWithParam<Clash> {};

// Runs one case in a fresh folder: save the input bytes, run the program, then compare. The
// comparison is by content, so it catches an input that was truncated, replaced or appended to,
// whatever the program printed.
TEST_P(Clashes, LeaveEveryInputAsItWas) {
  const Clash& c = GetParam();
  TempDir dir;
  copyLogAndMsd(dir);
  // Same bytes as calls.log but a file of its own, so cases can use it as a second mailer log or
  // as a request log.
  dir.write("other.log", readFile(kFixtures + "calls.log"));
  dir.write("more.cfg", "; included\n");
  dir.write("run.cfg", c.cfg);
  // The target is relative and resolves beside the link. The clash through link.txt can only be
  // found by comparing the files behind the names, as the names differ.
  ASSERT_EQ(symlink("calls.log", dir.file("link.txt").c_str()), 0);
  std::map<std::string, std::string> before;
  for (const char* name : {"calls.log", "calls.msd", "other.log", "more.cfg", "run.cfg"}) {
    before[name] = dir.read(name);
  }
  std::vector<std::string> args = c.args;
  // The case's own options come first, so a -LOGNEW or -LOGAPPEND is met on the command line
  // before the configuration file is even named.
  args.push_back("-CFG:run.cfg");
  args.insert(args.end(), {"-DAY:6", "-MONTH:3", "-YEAR:2000"});
  RunResult r = runProgram("norvek", args, dir.path());
  EXPECT_EQ(r.exitCode, 255) << r.out;
  EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
  for (const auto& [name, bytes] : before) EXPECT_EQ(dir.read(name), bytes) << name;
  // Nothing is written at all: no report, no index, no left-over.
  EXPECT_FALSE(fileExists(dir.file("day.txt")));
  // ReportIsTheLog declares day.txt as a sound report ahead of the clashing one, so the missing
  // day.txt shows that the clash ends the run before the first report is put in place.
  EXPECT_FALSE(fileExists(dir.file("calls.idx")));
}

// Many pairs spell the same file differently, such as 'calls.msd' and './calls.msd', and the
// message quotes both spellings as they were given. The lambda makes `what` the test name's
// suffix, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Outputs, Clashes,
    ::testing::Values(
        Clash{"ReportIsTheLog", kLog + "STATISTIC MAILER IN DAY day.txt\nSTATISTIC MAILER IN DAY calls.log\n", {},
              "Report 'calls.log' is also the mailer log 'calls.log'. Nothing is written.."},
        Clash{"ReportIsTheConfiguration", kLog + "STATISTIC MAILER IN WEEK run.cfg\n", {},
              "Report 'run.cfg' is also the configuration file 'run.cfg'. Nothing is written.."},
        Clash{"ReportIsTheMsdFile", kLog + "STATISTIC MAILER IN WEEK calls.msd\n", {},
              "Report 'calls.msd' is also the MSD file './calls.msd'. Nothing is written.."},
        Clash{"ReportIsTheRequestLog",
              kLog + "REQUESTLOG other.log TYPE=MXBUCK\n" + kReports +
                  "STATISTIC FREQ DAY other.log\n",
              {}, "Report 'other.log' is also the request log 'other.log'. Nothing is written.."},
        Clash{"ReportIsALinkToTheLog", kLog + "STATISTIC MAILER IN WEEK link.txt\n", {},
              "Report 'link.txt' is also the mailer log 'calls.log'. Nothing is written.."},
        Clash{"ReportIsTheIncludeFile",
              kLog + "INCLUDE ./more.cfg\nSTATISTIC MAILER IN WEEK more.cfg\n", {},
              "Report 'more.cfg' is also the include file './more.cfg'. Nothing is written.."},
        Clash{"IndexIsTheConfiguration",
              "MAILERLOG calls.log MSDFILE=./calls.msd INDEX=./run.cfg\n" + kReports, {},
              "Index file './run.cfg' is also the configuration file 'run.cfg'. Nothing is "
              "written.."},
        Clash{"IndexIsAnotherLog",
              "MAILERLOG calls.log MSDFILE=./calls.msd INDEX=./other.log\n"
              "MAILERLOG other.log MSDFILE=./calls.msd\n" + kReports, {},
              "Index file './other.log' is also the mailer log 'other.log'. Nothing is "
              "written.."},
        Clash{"IndexIsTheMsdFile",
              "MAILERLOG calls.log MSDFILE=./calls.msd INDEX=./calls.msd\n" + kReports, {},
              "Index file './calls.msd' is also the MSD file './calls.msd'. Nothing is "
              "written.."},
        Clash{"NewDebugLogIsTheLog", kLog + kReports, {"-LOGNEW:calls.log"},
              "Debug log 'calls.log' is also the mailer log 'calls.log'. Nothing is written.."},
        Clash{"AppendedDebugLogIsTheLog", kLog + kReports, {"-LOGAPPEND:calls.log"},
              "Debug log 'calls.log' is also the mailer log 'calls.log'. Nothing is written.."},
        Clash{"EarlierDebugLogIsTheConfiguration", kLog + kReports,
              {"-LOGNEW:run.cfg", "-LOGNEW:dbg.log"},
              "Debug log 'run.cfg' is also the configuration file 'run.cfg'. Nothing is "
              "written.."},
        Clash{"ConfiguredDebugLogIsTheMsdFile", "LOGFILE ./calls.msd 4 NEW\n" + kLog + kReports,
              {}, "Debug log './calls.msd' is also the MSD file './calls.msd'. Nothing is written.."},
        Clash{"ReportIsTheDebugLog", kLog + kReports + "STATISTIC MAILER IN WEEK dbg.log\n",
              {"-LOGNEW:dbg.log"},
              "Debug log 'dbg.log' is also the report 'dbg.log'. Nothing is written.."},
        Clash{"ReportIsTheIndex",
              "MAILERLOG calls.log MSDFILE=./calls.msd INDEX=./calls.idx\n" + kReports +
                  "STATISTIC MAILER IN WEEK calls.idx\n",
              {}, "Index file './calls.idx' is also the report 'calls.idx'. Nothing is written.."}),
    [](const ::testing::TestParamInfo<Clash>& info) { return std::string(info.param.what); });

// A configuration that ends with an error before its logs are known still
// may not write its debug log over one of its inputs.
TEST(FileSafety, DebugLogOfAFailedConfigurationIsChecked) {
  TempDir dir;
  // Day 99 is the error that ends the configuration. No log or report is declared, so run.cfg
  // itself is the only input the debug log can clash with.
  dir.write("run.cfg", "DAY 99\n");
  RunResult r = runProgram("norvek", {"-LOGNEW:run.cfg", "-CFG:run.cfg"}, dir.path());
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(dir.read("run.cfg"), "DAY 99\n");
  EXPECT_NE(r.out.find("Debug log 'run.cfg' is also the configuration file 'run.cfg'. Nothing is "
                       "written.."),
            std::string::npos)
      << r.out;
}

// A file system that fills up during the run: the previous index and
// reports stay whole. Needs a private mount; skipped where that is not
// allowed.
TEST(FileSafety, AFullFileSystemLeavesThePreviousFilesWhole) {
  // Tries the very kind of namespace the script needs: -r maps the caller to root inside it, which
  // allows the mount, and -m keeps that mount private, so it vanishes with the shell.
  if (std::system("unshare -rm true >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "no private mounts here";
  }
  TempDir dir;
  copyLogAndMsd(dir);
  dir.write("run.cfg",
            "MAILERLOG calls.log MSDFILE=./calls.msd INDEX=./calls.idx\n" + mainReports());
  // Runs the program twice in a 64 KB tmpfs: once with room, then after dd has filled the rest.
  // Outputs, exit codes and copies go to the parent folder, which still has space and outlives the
  // mount. LC_ALL=C fixes the wording of the system's reasons and the order of ls. The doubled
  // backslash leaves \$? for the outer shell, which hands $? on to the inner one; unescaped, the
  // outer shell would put in its own status. `fill` is removed before the second copy, as it would
  // count as a left-over.
  const std::string script =
      "set -u; cd '" + dir.path() + "' && mkdir small before after && "
      "mount -t tmpfs -o size=64k tmpfs small && cp calls.log calls.msd run.cfg small/ && "
      "cd small && export SOURCE_DATE_EPOCH=1772694249 TZ=UTC LC_ALL=C && "
      "'" + binary("norvek") + "' -CFG:run.cfg -DAY:6 -MONTH:3 -YEAR:2000 >../first.out 2>&1; "
      "echo \\$? >../first.rc; cp -p * ../before/; "
      "dd if=/dev/zero of=fill bs=1k >/dev/null 2>&1; "
      "'" + binary("norvek") + "' -CFG:run.cfg -DAY:6 -MONTH:3 -YEAR:2000 >../second.out 2>&1; "
      "echo \\$? >../second.rc; rm fill; cp -p * ../after/; ls -A >../after.ls";
  // The shell's status is that of its last command, ls, so the exit codes of the two runs are kept
  // in first.rc and second.rc and checked from there.
  ASSERT_EQ(std::system(("unshare -rm sh -c \"" + script + "\"").c_str()), 0);
  // An ASSERT, because without a good first run there are no previous files to compare with.
  ASSERT_EQ(dir.read("first.rc"), "0\n") << dir.read("first.out");
  EXPECT_EQ(dir.read("second.rc"), "101\n") << dir.read("second.out");
  const std::string out = dir.read("second.out");
  EXPECT_NE(out.find("writeOut: Unable to write data to './calls.idx'. (No space left on device)"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Could not write output file 'day.txt'.. (No space left on device)"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("RUNTIME ERROR"), std::string::npos) << out;
  // The index and the reports have to survive alike, as the second run fails on both.
  for (const char* name : {"calls.idx", "day.txt", "all.txt"}) {
    EXPECT_EQ(dir.read(std::string("after/") + name), dir.read(std::string("before/") + name))
        << name;
  }
  // Equal copies before and after could still be equally wrong; this ties the first run's report
  // to the expected one.
  EXPECT_EQ(dir.read("before/day.txt"), readFile(kFixtures + "day.txt.expected"));
  // No temporary file is left in the folder.
  EXPECT_EQ(dir.read("after.ls"),
            "all.txt\ncalls.idx\ncalls.log\ncalls.msd\nday.txt\nmonth.txt\nrun.cfg\nweek.txt\n"
            "year.txt\n");
}

// One run that fails at its third report, or is stopped before it. The two reports declared ahead
// of it are sound, so they would be replaced if each report went in place as soon as it was done.
struct HalfWay {
  const char* what;
  std::string thirdReport;
  int exitCode;
  std::string message;
  // Stopped by SIGTERM while reading a second log, a FIFO that the mailer
  // keeps open.
  bool stopWhileReading = false;
};

void PrintTo(const HalfWay& h, std::ostream* os) { *os << h.what; }

class FailedRuns : public ::testing::TestWithParam<HalfWay> {};

// Plants recognisable old reports, makes the run fail, and checks that the old bytes and the exact
// list of names are still there.
TEST_P(FailedRuns, LeaveThePreviousReportsAsTheyWere) {
  const HalfWay& h = GetParam();
  TempDir dir;
  copyLogAndMsd(dir);
  std::string logs = kLog;
  // week.txt is missing here on purpose: when the run is stopped, the third report must not appear
  // either.
  std::set<std::string> expectedNames = {"all.txt", "calls.log", "calls.msd", "day.txt", "run.cfg"};
  if (h.stopWhileReading) {
    logs += "MAILERLOG live.log MSDFILE=./calls.msd\n";
    ASSERT_EQ(mkfifo(dir.file("live.log").c_str(), 0600), 0);
    expectedNames.insert("live.log");
  }
  dir.write("run.cfg", logs + kReports + "STATISTIC MAILER INOUT WEEK " + h.thirdReport + "\n");
  dir.write("day.txt", "the day report of yesterday\n");
  dir.write("all.txt", "the whole report of yesterday\n");
  ASSERT_EQ(chmod(dir.file("all.txt").c_str(), 0640), 0);
  const std::vector<std::string> args = {"-CFG:run.cfg", "-DAY:6", "-MONTH:3", "-YEAR:2000"};
  RunResult r;
  if (h.stopWhileReading) {
    Started run = startProgram("norvek", args, dir.path());
    // The run has the FIFO open once a writer can open it without waiting.
    int writer = -1;
    ASSERT_TRUE(waitFor([&] {
      // Opening a FIFO for writing with O_NONBLOCK fails with ENXIO while nobody has it open for
      // reading, so waitFor repeats the attempt until the run has reached live.log.
      writer = open(dir.file("live.log").c_str(), O_WRONLY | O_NONBLOCK);
      return writer >= 0;
    }));
    const std::string log = readFile(kFixtures + "calls.log");
    // One whole line with its newline, so the run gets real input from the FIFO before it has to
    // wait for more.
    const std::string line = log.substr(0, log.find('\n') + 1);
    ASSERT_EQ(write(writer, line.data(), line.size()), ssize_t(line.size()));
    // Gives the run time to take the line and block in its next read, so that the signal meets it
    // while it waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(run.pid, SIGTERM);
    // The writer is closed only after the run has ended. Closed earlier, the FIFO would report its
    // end, and the run could finish reading and write its reports.
    r = finishProgram(run);
    close(writer);
  } else {
    r = runProgram("norvek", args, dir.path());
  }
  EXPECT_EQ(r.exitCode, h.exitCode) << r.out;
  EXPECT_NE(r.out.find(h.message), std::string::npos) << r.out;
  EXPECT_EQ(dir.read("day.txt"), "the day report of yesterday\n");
  EXPECT_EQ(dir.read("all.txt"), "the whole report of yesterday\n");
  // No temporary file is left behind.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.insert(entry.path().filename().string());
  }
  // Compares the whole set, so a temporary file under whatever name fails the test, and so does a
  // lost input.
  EXPECT_EQ(names, expectedNames);
}

// The exit codes tell the failures apart: 255 when the output cannot be created, 101 when writing
// to it fails, and 128 + 15 = 143 for SIGTERM. /dev/full can be opened but refuses every write
// with ENOSPC, which gives the second kind without a full disk.
INSTANTIATE_TEST_SUITE_P(
    Reports, FailedRuns,
    ::testing::Values(
        HalfWay{"MissingFolder", "nofolder/week.txt", 255,
                "Could not create output file 'nofolder/week.txt'.. (No such file or directory)"},
        HalfWay{"ADirectory", "..", 255, "Could not create output file '..'.. (Is a directory)"},
        HalfWay{"FullDevice", "/dev/full", 101,
                "Could not write output file '/dev/full'.. (No space left on device)"},
        HalfWay{"SigtermDuringReading", "week.txt", 128 + SIGTERM, "Stopped by SIGTERM.", true}),
    [](const ::testing::TestParamInfo<HalfWay>& info) { return std::string(info.param.what); });

// A good run replaces the reports whole: same bytes as before this change,
// the mode of the old file kept, a link's target replaced and not the link.
TEST(FileSafety, ReportsReplaceTheirFilesWhole) {
  TempDir dir;
  copyLogAndMsd(dir);
  dir.write("run.cfg", kLog + mainReports() + "STATISTIC MAILER INOUT DAY /dev/null\n");
  dir.write("day.txt", "old\n");
  // 0604 is a mode that a newly created file would hardly get: 0666 under the usual umask 022
  // gives 0644. Finding it afterwards shows that it was taken over from the old file.
  ASSERT_EQ(chmod(dir.file("day.txt").c_str(), 0604), 0);
  dir.write("target.txt", "old\n");
  ASSERT_EQ(symlink("target.txt", dir.file("all.txt").c_str()), 0);
  RunResult r = runProgram("norvek", {"-CFG:run.cfg", "-DAY:6", "-MONTH:3", "-YEAR:2000"},
                           dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(dir.read("day.txt"), readFile(kFixtures + "day.txt.expected"));
  struct stat st;
  ASSERT_EQ(stat(dir.file("day.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
  // lstat looks at the link itself; stat would follow it and describe target.txt, even though the
  // link is what is in question.
  ASSERT_EQ(lstat(dir.file("all.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(dir.read("target.txt"), readFile(kFixtures + "all.txt.expected"));
}

TEST(FileSafety, TwoStatisticsWithOneFileAreNamedInAWarning) {
  TempDir dir;
  copyLogAndMsd(dir);
  // mainReports() already declares five statistics, so this one is #6 in the warning, and it
  // shares day.txt with #1.
  dir.write("run.cfg", kLog + mainReports() + "STATISTIC MAILER OUT YEAR day.txt\n");
  RunResult r = runProgram("norvek", {"-CFG:run.cfg", "-DAY:6", "-MONTH:3", "-YEAR:2000"},
                           dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("Statistics #1 (mailer,inOut,day) and #6 (mailer,out,year) write the "
                       "same output file 'day.txt'; the later one wins.\n"),
            std::string::npos)
      << r.out;
  // The later statistic wins, so day.txt holds the year report.
  EXPECT_EQ(dir.read("day.txt"), readFile(kFixtures + "year.txt.expected"));
}

// A log that cannot be read, mailer or request log, is named with the
// reason, and the run does not end as a success. Its reports would lack
// the log's sessions: the previous ones stay, unless -DONTSTOP asks for
// the new ones all the same.
TEST(FileSafety, UnreadableLogsEndWithStatusOne) {
  // Reasons why a log cannot be opened. The device text is the program's own wording; the others
  // are the system's. /dev/zero has no end, so a run that did read it would not finish.
  struct Case {
    const char* log;
    const char* reason;
  } cases[] = {
      {"missing.log", "No such file or directory"},
      {"folder", "Is a directory"},
      {"/dev/zero", "a device, not a file"},
      {"loop.log", "Too many levels of symbolic links"},
  };
  // The text around the log's name, so that the same four logs are tried as mailer log and as
  // request log, 2 x 4 = 8 setups in all.
  struct Kind {
    const char* declaration;  // the log's name follows
    const char* options;
    const char* warning;      // the log's name follows
  } kinds[] = {
      {"MAILERLOG ", " MSDFILE=./calls.msd\n", "MailerLogFile '"},
      {"REQUESTLOG ", " TYPE=MXBUCK\nSTATISTIC FREQ DAY freq.txt\n", "RequestLog '"},
  };
  for (const Kind& k : kinds) {
    for (const Case& c : cases) {
      // A new folder for each pair, so the reports written with -DONTSTOP do not pass for the
      // previous ones of the next pair.
      TempDir dir;
      copyLogAndMsd(dir);
      ASSERT_EQ(mkdir(dir.file("folder").c_str(), 0755), 0);
      // A link to itself: resolving it fails with ELOOP.
      ASSERT_EQ(symlink("loop.log", dir.file("loop.log").c_str()), 0);
      // The good calls.log is declared as well, so there are sessions to report and only the
      // second log stands in the way.
      dir.write("run.cfg", kLog + k.declaration + c.log + k.options + mainReports());
      dir.write("day.txt", "the previous report\n");
      RunResult r = runProgram("norvek", {"-CFG:run.cfg", "-DAY:6", "-MONTH:3", "-YEAR:2000"},
                               dir.path());
      EXPECT_EQ(r.exitCode, 1) << c.log << "\n" << r.out;
      EXPECT_NE(r.out.find(k.warning + std::string(c.log) + "' could not be opened.. (" +
                           c.reason + ")\n"),
                std::string::npos)
          << r.out;
      EXPECT_NE(r.out.find("No report written: a declared log could not be read, the previous "
                           "reports stay (-DONTSTOP writes them anyway).\n"),
                std::string::npos)
          << r.out;
      EXPECT_EQ(dir.read("day.txt"), "the previous report\n") << c.log;
      // The other log is read and the reports are written all the same.
      r = runProgram("norvek", {"-CFG:run.cfg", "-DONTSTOP", "-DAY:6", "-MONTH:3", "-YEAR:2000"},
                     dir.path());
      // -DONTSTOP changes what is written, not the verdict: the status stays 1, so a calling
      // script still learns that a log was missing.
      EXPECT_EQ(r.exitCode, 1) << c.log << "\n" << r.out;
      EXPECT_EQ(dir.read("day.txt"), readFile(kFixtures + "day.txt.expected")) << c.log;
    }
  }
}

// Numbers too long for any type were read as their remainder: 2^64 + 1
// as 1. They are the reader's usual error now.
TEST(FileSafety, NumbersNeverWrap) {
  TempDir dir;
  copyLogAndMsd(dir);
  dir.write("run.cfg", kLog + kReports);
  // The number is 2^64 + 3. Reduced to 64 bits it would be 3, a valid day, and the run would go on
  // with the wrong date.
  RunResult r = runProgram("norvek", {"-CFG:run.cfg", "-DAY:18446744073709551619"}, dir.path());
  EXPECT_EQ(r.exitCode, 255);
  // Compares the whole output: the error is the only thing printed.
  EXPECT_EQ(r.out, "Invalid day (18446744073709551619).\n");
  // The same check for a number in an MSD file: 2^64 + 2 would shrink to 2.
  dir.write("year.msd", readFile(kFixtures + "calls.msd") + "DATE_YEAR 1,18446744073709551618\n");
  dir.write("run.cfg", "MAILERLOG calls.log MSDFILE=./year.msd\n" + kReports);
  r = runProgram("norvek", {"-CFG:run.cfg"}, dir.path());
  EXPECT_EQ(r.exitCode, 255);
  // The 16 belongs to the line appended behind calls.msd, so it has to change when that fixture
  // gains or loses lines.
  EXPECT_NE(r.out.find("(./year.msd,16)."), std::string::npos) << r.out;
}

}  // namespace
}  // namespace norvek::test
