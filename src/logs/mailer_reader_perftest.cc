// Reading speed of the mailer log reader over a large binkp log with
// session numbers (make one with
//   python3 /work/shared/bench/gen_binkd_log.py big.log --days 365 --per-day 256
// which gives a year of about 100 MB), then:
//   mailer_reader_perftest big.log [scratch-dir]
//
// Run 1 reads the whole log for a day, a month and an all statistic and
// builds the index; run 2 wants one day only, with SKIPEND, and must seek
// straight to it. Prints MB/s, the speed-up of run 2 and the peak memory.
#include <chrono>
#include <ctime>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "config/log_decl.h"
#include "logs/mailer_reader.h"
#include "logs/wanted_range.h"
#include "msd/msd_reader.h"
#include "platform/file.h"
#include "platform/platform.h"
#include "support/dates.h"
#include "test_run.h"

namespace norvek {
namespace {

constexpr const char* kMsd =
    "DATE_IN_EACH_LINE\n"
    "DATE_DAY 3\n"
    "DATE_MONTH 6,3\n"
    "TIME 10,8\n"
    "SESSION_ID STRING=\"[\"+1,STRING=\"]\"\n"
    "CONNECT_IN_CALL 0,\"incoming session with\"\n"
    "CONNECT_OUT_CALL 0,\"outgoing session with\"\n"
    "AKA_SIGN 0,\"addr: \"\n"
    "AKA WORDNR=7,EOL\n"
    "SYSTEM_NAME_SIGN 0,\"SYS \"\n"
    "SYSTEM_NAME STRING=\"SYS \"+4,EOL\n"
    "SYSOP_NAME_SIGN 0,\"ZYZ \"\n"
    "SYSOP_NAME STRING=\"ZYZ \"+4,EOL\n"
    "FILE_IN_SIZE_SIGN 0,\"rcvd: \"\n"
    "FILE_IN_SIZE STRING=\"(\"+1,STRING=\",\"\n"
    "FILE_OUT_SIZE_SIGN 0,\"sent: \"\n"
    "FILE_OUT_SIZE STRING=\"(\"+1,STRING=\",\"\n"
    "END_OF_SESSION 0,\"done (\"\n"
    "PROGRAM_RESTART 0,\"BEGIN, binkd\"\n"
    "CALCULATE_DURATION\n";

long peakKib() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmHWM:") {
      status >> value;
      return value;
    }
  }
  return -1;
}

struct Bench {
  Bench(const std::string& log, const std::string& scratch)
      : rep(systemPlatform(), "Norvek"), spinner(rep.messages()) {
    std::ofstream(scratch + "/bench.msd") << kMsd;
    LogDecl& decl = logs.emplace_back();
    decl.logFileName = log;
    decl.msd.fileName = scratch + "/bench.msd";
    msd::read(decl.msd, rep);
    decl.createYear = 2025;
    decl.taskNr = 1;
    decl.indexFileName = scratch + "/bench.idx";
    test::setWanted(settings, 15, 6, 2025);
  }

  void addStat(StatModus modus, StatTime time) {
    Statistic& st = *statistics.add();
    st.art = StatArt{modus, StatDir::InOut, time};
  }

  // Wall seconds; `cpuSeconds` the processor time, which a busy machine
  // does not inflate.
  double read() {
    Date first = getFirstWantedDate(LogFamily::Mailer, statistics, settings, rep);
    Date last = getLastWantedDate(LogFamily::Mailer, statistics, settings, rep);
    MailerReadContext ctx(config, rep, spinner, first, last);
    auto start = std::chrono::steady_clock::now();
    std::clock_t cpuStart = std::clock();
    readMailerLogs(ctx);
    cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  double cpuSeconds = 0;
  Reporter rep;
  Spinner spinner;
  Config config;
  StatisticList& statistics = config.statistics;
  CfgSettings& cfg = config.cfg;
  RunSettings& settings = config.settings;
  LogDeclList& logs = config.mailerLogs;
};

int benchMain(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <binkd log> [scratch dir]\n", argv[0]);
    return 2;
  }
  std::string log = argv[1];
  std::string scratch = argc > 2 ? argv[2] : "/tmp";
  deleteFile(scratch + "/bench.idx");
  InputFile in;
  if (in.open(log) != 0) {
    std::fprintf(stderr, "cannot open %s\n", log.c_str());
    return 2;
  }
  int64_t bytes = 0;
  in.size(bytes);
  double mb = bytes / 1e6;
  in.close();

  Bench full(log, scratch);
  full.addStat(StatModus::Mailer, StatTime::Day);
  full.addStat(StatModus::Mailer, StatTime::Month);
  full.addStat(StatModus::Mailer, StatTime::All);
  full.addStat(StatModus::System, StatTime::All);
  double t1 = full.read();
  std::printf("full read:   %.1f MB in %.3f s = %.1f MB/s (cpu %.3f s = %.1f MB/s), %lld lines, "
              "%d sessions (all)\n",
              mb, t1, mb / t1, full.cpuSeconds, mb / full.cpuSeconds,
              static_cast<long long>(full.settings.linesRead), full.statistics.at(3).counters.connects);

  Bench day(log, scratch);
  day.cfg.skipEnd = true;
  day.addStat(StatModus::Mailer, StatTime::Day);
  double t2 = day.read();
  std::printf("indexed day: %.4f s (cpu %.4f s), %lld lines, %d sessions; %.0fx faster (cpu %.0fx)\n",
              t2, day.cpuSeconds, static_cast<long long>(day.settings.linesRead),
              day.statistics.at(1).counters.connects, t1 / t2,
              full.cpuSeconds / std::max(day.cpuSeconds, 1e-6));
  std::printf("peak memory: %ld KiB\n", peakKib());
  return 0;
}

}  // namespace
}  // namespace norvek

int main(int argc, char** argv) { return norvek::benchMain(argc, argv); }
