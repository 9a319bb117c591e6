#include "test_util.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace norvek::test {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "norvek-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
  std::string full = file(name);
  std::filesystem::create_directories(std::filesystem::path(full).parent_path());
  writeFile(full, bytes);
  return full;
}

std::string TempDir::read(const std::string& name) const { return readFile(file(name)); }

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

TracedLog::TracedLog() {
  if (log.openFile(dir_.file("debug.log"), false) != 0) {
    throw std::runtime_error("cannot open " + dir_.file("debug.log"));
  }
  log.start(4, "Norvek");
}

std::string TracedLog::text() {
  log.closeLogfile();
  return dir_.read("debug.log");
}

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
    size_t kind = std::min(line.find("ERROR: "), line.find("WARNING: "));
    if (kind == std::string::npos) continue;
    line.erase(0, kind);
    if (endsWithStamp(line)) line.resize(line.size() - 20);
    found.push_back(std::move(line));
  }
  return found;
}

std::string binary(const std::string& exe) { return std::string(NORVEK_BIN_DIR) + "/" + exe; }

RunResult runProgram(const std::string& exe, const std::vector<std::string>& args,
                     const std::string& cwd, const std::map<std::string, std::string>& env) {
  int pipefd[2];
  if (pipe(pipefd) != 0) throw std::runtime_error("pipe failed");
  std::string path = binary(exe);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipefd[1], 1);
    dup2(pipefd[1], 2);
    close(pipefd[0]);
    close(pipefd[1]);
    int devnull = open("/dev/null", O_RDONLY);
    dup2(devnull, 0);
    if (chdir(cwd.c_str()) != 0) _exit(127);
    setenv("SOURCE_DATE_EPOCH", "1772694249", 1);  // 05.03.2026 07:04:09 UTC
    setenv("TZ", "UTC", 1);
    unsetenv("NO_COLOR");
    unsetenv("LANG");
    setenv("LC_ALL", "C", 1);
    for (auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    std::vector<char*> argv;
    argv.push_back(path.data());
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  close(pipefd[1]);
  RunResult result;
  char buf[65536];
  ssize_t n;
  while ((n = read(pipefd[0], buf, sizeof buf)) > 0) result.out.append(buf, n);
  close(pipefd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace norvek::test
