// Times loading an index of 300,000 entries written in ascending, in
// descending and in shuffled date order. Entries of a crafted file in
// descending order once took a quadratic number of moves to load.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "logs/index_file.h"
#include "platform/platform.h"
#include "support/reporter.h"

namespace {

using Clock = std::chrono::steady_clock;

void put(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void writeAll(const std::string& name, const std::string& bytes) {
  norvek::OutputFile out;
  if (out.create(name) != 0 || out.put(bytes) != 0 || out.closeFile() != 0) std::perror(name.c_str());
}

}  // namespace

int main() {
  using namespace norvek;
  char dirName[] = "/tmp/norvek-index-perf-XXXXXX";
  if (mkdtemp(dirName) == nullptr) return 1;
  const std::string dir = dirName;
  const std::string logName = dir + "/MAILER.LOG";
  const std::string indexName = dir + "/mailer.idx";
  std::string log(64 * 1024 * 1024 / 64, 'x');
  writeAll(logName, log);
  uint32_t sum = 0;
  for (size_t i = 0; i < 1024; ++i) sum += static_cast<unsigned char>(log[i]);

  constexpr int kEntries = 300'000;
  // Distinct dates in ascending order; the file holds any day and month
  // byte, so 31 days in every month will do.
  std::vector<Date> days(kEntries);
  for (int i = 0; i < kEntries; ++i) days[size_t(i)] = Date{i % 31 + 1, i / 31 % 12 + 1, 1900 + i / 372};
  Reporter reporter(systemPlatform(), "Norvek");
  const char* orders[] = {"ascending", "descending", "shuffled"};
  for (int order = 0; order < 3; ++order) {
    std::vector<Date> sequence = days;
    if (order == 1) std::reverse(sequence.begin(), sequence.end());
    if (order == 2) std::shuffle(sequence.begin(), sequence.end(), std::mt19937(42));
    std::string upper = logName;
    for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    std::string bytes{3, static_cast<char>(upper.size())};
    bytes += upper;
    put(bytes, sum, 4);
    for (size_t i = 0; i < sequence.size(); ++i) {
      const Date& d = sequence[i];
      bytes.push_back(static_cast<char>(d.day));
      bytes.push_back(static_cast<char>(d.month));
      put(bytes, static_cast<uint32_t>(d.year), 2);
      put(bytes, static_cast<uint32_t>(i % log.size()), 4);
    }
    writeAll(indexName, bytes);
    IndexFile index(reporter);
    const auto start = Clock::now();
    const bool ok = index.open(indexName, logName) && index.readOut();
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%-10s %d entries: %s, %zu dates, %.3f s\n", orders[order], kEntries,
                ok ? "loaded" : "FAILED", index.entries().size(), s);
  }
  unlink(indexName.c_str());
  unlink(logName.c_str());
  rmdir(dir.c_str());
  return 0;
}
