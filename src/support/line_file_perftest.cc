// Throughput of the line reader on a large log, next to `wc -l` on the
// same file as the floor of what reading lines can cost.
//
//   python3 gen_binkd_log.py --days 200 --per-day 470 big.log   (~100 MB)
//   line_file_perftest big.log
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/line_file.h"

namespace {

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <large text file>\n", argv[0]);
    return 2;
  }
  const std::string name = argv[1];
  const int kRounds = 5;
  double best = 1e9;
  int64_t lines = 0, bytes = 0, checksum = 0;
  for (int round = 0; round < kRounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    norvek::LineFile file;
    if (file.openLineFile(name) != 0) {
      std::fprintf(stderr, "cannot open %s\n", name.c_str());
      return 1;
    }
    lines = checksum = 0;
    std::string_view line;
    while (file.nextLine(line)) {
      ++lines;
      // Touch the line so that the loop cannot be dropped.
      checksum += static_cast<int64_t>(line.size()) + (line.empty() ? 0 : line[0]);
    }
    bytes = file.position();
    file.closeLineFile();
    best = std::min(best, seconds(start));
  }
  std::printf("LineFile: %lld lines, %.1f MB in %.3f s (best of %d): %.0f MB/s, %.1f Mlines/s"
              " [checksum %lld]\n",
              static_cast<long long>(lines), bytes / 1e6, best, kRounds, bytes / 1e6 / best,
              lines / 1e6 / best, static_cast<long long>(checksum));

  double wcBest = 1e9;
  std::string command = "wc -l < '" + name + "' > /dev/null";
  for (int round = 0; round < kRounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "wc -l failed\n");
      return 1;
    }
    wcBest = std::min(wcBest, seconds(start));
  }
  std::printf("wc -l:    %.3f s (best of %d): %.0f MB/s; LineFile takes %.2fx the time of wc -l\n",
              wcBest, kRounds, bytes / 1e6 / wcBest, best / wcBest);
  return 0;
}
