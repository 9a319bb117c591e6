// Times the per-line and per-session work of the wanted range and the
// statistic lists: the window test of every statistic for each log line,
// and the filing of sessions into system and last-call lists.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "config/statistic_list.h"
#include "logs/wanted_range.h"
#include "support/dates.h"
#include "support/run_settings.h"
#include "test_run.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace norvek;
  // An optional divisor for quick runs.
  const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  // Unbuffered, so each result shows as soon as its stage ends.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  RunSettings run;
  test::setWanted(run, 5, 3, 2001);
  const int today = dayNumber(run.wanted());

  StatisticList statistics;
  const StatTime times[] = {StatTime::Day, StatTime::Week, StatTime::Month, StatTime::Year,
                            StatTime::All};
  for (int i = 0; i < 40; ++i) {
    Statistic& s = *statistics.add();
    // Since 8 and 5 share no factor, the five Freq entries (7, 15, 23, 31, 39) fall on five
    // different windows. Each window is left with seven statistics that serve the mailer logs and
    // one that markWanted must clear.
    s.art.modus = i % 8 == 7 ? StatModus::Freq : StatModus::System;
    s.art.time = times[i % 5];
  }

  const int kLines = 5'000'000 / scale;
  std::vector<Date> days;
  // One date per 10000 lines, built before the clock starts. A full run covers 400 days before the
  // wanted date to 100 after it; the <= leaves one date even for fewer than 10000 lines.
  for (int i = 0; i <= kLines / 10000; ++i) days.push_back(dateOfDayNumber(today - 400 + i));
  auto start = Clock::now();
  int wantedLines = 0, weekPos = 0;
  for (int i = 0; i < kLines; ++i) {
    const Date& cur = days[static_cast<size_t>(i / 10000)];
    TimeOfDay time{(i / 400) % 24, (i / 7) % 60, i % 60};
    // The bool adds 0 or 1. The All windows want every line, so the printed count equals kLines.
    wantedLines += markWanted(LogFamily::Mailer, statistics, cur, time, run, weekPos);
  }
  double t = secondsSince(start);
  std::printf("markWanted, 40 statistics: %d lines in %.3f s (%.1f ns/line), %d wanted\n", kLines,
              t, t * 1e9 / kLines, wantedLines);

  const int kSessions = 1'000'000 / scale;
  std::vector<std::string> names;
  for (int i = 0; i < 600; ++i) {
    names.push_back(std::to_string(1 + i % 4) + ":" + std::to_string(100 + i) + "/" +
                    std::to_string(i * 7 % 1000));
  }
  SystemList systems;
  SlotRules rules = SlotRules::of(2, 3, 2, false);
  // Restarted so that building the names is not timed.
  start = Clock::now();
  for (int i = 0; i < kSessions; ++i) {
    // 7919 leaves 119 modulo 600, which shares no factor with 600: the indexes run 0, 119, 238 and
    // so on, reaching all 600 names before one repeats. The cast comes before the multiplication
    // because 999999 * 7919 is too large for a 32-bit int.
    systems.addSystemEntry(names[static_cast<size_t>(i) * 7919 % 600], i % 24, i % 24 + 1, 1000,
                           2000, 60, 5, i % 3, rules);
  }
  t = secondsSince(start);
  std::printf("addSystemEntry: %d sessions, %zu systems in %.3f s (%.1f ns/session)\n", kSessions,
              systems.size(), t, t * 1e9 / kSessions);

  // Each order fills its own empty list with the same calls, so the two timings compare directly.
  for (bool ascending : {false, true}) {
    LastCallList calls;
    start = Clock::now();
    for (int i = 0; i < kSessions; ++i) {
      // 2500 calls share a date, so a full run spans 400 days and ends the day before the wanted
      // date. Dates never step back, but the minute returns to 0 after 59 while the hour lasts 100
      // calls, so some calls arrive earlier than the one before. Making the date and the entry is
      // part of the measured time.
      Date d = dateOfDayNumber(today - 400 + i / 2500);
      calls.addLastCall(LastCall{.name = names[static_cast<size_t>(i % 600)],
                                 .received = 1000,
                                 .sent = 2000,
                                 .seconds = 60,
                                 .cost = 5,
                                 .date = d,
                                 .time = {(i / 100) % 24, i % 60, 0},
                                 .speed = 33.6L,
                                 .direction = i % 3},
                        ascending);
    }
    t = secondsSince(start);
    std::printf("addLastCall (%s): %d sessions in %.3f s (%.1f ns/session)\n",
                ascending ? "ascending" : "newest first", kSessions, t, t * 1e9 / kSessions);
  }
  return 0;
}
