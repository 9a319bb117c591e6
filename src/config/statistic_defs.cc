#include "config/statistic_defs.h"

#include <string>

#include "support/env_names.h"
#include "support/numbers.h"
#include "support/text.h"

namespace norvek {

namespace {

struct SwitchCode {
  std::string_view code;
  std::string_view trace;
};

// In the order of OutputSwitch.
constexpr SwitchCode kSwitchCodes[kOutputSwitches] = {
    {"LG", "Linkgroups=true"},       {"KL", "KostenInLineStat=true"},
    {"SD", "GeschwindigkeitDurch=true"}, {"DG", "Dauergesamt=true"},
    {"DD", "Dauerdurch=true"},       {"KG", "KostenGesamt=true"},
    {"KD", "KostenDurch=true"},      {"GG", "DauerGesamt=true"},
    {"GD", "DatenDurch=true"},       {"CG", "ConnectsGesamt=true"},
    {"CD", "ConnectsDurch=true"},    {"GR", "Grafik=true"},
};

// The modes named by a plain word; LINK:<id> is handled by the callers.
std::optional<StatModus> modusOfWord(std::string_view w) {
  if (w == "NORMAL" || w == "MAILER") return StatModus::Mailer;
  if (w == "LINE") return StatModus::Line;
  if (w == "SYSTEM") return StatModus::System;
  if (w == "TOP") return StatModus::Top;
  if (w == "COST") return StatModus::Cost;
  if (w == "LAST") return StatModus::Last;
  if (w == "FREQ") return StatModus::Freq;
  return std::nullopt;
}

std::optional<StatDir> dirOfWord(std::string_view w) {
  if (w == "IN") return StatDir::In;
  if (w == "OUT") return StatDir::Out;
  if (w == "INOUT") return StatDir::InOut;
  return std::nullopt;
}

enum class TimeResult { Ok, AllRejected, Unknown };

// Sets the window from an upper-case time word.
TimeResult setTime(std::string_view w, Statistic& st) {
  if (w == "DAY") st.art.time = StatTime::Day;
  else if (w == "WEEK") st.art.time = StatTime::Week;
  else if (w == "MONTH") st.art.time = StatTime::Month;
  else if (w == "YEAR") st.art.time = StatTime::Year;
  else if (int32_t n = valInt(w); n > 0 && st.art.modus == StatModus::Last) {
    st.art.time = StatTime::LastN;
    st.lastCount = n;
  } else if (w == "ALL") {
    // The time-slot tables have no column layout for an open window.
    StatModus m = st.art.modus;
    if (m == StatModus::Line || m == StatModus::System || m == StatModus::Link) {
      return TimeResult::AllRejected;
    }
    st.art.time = StatTime::All;
  } else {
    return TimeResult::Unknown;
  }
  return TimeResult::Ok;
}

void setAllSwitches(Statistic& st, SwitchState state) { st.switches.fill(state); }

// The next comma-separated field of `rest`, which loses it and its comma.
std::string_view takeField(std::string_view& rest) {
  size_t comma = rest.find(',');
  std::string_view field = rest.substr(0, comma);
  rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  return field;
}

}  // namespace

std::optional<OutputSwitch> switchOfCode(std::string_view upperCode) {
  for (int i = 0; i < kOutputSwitches; ++i) {
    if (kSwitchCodes[i].code == upperCode) return static_cast<OutputSwitch>(i);
  }
  return std::nullopt;
}

bool switchOn(const Statistic& statistic, const CfgSettings& settings, OutputSwitch sw) {
  switch (statistic.switches[sw]) {
    case SwitchState::On: return true;
    case SwitchState::Off: return false;
    case SwitchState::Global: break;
  }
  return settings.outputSwitches[sw];
}

std::string_view modusName(StatModus modus) {
  static constexpr std::string_view kNames[] = {"mailer", "line",      "system",     "top",
                                                "costs",  "linkgroup", "lastcaller", "freq"};
  return kNames[static_cast<int>(modus) & 7];
}

std::string_view dirName(StatDir dir) {
  static constexpr std::string_view kNames[] = {"in", "out", "inOut"};
  int i = static_cast<int>(dir);
  return i < 3 ? kNames[i] : std::string_view();
}

std::string_view timeName(StatTime time) {
  static constexpr std::string_view kNames[] = {"day", "week", "month", "year", "last x", "all"};
  int i = static_cast<int>(time);
  return i < 6 ? kNames[i] : std::string_view();
}

std::string StatisticDefs::expandName(std::string_view name) {
  std::string expanded = parseStrEnv(name, reporter_.platform(), reporter_.log());
  if (expanded.size() > size_t(kMaxText)) expanded.resize(size_t(kMaxText));
  return expanded;
}

void StatisticDefs::logSwitch(OutputSwitch sw) {
  reporter_.writeLog(4, lkItem, kSwitchCodes[sw].trace);
}

void StatisticDefs::defineStatistic(std::string_view line, CfgMessages& messages) {
  if (statistics_.full()) {
    messages.cfgWarning("More than 111 statistics defined");
    return;
  }
  Statistic* st = statistics_.add();
  if (!st) {
    messages.cfgError("Cannot create a new statistic object. Need " +
                      std::to_string(sizeof(Statistic)) + " more bytes");
    return;
  }

  std::string mode = upperCase(wordView(line, 2));
  if (auto m = modusOfWord(mode)) {
    st->art.modus = *m;
  } else if (mode.starts_with("LINK:")) {
    std::string id = mode.substr(5, LinkGroups::kMaxId);
    if (int group = linkGroups_.SearchForLinkID(id); group > 0) {
      st->art.modus = StatModus::Link;
      st->linkGroup = static_cast<uint8_t>(group);
    } else {
      messages.cfgError("Referred LinkID '" + id + "' does not exist");
    }
  } else {
    messages.cfgError("Unknown mode '" + mode + "'");
  }
  bool freq = st->art.modus == StatModus::Freq;

  int k = 3;
  std::string word = upperCase(wordView(line, k));
  if (auto dir = dirOfWord(word)) {
    if (freq) messages.cfgWarning("Wrong freq statistic definition. Time parameter will be ignored.");
    st->art.dir = *dir;
  } else if (freq) {
    --k;
  } else {
    messages.cfgError("Unknown direction '" + word + "'");
  }

  ++k;
  word = upperCase(wordView(line, k));
  switch (setTime(word, *st)) {
    case TimeResult::Ok: break;
    case TimeResult::AllRejected:
      messages.cfgWarning(
          "'all' is only supported for mailer-, top-, cost-, last- and freq-mode. ignoring.");
      statistics_.removeLast();
      return;
    case TimeResult::Unknown: messages.cfgError("Unknown time '" + word + "'"); break;
  }

  ++k;
  st->outputName = expandName(wordView(line, k));
  if (st->outputName.empty()) messages.cfgWarning("Empty filename. Will be probably written to stdout.");

  setAllSwitches(*st, SwitchState::Global);
  reporter_.writeLog(4, lkEnter, "get outputParas");
  const int firstSwitchWord = freq ? 5 : 6;
  for (++k;; ++k) {
    std::string_view typed = wordView(line, k);
    if (typed.empty()) break;
    std::string w = upperCase(typed);
    bool nothing = w == "NOTHING";
    if (k == firstSwitchWord || nothing) setAllSwitches(*st, SwitchState::Off);
    if (nothing) {
      reporter_.writeLog(4, lkItem, "nothing");
      break;
    }
    if (auto sw = switchOfCode(w)) {
      st->switches[*sw] = SwitchState::On;
      logSwitch(*sw);
    } else {
      messages.cfgWarning("Unknown outputParameter (" + w + ")");
    }
  }
  reporter_.writeLog(4, lkLeave, "end");
}

void StatisticDefs::defineStatisticFromCmdLine(std::string_view argument) {
  if (!statistics_.commandLineDefined) {
    // A command line that defines statistics replaces the configured set.
    statistics_.commandLineDefined = true;
    statistics_.clear();
  }
  if (statistics_.full()) {
    reporter_.showWarning("More than 111 statistics. Skipping..");
    return;
  }
  Statistic* st = statistics_.add();
  if (!st) {
    reporter_.showError("Cannot create a new statistic object. Need " +
                        std::to_string(sizeof(Statistic)) + " more bytes.");
    return;
  }
  std::string_view rest = argument.size() > 6 ? argument.substr(6) : std::string_view();

  std::string field = upperCase(takeField(rest));
  if (auto m = modusOfWord(field)) {
    st->art.modus = *m;
  } else if (field.starts_with("LINK:")) {
    std::string id = field.substr(5);
    if (int group = linkGroups_.SearchForLinkID(id, reporter_.log()); group > 0) {
      st->art.modus = StatModus::Link;
      st->linkGroup = static_cast<uint8_t>(group);
    } else {
      reporter_.showError("Delivered LinkID '" + id + "' does not exist.");
    }
  } else {
    reporter_.showError("Unknown mode '" + field + "' in '-STAT'-configuration.");
  }

  if (st->art.modus != StatModus::Freq) {
    field = upperCase(takeField(rest));
    if (auto dir = dirOfWord(field)) {
      st->art.dir = *dir;
    } else {
      reporter_.showError("Unknown direction '" + field + "' in '-STAT'-configuration.");
    }
  }
  if (rest.find(',') == std::string_view::npos) {
    reporter_.showError("No output file given in '-STAT'-configuration.");
  }

  field = upperCase(takeField(rest));
  switch (setTime(field, *st)) {
    case TimeResult::Ok: break;
    case TimeResult::AllRejected:
      reporter_.showWarning("'all' is only supported for mailer-, top-, cost- and freq-mode. ignoring.");
      statistics_.removeLast();
      return;
    case TimeResult::Unknown:
      reporter_.showError("Invalid time/number '" + field + "' in '-STAT'-configuration.");
      break;
  }

  st->outputName = expandName(takeField(rest));
  if (st->outputName.empty()) reporter_.showWarning("Empty filename. Will be probably written to stdout.");

  setAllSwitches(*st, SwitchState::Global);
  reporter_.writeLog(4, lkEnter, "get outputParas (cmdline)");
  // A trailing comma alone leaves every switch following OUTPUT.
  if (!rest.empty()) {
    setAllSwitches(*st, SwitchState::Off);
    while (!rest.empty()) {
      std::string w = upperCase(takeField(rest));
      if (w.empty()) break;
      if (w == "NOTHING") {
        reporter_.writeLog(4, lkItem, "nothing");
        break;
      }
      if (auto sw = switchOfCode(w)) {
        st->switches[*sw] = SwitchState::On;
        logSwitch(*sw);
      } else {
        reporter_.showWarning("Unknown outputParameter '" + w + "' in cmdline.");
      }
    }
  }
  reporter_.writeLog(4, lkLeave, "end");
}

void StatisticDefs::setGlobalSwitches(std::string_view line, CfgMessages& messages) {
  if (wordView(line, 2).empty()) return;
  settings_.outputSwitches.fill(false);
  for (int k = 2;; ++k) {
    std::string_view typed = wordView(line, k);
    if (typed.empty()) break;
    std::string w = upperCase(typed);
    if (w == "NOTHING") break;
    if (auto sw = switchOfCode(w)) {
      settings_.outputSwitches[*sw] = true;
      logSwitch(*sw);
    } else {
      messages.cfgWarning("Unknown OUTPUT parameter (" + w + ")");
    }
  }
}

}  // namespace norvek
