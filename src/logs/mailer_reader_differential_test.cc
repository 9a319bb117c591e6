// Random binkd logs with everything real logs get wrong -- sessions without
// their end lines, numbers used again, restarts, torn lines, days without
// a call -- read whole, through an index, and split into two logs. The
// sessions credited to each day must be those of a straightforward count
// over the events the log was made from.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>

#include "logs/mailer_reader.h"
#include "logs/mailer_test_fixture.h"

namespace norvek {
namespace {

using test::MailerFixture;

enum class Kind { Connect, Info, Done, Restart, Torn };

struct Event {
  int day;  // of March 2001
  int second;
  Kind kind;
  int id;
};

std::string render(const Event& e) {
  if (e.kind == Kind::Torn) return "115\n";
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d Mar %02d:%02d:%02d", e.day, e.second / 3600,
                e.second / 60 % 60, e.second % 60);
  std::string id = " [" + std::to_string(e.id) + "] ";
  switch (e.kind) {
    case Kind::Connect: return "+ " + std::string(stamp) + id + "incoming session with x.net\n";
    case Kind::Info: return "+ " + std::string(stamp) + id + "addr: 2:2/" + std::to_string(e.id) + "\n";
    case Kind::Done: return "+ " + std::string(stamp) + id + "done (from 2:2/1, OK)\n";
    case Kind::Restart: return "  " + std::string(stamp) + " [99999] BEGIN, binkd/1.1a\n";
    case Kind::Torn: break;
  }
  return "";
}

std::vector<Event> randomLog(std::mt19937& rng) {
  std::vector<Event> events;
  std::vector<int> open;
  int day = 1, second = 0;
  int n = std::uniform_int_distribution<>(20, 400)(rng);
  for (int i = 0; i < n && day <= 31; ++i) {
    int step = std::uniform_int_distribution<>(0, 99)(rng);
    if (step < 3) {
      day += std::uniform_int_distribution<>(1, 3)(rng);  // days may pass without a line
      second = 0;
      if (day > 31) break;
    }
    second = std::min(86399, second + std::uniform_int_distribution<>(1, 600)(rng));
    int roll = std::uniform_int_distribution<>(0, 99)(rng);
    Event e{day, second, Kind::Info, 0};
    if (roll < 30 || open.empty()) {
      e.kind = Kind::Connect;
      // Sometimes the number of a session still open comes again.
      e.id = std::uniform_int_distribution<>(1, 40)(rng);
      open.push_back(e.id);
    } else if (roll < 55) {
      e.id = open[std::uniform_int_distribution<size_t>(0, open.size() - 1)(rng)];
    } else if (roll < 90) {
      // Done, but about one session in three never writes it.
      size_t k = std::uniform_int_distribution<size_t>(0, open.size() - 1)(rng);
      e.id = open[k];
      open.erase(open.begin() + long(k));
      if (std::uniform_int_distribution<>(0, 2)(rng) == 0) continue;
      e.kind = Kind::Done;
    } else if (roll < 93) {
      e.kind = Kind::Restart;
      open.clear();
    } else {
      e.kind = Kind::Torn;
    }
    events.push_back(e);
  }
  return events;
}

// Sessions credited per day of March: a session counts on its connect day
// once its end line, a restart or a new session of its number ends it. It
// is given up uncredited when its log ends or when it has shown no line
// for two days.
std::array<int, 32> reference(const std::vector<Event>& events, size_t splitAt) {
  std::array<int, 32> counts{};
  struct Open {
    int connectDay, lastDay;
  };
  std::map<int, Open> open;
  int today = 0;
  for (size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    if (i == splitAt) open.clear();
    if (e.kind == Kind::Torn) continue;
    if (e.day != today) {
      today = e.day;
      std::erase_if(open, [&](const auto& s) { return today - s.second.lastDay >= 2; });
    }
    auto it = open.find(e.id);
    switch (e.kind) {
      case Kind::Connect:
        if (it != open.end()) counts[it->second.connectDay] += 1;
        open[e.id] = Open{e.day, e.day};
        break;
      case Kind::Info:
        if (it != open.end()) it->second.lastDay = e.day;
        break;
      case Kind::Done:
        if (it != open.end()) {
          counts[it->second.connectDay] += 1;
          open.erase(it);
        }
        break;
      case Kind::Restart:
        for (const auto& s : open) counts[s.second.connectDay] += 1;
        open.clear();
        break;
      case Kind::Torn: break;
    }
  }
  return counts;
}

std::array<int, 32> days(const Statistic& st) {
  std::array<int, 32> counts{};
  for (int d = 1; d <= 31; ++d) counts[d] = st.counters.dayConnects[d];
  return counts;
}

TEST(MailerReader, RandomLogsAgainstAStraightforwardCount) {
  std::mt19937 rng(20010305);
  for (int round = 0; round < 100; ++round) {
    std::vector<Event> events = randomLog(rng);
    std::string log;
    for (const Event& e : events) log += render(e);
    std::array<int, 32> whole = reference(events, events.size());
    SCOPED_TRACE("round " + std::to_string(round) + ":\n" + log);

    // Whole, building an index; a day's window beside the one over all
    // sees its sessions' lines run into the next days.
    MailerFixture first;
    const int wantedDay = std::uniform_int_distribution<>(1, 31)(rng);
    first.setWanted(wantedDay, 3, 2001);
    Statistic& all = first.addStat(StatModus::Mailer, StatDir::InOut, StatTime::All);
    Statistic& ofDay = first.addStat(StatModus::Mailer, StatDir::InOut, StatTime::Day);
    first.addLogText("r.log", log, "binkd.msd", 2001, 1, true);
    first.read();
    ASSERT_EQ(days(all), whole);
    ASSERT_EQ(ofDay.counters.connects, whole[wantedDay]) << "day " << wantedDay;

    // One day through the index.
    int day = std::uniform_int_distribution<>(1, 31)(rng);
    MailerFixture second;
    second.setWanted(day, 3, 2001);
    Statistic& one = second.addStat(StatModus::Mailer, StatDir::InOut, StatTime::Day);
    LogDecl& decl = second.addLogText("unused.log", "", "binkd.msd", 2001);
    decl.logFileName = first.logs[0].logFileName;
    decl.indexFileName = first.logs[0].indexFileName;
    second.read(Date{day, 3, 2001});
    ASSERT_EQ(one.counters.connects, whole[day]) << "day " << day;

    // Split in two logs.
    size_t split = std::uniform_int_distribution<size_t>(0, events.size())(rng);
    std::string head, tail;
    for (size_t i = 0; i < events.size(); ++i) (i < split ? head : tail) += render(events[i]);
    MailerFixture parts;
    parts.setWanted(31, 3, 2001);
    Statistic& both = parts.addStat(StatModus::Mailer, StatDir::InOut, StatTime::All);
    parts.addLogText("a.log", head, "binkd.msd", 2001);
    parts.addLogText("b.log", tail, "binkd.msd", 2001);
    parts.read();
    ASSERT_EQ(days(both), reference(events, split)) << "split before event " << split;
  }
}

}  // namespace
}  // namespace norvek
