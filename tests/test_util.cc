/*
 * Runs real programs for end-to-end tests and supplies the files and log lines those tests
 * compare. A child is forked with pipes or a pseudo-terminal, gets a fixed clock, time zone and
 * locale after the fork, and is then replaced by the program, so the test process keeps its own
 * environment. Piped runs go from startProgram to finishProgram, which owns the descriptors from
 * then on and must be called to reap the child. The log helpers build on one another:
 * reportedLines filters what logLinesWith splits.
 */
#include "test_util.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace norvek::test {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "norvek-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the real name is in tmpl only after this call.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
  std::string full = file(name);
  // The name may hold subdirectories, as in "logs/a.log"; they are made first.
  std::filesystem::create_directories(std::filesystem::path(full).parent_path());
  writeFile(full, bytes);
  return full;
}

std::string TempDir::read(const std::string& name) const { return readFile(file(name)); }

// A file that cannot be opened reads as empty text, the same as an empty file.
std::string readFile(const std::string& fullName) {
  std::ifstream in(fullName, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const std::string& fullName, const std::string& bytes) {
  std::ofstream out(fullName, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Only "fifo" returns a running thread, which the caller must join; the other ways finish here and
// return a thread that is not joinable. A way that is not named below gives a complete gzip file.
std::thread placeLog(const std::string& way, const std::string& path, const std::string& bytes) {
  if (way == "fifo") {
    if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + path);
    // Opening a fifo for writing blocks until a reader opens it, hence the thread. It may outlive
    // this call, so it holds copies of the path and bytes.
    return std::thread([path, bytes] { std::ofstream(path, std::ios::binary) << bytes; });
  }
  if (way == "plain.gz") {
    writeFile(path, bytes);
    return {};
  }
  gzFile gz = gzopen(path.c_str(), "wb");
  gzwrite(gz, bytes.data(), unsigned(bytes.size()));
  gzclose(gz);
  if (way == "cut.gz") {
    std::string compressed = readFile(path);
    // Half of the compressed bytes stay, 50 of 101 for instance, so the gzip stream breaks off
    // before its trailer.
    writeFile(path, compressed.substr(0, compressed.size() / 2));
  }
  return {};
}

TracedLog::TracedLog() {
  if (log.openFile(dir_.file("debug.log"), false) != 0) {
    throw std::runtime_error("cannot open " + dir_.file("debug.log"));
  }
  log.start(4, "Norvek");
}

// Closes the log before reading it, so call it once logging is over.
std::string TracedLog::text() {
  log.closeLogfile();
  return dir_.read("debug.log");
}

// Each result runs from the first match to the end of its line, without the line break. An empty
// part matches every line in full, which reportedLines relies on. A last line without a newline
// counts too.
std::vector<std::string> logLinesWith(const std::string& log, std::string_view part) {
  std::vector<std::string> found;
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    std::string_view line(log.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (size_t at = line.find(part); at != std::string_view::npos) {
      found.emplace_back(line.substr(at));
    }
    start = end + 1;
  }
  return found;
}

namespace {

// " [05.03.26 07:04:09]"
bool endsWithStamp(std::string_view line) {
  // A 'd' stands for any digit, and every other character must match itself.
  constexpr std::string_view kShape = " [dd.dd.dd dd:dd:dd]";
  if (line.size() < kShape.size()) return false;
  std::string_view tail = line.substr(line.size() - kShape.size());
  for (size_t i = 0; i < kShape.size(); ++i) {
    bool digit = tail[i] >= '0' && tail[i] <= '9';
    if (kShape[i] == 'd' ? !digit : tail[i] != kShape[i]) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> reportedLines(const std::string& log) {
  std::vector<std::string> found;
  for (std::string line : logLinesWith(log, "")) {
    // npos is the largest size_t, so the minimum is the earlier of the two finds, and npos only if
    // neither is there.
    size_t kind = std::min(line.find("ERROR: "), line.find("WARNING: "));
    if (kind == std::string::npos) continue;
    line.erase(0, kind);
    // 20 is the length of kShape; the two must change together.
    if (endsWithStamp(line)) line.resize(line.size() - 20);
    found.push_back(std::move(line));
  }
  return found;
}

std::string binary(const std::string& exe) {
  // A system program (a shell for a pipe) is named from the root.
  if (exe.starts_with('/')) return exe;
  return std::string(NORVEK_BIN_DIR) + "/" + exe;
}

namespace {

void setTestEnvironment(const std::map<std::string, std::string>& env) {
  // The same moment as FakePlatform's clock.
  setenv("SOURCE_DATE_EPOCH", "1772694249", 1);  // 05.03.2026 07:04:09 UTC
  setenv("TZ", "UTC", 1);
  unsetenv("NO_COLOR");
  // The tester's own configuration must not stand in for a test's.
  unsetenv("NORVEK_CONFIG");
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("LANG");
  unsetenv("LC_CTYPE");
  setenv("LC_ALL", "C", 1);
  // Applied last, so a test's own entries override the defaults above.
  for (auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
}

// The argument pointers lead into path and args, which stay alive because execv returns only on
// failure. _exit then ends the child without running the exit handlers or flushing the stdio
// buffers copied from the test process.
[[noreturn]] void execProgram(const std::string& path, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(path.c_str(), argv.data());
  _exit(127);
}

// Reads until end of file or an error; an interrupted read is tried again. A pipe reaches its end
// only when every copy of its write end is closed.
std::string readAll(int fd) {
  std::string out;
  char buf[65536];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0) out.append(buf, static_cast<size_t>(n));
  }
  return out;
}

int exitCodeOf(int status) {
  // As in a shell, a program killed by signal 9 gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

Started startProgram(const std::string& exe, const std::vector<std::string>& args,
                     const std::string& cwd, const std::map<std::string, std::string>& env,
                     bool splitErr, int uid) {
  int outPipe[2], errPipe[2] = {-1, -1};
  if (pipe(outPipe) != 0 || (splitErr && pipe(errPipe) != 0)) throw std::runtime_error("pipe failed");
  std::string path = binary(exe);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(outPipe[1], 1);
    dup2(splitErr ? errPipe[1] : outPipe[1], 2);
    for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) {
      // Skips the -1 entries of an unused error pipe and keeps the standard descriptors just set
      // up.
      if (fd > 2) close(fd);
    }
    int devnull = open("/dev/null", O_RDONLY);
    dup2(devnull, 0);
    // The groups go first and the user last: after setuid the process may no longer have the right
    // to change its groups.
    if (uid >= 0 && (setgroups(0, nullptr) != 0 || setgid(gid_t(uid)) != 0 ||
                     setuid(uid_t(uid)) != 0)) {
      _exit(126);
    }
    if (chdir(cwd.c_str()) != 0) _exit(127);
    setTestEnvironment(env);
    execProgram(path, args);
  }
  // While the parent held a write end, readAll would never see the end of the output.
  close(outPipe[1]);
  if (splitErr) close(errPipe[1]);
  return Started{pid, outPipe[0], errPipe[0]};
}

RunResult finishProgram(Started started) {
  RunResult result;
  // Standard error is read alongside, so that neither pipe fills up.
  std::thread errReader;
  if (started.errFd >= 0) errReader = std::thread([&] { result.err = readAll(started.errFd); });
  result.out = readAll(started.outFd);
  if (errReader.joinable()) errReader.join();
  close(started.outFd);
  if (started.errFd >= 0) close(started.errFd);
  int status = 0;
  // Waiting comes after both pipes are drained; a program blocked on a full pipe would never exit.
  waitpid(started.pid, &status, 0);
  result.exitCode = exitCodeOf(status);
  return result;
}

RunResult runProgram(const std::string& exe, const std::vector<std::string>& args,
                     const std::string& cwd, const std::map<std::string, std::string>& env) {
  return finishProgram(startProgram(exe, args, cwd, env));
}

// Output and errors arrive together in `out`, ending with the echo marker if the leader got that
// far. When the time runs out, exitCode is left as RunResult starts it.
RunResult runOnPty(const std::string& exe, const std::vector<std::string>& args,
                   const std::string& cwd, double seconds, bool background) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  std::string slaveName = ptsname(master);
  std::string path = binary(exe);
  pid_t leader = fork();
  if (leader == 0) {
    // The session leader holds the terminal as its foreground job, as a
    // shell does; the program runs in a group of its own, as after "&",
    // or is given the terminal.
    setsid();
    int slave = open(slaveName.c_str(), O_RDWR);
    if (slave < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) _exit(126);
    close(master);
    signal(SIGTTOU, SIG_IGN);  // the leader takes the terminal back
    pid_t job = fork();
    if (job == 0) {
      setpgid(0, 0);
      for (int fd = 0; fd < 3; ++fd) dup2(slave, fd);
      if (slave > 2) close(slave);
      if (chdir(cwd.c_str()) != 0) _exit(127);
      setTestEnvironment({{"LC_ALL", "C.UTF-8"}});
      execProgram(path, args);
    }
    // Parent and child both set the group, so it exists before tcsetpgrp whichever of them runs
    // first.
    setpgid(job, job);
    if (!background) tcsetpgrp(slave, job);
    int status = 0;
    // Without WUNTRACED a stopped job does not end this wait; the deadline in the outer loop does.
    while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
    }
    tcsetpgrp(slave, getpgrp());
    struct termios t;
    // Tells the test whether the program left the terminal's echo switched on.
    const char* echo = tcgetattr(slave, &t) == 0 && (t.c_lflag & ECHO) ? "[echo on]" : "[echo off]";
    if (write(slave, echo, strlen(echo)) < 0) _exit(125);
    _exit(exitCodeOf(status));
  }
  RunResult result;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  bool ended = false;
  while (!ended) {
    struct pollfd p{master, POLLIN, 0};
    // The short timeout lets a silent program's exit and the deadline be checked about every 50
    // ms, while steady reading keeps the terminal's buffer from filling up.
    if (poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
      char buf[4096];
      ssize_t n = read(master, buf, sizeof buf);
      if (n > 0) result.out.append(buf, static_cast<size_t>(n));
    }
    if (waitpid(leader, &status, WNOHANG) == leader) {
      ended = true;
      result.exitCode = exitCodeOf(status);
    } else if (std::chrono::steady_clock::now() > deadline) {
      // A stopped job never ends. Without its session leader its group is
      // orphaned, and the kernel hangs it up.
      kill(leader, SIGKILL);
      waitpid(leader, &status, 0);
      ended = true;
    }
  }
  // What the job and its leader wrote last may still wait in the terminal.
  for (;;) {
    struct pollfd p{master, POLLIN, 0};
    char buf[4096];
    // Ends after 200 ms of silence, or when the read fails because the other side is closed.
    ssize_t n = poll(&p, 1, 200) > 0 ? read(master, buf, sizeof buf) : 0;
    if (n <= 0) break;
    result.out.append(buf, static_cast<size_t>(n));
  }
  close(master);
  return result;
}

}  // namespace norvek::test
