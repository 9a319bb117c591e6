// The executables as a sysop runs them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "test_util.h"

namespace norvek {
namespace {

using test::runProgram;
using test::TempDir;

// After "Syntax: <executable>".
const char kHelp[] =
    " [options]\n"
    "where [options] might be:\n"
    "-CFG:other.cfg: use this cfgfile (from the current folder), see below.\n"
    "-STAT=<mode>,(<dir>),<time>,<file>[,output]: define a statistic (up to 111).\n"
    "      \xB3        \xB3     \xB3      \xB3     \xC0> (optional) output parameters (as used\n"
    "      \xB3        \xB3     \xB3      \xB3        in norvek.cfg keyword OUTPUT) separated\n"
    "      \xB3        \xB3     \xB3      \xB3        with comma\n"
    "      \xB3        \xB3     \xB3      \xC0> output file\n"
    "      \xB3        \xB3     \xC0> day, week, month, year, all or <nr> (for <mode>=Last)\n"
    "      \xB3        \xC0> in, out or inout (not for <mode>=freq)\n"
    "      \xC0> mailer, line, system, top, cost, link:<id>, last or freq\n"
    "-DAY:x        : use day xx for the statistic(s).\n"
    "-MONTH:x      : use month xx for the statistic(s).\n"
    "-YEAR:x       : use year xx for the statistic(s).\n"
    "-YESTERDAY    : make statistic(s) for yesterday.\n"
    "-LOGAPPEND:x  : append to logfile x directly after startup (with DebugLevel).\n"
    "-LOGNEW:x     : (re)create logfile x directly after startup (with DebugLevel).\n"
    "-NOWAIT       : give up at once when another run writes into the same folders.\n"
    "-SESSIONS:x   : list the credited sessions in file x (CSV; .jsonl: JSON lines).\n"
    "-CHECKMSD:m l : show what MSD file m reads in log l (also --check-msd m l).\n"
    "Without -CFG: the cfgfile is $NORVEK_CONFIG, else the first there of\n"
    "$XDG_CONFIG_HOME/norvek/norvek.cfg (or ~/.config/norvek/norvek.cfg),\n"
    "/etc/norvek/norvek.cfg and norvek.cfg beside the program.\n"
    "Relative names in a cfgfile are taken from the cfgfile's folder.\n";

// The help's last line: the configuration a run in an empty folder, with
// an empty XDG_CONFIG_HOME there, would read.
std::string helpText() {
  // The search ends beside the program only if the earlier places hold no norvek.cfg, so the
  // caller must point XDG_CONFIG_HOME at an empty folder and the machine must have no
  // /etc/norvek/norvek.cfg.
  return std::string(kHelp) + "Now: " + test::binary("norvek.cfg") +
         " (beside the program: none of the other places has one).\n";
}

const char kThanks[] =
    "Thank you. It's been a great time working for you. Feel free to use me again.\n";

// The help option stands between a day out of range and an unknown option. Neither may be
// reported, because the request for help is looked for before the command line proper is read, and
// the run halts there with code 0.
TEST(ProgramTest, HelpInEveryFlavourAndSpelling) {
  TempDir dir;
  for (const std::string exe : {"norvek", "norvek-win", "norvek-2"}) {
    // The syntax line names the executable that was started, so the expected text is put together
    // anew for each flavour.
    const std::string help = "Syntax: " + exe + helpText();
    for (const char* arg : {"-?", "/?", "-h", "-help", "--help", "-Hilfe"}) {
      auto r = runProgram(exe, {"-DAY:99", arg, "-x"}, dir.path(),
                          {{"XDG_CONFIG_HOME", dir.path()}});
      EXPECT_EQ(r.exitCode, 0) << exe << " " << arg;
      // A clean end may thank the sysop.
      if (r.out.size() > help.size()) {
        // Output longer than the help must be exactly the help plus the thanks. Anything shorter
        // goes to the other branch and fails there, so a cut-off help can't pass.
        EXPECT_EQ(r.out, help + kThanks) << exe << " " << arg;
      } else {
        EXPECT_EQ(r.out, help) << exe << " " << arg;
      }
    }
  }
}

// In a UTF-8 locale the frame characters must arrive as UTF-8: the bytes \xB3 and \xC0 of kHelp
// become U+2502 and U+2514. One line that holds both is enough to show the conversion.
TEST(ProgramTest, HelpInUtf8Locale) {
  TempDir dir;
  auto r = runProgram("norvek", {"-?"}, dir.path(), {{"LC_ALL", "C.UTF-8"}});
  EXPECT_NE(r.out.find("      \u2502        \u2502     \u2502      \u2502     \u2514> (optional)"),
            std::string::npos)
      << r.out;
}

TEST(ProgramTest, ErrorRunEndsAtOnceWithTheTrace) {
  TempDir dir;
  dir.write("empty.cfg", "");
  // A steady clock isn't moved by changes to the system time, so the measured span is the real
  // duration of the run.
  auto start = std::chrono::steady_clock::now();
  auto r = runProgram("norvek-win", {"-LOGNEW:first.log", "-LOGNEW:dbg.log", "-CFG:empty.cfg", "-DAY:0"},
                      dir.path());
  auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 5.0);  // no key wait, no tones in a batch run
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(r.out, "Invalid day (0).\n");
  // The first log was closed when the second was opened.
  EXPECT_EQ(dir.read("first.log"), "(2) Norvek/win v1.53 coming up. [05.03.26 07:04:09]\n");
  // The stamps in the expected text are constants, so these comparisons need runProgram to start
  // the executable with a fixed clock. The exe-dir line differs between build folders; the log is
  // therefore checked in two pieces, the part before that line and the tail.
  std::string log = dir.read("dbg.log");
  // The second log starts one level deeper, after the first log's start.
  EXPECT_EQ(log.substr(0, log.find("(4)   \xC3 exe-dir: ")),
            "(2) Norvek/win v1.53 coming up. [05.03.26 07:04:09]\n"
            "(4)  \xC3 [...]\n"
            "(4)   CallProc \"SetDefaults\"\n");
  // The day is refused while readCmdLine is still running, so the trace has no EndProc line for
  // it: the error follows the last parameter, and the exit procedure's line closes the log.
  const char* tail =
      "(4)   CallProc \"readCmdLine\"\n"
      "(4)   \xC3 cmdline parameter (1): -LOGNEW:first.log\n"
      "(4)   \xC3 cmdline parameter (2): -LOGNEW:dbg.log\n"
      "(4)   \xC3 cmdline parameter (3): -CFG:empty.cfg\n"
      "(4)   \xC3 cmdline parameter (4): -DAY:0\n"
      "(1)   \xC3 ERROR: Invalid day (0). [05.03.26 07:04:09]\n"
      "(2)   \xC0 Norvek/win v1.53 stopped (errorcode 255). [05.03.26 07:04:09]\n";
  // Must stop the test here when the log is too short: the subtraction below would wrap around to
  // a huge position, and substr would throw instead of showing the log.
  ASSERT_GE(log.size(), strlen(tail));
  EXPECT_EQ(log.substr(log.size() - strlen(tail)), tail) << log;
}

// Day 31 and month 4 each pass their own range check, and only together are they wrong, as April
// has 30 days. The cfgfile has to define a statistic, or the run would end with "No statistics
// defined" before the date is checked.
TEST(ProgramTest, ADateThatDoesNotExistIsAnError) {
  TempDir dir;
  dir.write("day.cfg", "STATISTIC MAILER INOUT DAY day.txt\n");
  auto r = runProgram("norvek", {"-CFG:day.cfg", "-DAY:31", "-MONTH:4", "-YEAR:2001"}, dir.path());
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(r.out, "Invalid date (31.04.2001): the month has 30 days..\n");
}

// Compares just the beginning of the trace, up to the call of readCfgFile. What follows depends on
// which cfgfile the search finds on this machine, so neither the rest of the log nor the exit code
// is looked at.
TEST(ProgramTest, TraceOfACleanRun) {
  TempDir dir;
  auto r = runProgram("norvek", {"-LOGNEW:dbg.log", "-DONTSTOP"}, dir.path());
  std::string log = dir.read("dbg.log");
  const char* expected =
      "(2) Norvek v1.53 coming up. [05.03.26 07:04:09]\n"
      "(4)  CallProc \"SetDefaults\"\n"
      "(4)  \xC3 exe-dir: @\n"
      "(4)  \xC0 EndProc \"SetDefaults\"\n"
      "(4)  CallProc \"LookforNewCfgfileNameOrHelpRequest\"\n"
      "(4)  \xC0 EndProc \"LookforNewCfgfileNameOrHelpRequest\"\n"
      "(4)  CallProc \"readCfgFile\"\n";
  // Swaps the build folder for "@" so that the expected text can be constant. "exe-dir: " is 9
  // characters long, hence the path starts at at + 9 and has dirLine.size() - 9 characters.
  std::string dirLine = "exe-dir: " + test::binary("") ;
  size_t at = log.find(dirLine);
  ASSERT_NE(at, std::string::npos) << log;
  log.replace(at + 9, dirLine.size() - 9, "@");
  EXPECT_EQ(log.substr(0, strlen(expected)), expected);
}

// The run goes on to its end, and still ends as the error it reported.
TEST(ProgramTest, DontStopGoesOnAfterErrors) {
  TempDir dir;
  // "-DONTSTOPNOW" begins like a known option and must still be refused, so the option has to
  // match as a whole. Two unknown arguments show that the run goes on after the first error.
  auto r = runProgram("norvek-2", {"-LOGAPPEND:dbg.log", "-DONTSTOP", "-x", "-DONTSTOPNOW"},
                      dir.path());
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_NE(r.out.find("Unknown commandline argument '-x'.. For help use '--help'.\n"
                       "Unknown commandline argument '-DONTSTOPNOW'.. For help use '--help'.\n"),
            std::string::npos)
      << r.out;
  // Start and end fall into the same second, so there is no rate to work out and the byte \xEC
  // stands in its place.
  EXPECT_NE(r.out.find("0 lines were read.\nRuntime: 00:00 (\xEC lines/s).\n"), std::string::npos)
      << r.out;
  std::string log = dir.read("dbg.log");
  EXPECT_NE(log.find("(2) \xC3 0 lines were read.\n(2) \xC3 Runtime: 00:00 (\xEC lines/s).\n"
                     "(2) \xC0 Norvek/2 v1.53 stopped (errorcode 255). [05.03.26 07:04:09]\n"),
            std::string::npos)
      << log;
}

// A mistyped option ends the run before anything is read, naming the
// option and the way to the usage.
TEST(ProgramTest, UnknownOptionEndsTheRun) {
  TempDir dir;
  // With a valid statistic in the cfgfile, a run that ignored the bad option could create day.txt.
  // Its absence below therefore shows that the run ended before building reports.
  dir.write("day.cfg", "STATISTIC MAILER INOUT DAY day.txt\n");
  for (const char* arg : {"-DONTSTOPXYZ", "--hlep"}) {
    auto r = runProgram("norvek", {"-CFG:day.cfg", arg}, dir.path());
    EXPECT_EQ(r.exitCode, 255) << arg;
    EXPECT_EQ(r.out, "Unknown commandline argument '" + std::string(arg) +
                         "'.. For help use '--help'.\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("day.txt"))) << arg;
  }
}

TEST(ProgramTest, MissingConfiguration) {
  TempDir dir;
  auto r = runProgram("norvek", {"-CFG:Missing.cfg"}, dir.path());
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(r.out, "CfgFile (Missing.cfg) could not be opened.. (No such file or directory)\n");
  // Without -CFG: the search runs. The empty XDG folder makes it fall through to the place beside
  // the program, and the choice is announced before opening it fails. A norvek.cfg beside the test
  // executables would break this case.
  r = runProgram("norvek", {}, dir.path(), {{"XDG_CONFIG_HOME", dir.path()}});
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(r.out, "No cfgfile specified - will use " + test::binary("norvek.cfg") +
                       " (beside the program: none of the other places has one).\nCfgFile (" +
                       test::binary("norvek.cfg") +
                       ") could not be opened.. (No such file or directory)\n");
}

TEST(ProgramTest, NoStatisticsDefined) {
  TempDir dir;
  // The file can be opened and its one line is a comment, so the missing statistics are the sole
  // complaint.
  dir.write("empty.cfg", "; nothing\n");
  auto r = runProgram("norvek", {"-CFG:empty.cfg"}, dir.path());
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(r.out, "No statistics defined. For help use '-?'.\n");
}

// The console shows a file's control bytes as ^X; the debug log keeps them.
TEST(ProgramTest, ControlBytesOfFilesReachOnlyTheLog) {
  TempDir dir;
  // The keyword ends at the space, so the message quotes the escape and bell bytes but not the
  // "x". An unknown keyword is a warning: reading goes on, and the run ends at the later error
  // about missing statistics.
  dir.write("esc.cfg", "\x1B]0;owned\x07 x\n");
  auto r = runProgram("norvek", {"-CFG:esc.cfg", "-LOGNEW:dbg.log"}, dir.path());
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(r.out,
            "Unknown keyword '^[]0;owned^G' (esc.cfg,1).\n"
            "No statistics defined. For help use '-?'.\n");
  EXPECT_NE(dir.read("dbg.log").find("WARNING: Unknown keyword '\x1B]0;owned\x07' (esc.cfg,1)."),
            std::string::npos);
}

TEST(ProgramTest, UnwritableDebugLog) {
  TempDir dir;
  // The folder nodir doesn't exist and isn't created for the log. The log options are handled
  // first of all, so no other message comes before this one.
  auto r = runProgram("norvek", {"-LOGNEW:nodir/dbg.log"}, dir.path());
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(r.out, "Could not create logfile (nodir/dbg.log,rc:2).. (No such file or directory)\n");
}

}  // namespace
}  // namespace norvek
