#include "config/statistic_defs.h"

#include <iterator>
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
    {"FA", "Failures=true"},         {"TP", "Throughput=true"},
    {"FI", "Files=true"},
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
  if (w == "HEALTH") return StatModus::Health;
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

// Chooses the report format; a word no older definition can hold, since
// every switch code is two letters.
constexpr std::string_view kFormatWord = "FORMAT=";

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

std::optional<ReportFormat> formatOfWord(std::string_view w) {
  for (ReportFormat f : {ReportFormat::Text, ReportFormat::Csv, ReportFormat::Json,
                         ReportFormat::Html}) {
    if (upperCase(formatName(f)) == w) return f;
  }
  return std::nullopt;
}

ReportFormat formatOfName(std::string_view name) {
  const size_t slash = name.rfind('/');
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return ReportFormat::Text;
  }
  const std::string ext = upperCase(name.substr(dot + 1));
  if (ext == "HTM") return ReportFormat::Html;
  if (ext == "TEXT") return ReportFormat::Text;
  return formatOfWord(ext).value_or(ReportFormat::Text);
}

std::string_view formatName(ReportFormat format) {
  static constexpr std::string_view kNames[] = {"text", "csv", "json", "html"};
  return kNames[static_cast<int>(format) & 3];
}

std::string_view modusName(StatModus modus) {
  static constexpr std::string_view kNames[] = {"mailer",    "line",       "system",
                                                "top",       "costs",      "linkgroup",
                                                "lastcaller", "freq",      "health"};
  const size_t i = static_cast<size_t>(modus);
  return i < std::size(kNames) ? kNames[i] : std::string_view();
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
  return cutToMaxText(parseStrEnv(name, reporter_.platform(), reporter_.log()));
}

bool StatisticDefs::isTopWord(std::string_view word) {
  return word.size() >= 4 && upperCase(word.substr(0, 4)) == "TOP=";
}

void StatisticDefs::readTopWord(const std::string& word, Statistic& st, CfgMessages& messages) {
  int32_t n = 0;
  if (!tryLong(std::string_view(word).substr(4), n) || n < 0) {
    messages.cfgError("Invalid number of rows (" + word + ")");
    return;
  }
  if (st.art.modus != StatModus::Top && st.art.modus != StatModus::Cost) {
    messages.cfgWarning(word + " only cuts top and cost statistics; ignored");
    return;
  }
  st.topNumber = n;
  reporter_.writeLog(4, lkItem, "rows: " + intText(n));
}

void StatisticDefs::logSwitch(OutputSwitch sw) {
  reporter_.writeLog(4, lkItem, kSwitchCodes[sw].trace);
}

// The fields of a definition, one after the other: the words of a
// STATISTIC line from its second word on, or the comma-separated fields
// of a -STAT= argument after its "-STAT=".
class DefinitionFields {
 public:
  static DefinitionFields words(std::string_view line) { return DefinitionFields(line, false); }
  static DefinitionFields commaFields(std::string_view argument) {
    return DefinitionFields(argument.size() > 6 ? argument.substr(6) : std::string_view(), true);
  }

  std::string_view peek() const {
    if (!commas_) return wordView(text_, word_);
    return text_.substr(0, text_.find(','));
  }
  std::string_view next() {
    if (!commas_) return wordView(text_, word_++);
    return takeField(text_);
  }
  // Something follows, even an empty field before a comma.
  bool more() const { return commas_ ? !text_.empty() : !peek().empty(); }
  // At most the field peek() returns is left.
  bool lastField() const {
    return commas_ ? text_.find(',') == std::string_view::npos : wordView(text_, word_ + 1).empty();
  }

 private:
  DefinitionFields(std::string_view text, bool commas) : text_(text), commas_(commas) {}

  std::string_view text_;
  bool commas_;
  int word_ = 2;
};

// Where the two spellings of a definition differ: their message texts and
// a few rules of their own. Texts are completed as "<start><value><end>".
struct DefinitionForm {
  std::string_view tooMany;          // after "More than <max> statistics"
  std::string_view sentenceEnd;      // closes the out-of-memory error
  std::string_view linkIdStart;      // before an unknown LinkID
  std::string_view linkIdEnd;
  std::string_view valueEnd;         // after a wrong mode, direction or time
  std::string_view unknownTime;      // before a wrong time
  std::string_view allRejected;
  std::string_view switchStart;      // around an unknown switch
  std::string_view switchEnd;
  std::string_view switchTrace;
  // A freq statistic of the configuration may name a direction, which is
  // warned about and kept; on the command line its field is the time.
  std::string_view freqDirection;
  // Empty when a missing output file is noticed only by its empty name.
  std::string_view noOutputFile;
  size_t linkIdLength;
  bool traceLinkSearch;
};

constexpr DefinitionForm kCfgForm{
    " statistics defined",
    "",
    "Referred LinkID '",
    "' does not exist",
    "'",
    "Unknown time '",
    "'all' is only supported for mailer-, top-, cost-, last- and freq-mode. ignoring.",
    "Unknown outputParameter (",
    ")",
    "get outputParas",
    "Wrong freq statistic definition. Time parameter will be ignored.",
    "",
    LinkGroups::kMaxId,
    false,
};

constexpr DefinitionForm kCmdLineForm{
    " statistics. Skipping..",
    ".",
    "Delivered LinkID '",
    "' does not exist.",
    "' in '-STAT'-configuration.",
    "Invalid time/number '",
    "'all' is only supported for mailer-, top-, cost- and freq-mode. ignoring.",
    "Unknown outputParameter '",
    "' in cmdline.",
    "get outputParas (cmdline)",
    "",
    "No output file given in '-STAT'-configuration.",
    std::string_view::npos,
    true,
};

namespace {

// The command line's messages name no file position and do not pause.
class CmdLineMessages : public CfgMessages {
 public:
  explicit CmdLineMessages(Reporter& reporter) : reporter_(reporter) {}
  void cfgError(std::string_view text) override { reporter_.showError(std::string(text)); }
  void cfgWarning(std::string_view text) override { reporter_.showWarning(std::string(text)); }

 private:
  Reporter& reporter_;
};

std::string quoted(std::string_view start, std::string_view value, std::string_view end) {
  std::string text(start);
  text.append(value).append(end);
  return text;
}

}  // namespace

void StatisticDefs::define(DefinitionFields& fields, const DefinitionForm& form,
                           CfgMessages& messages) {
  if (statistics_.full()) {
    messages.cfgWarning("More than " + intText(StatisticList::kMaxStatistics) +
                        std::string(form.tooMany));
    return;
  }
  Statistic* st = statistics_.add();
  if (!st) {
    messages.cfgError("Cannot create a new statistic object. Need " +
                      std::to_string(sizeof(Statistic)) + " more bytes" +
                      std::string(form.sentenceEnd));
    return;
  }
  readMode(fields, form, messages, *st);
  const bool clearOnFirstSwitch = readDirection(fields, form, messages, *st);
  if (!form.noOutputFile.empty() && fields.lastField()) messages.cfgError(form.noOutputFile);
  if (!readTime(fields, form, messages, *st)) return;
  st->outputName = expandName(fields.next());
  if (st->outputName.empty()) messages.cfgWarning("Empty filename. Will be probably written to stdout.");
  st->format = formatOfName(st->outputName);
  readSwitches(fields, form, messages, *st, clearOnFirstSwitch);
}

void StatisticDefs::readMode(DefinitionFields& fields, const DefinitionForm& form,
                             CfgMessages& messages, Statistic& st) {
  std::string word = upperCase(fields.next());
  if (auto m = modusOfWord(word)) {
    st.art.modus = *m;
  } else if (word.starts_with("LINK:") || word.starts_with("HEALTH:")) {
    // A health report of a link group names it as a link statistic does.
    const bool health = word.starts_with("HEALTH:");
    std::string id = word.substr(health ? 7 : 5, form.linkIdLength);
    int group = form.traceLinkSearch ? linkGroups_.SearchForLinkID(id, reporter_.log())
                                     : linkGroups_.SearchForLinkID(id);
    if (group > 0) {
      st.art.modus = health ? StatModus::Health : StatModus::Link;
      st.linkGroup = static_cast<uint8_t>(group);
    } else {
      messages.cfgError(quoted(form.linkIdStart, id, form.linkIdEnd));
    }
  } else {
    messages.cfgError(quoted("Unknown mode '", word, form.valueEnd));
  }
}

bool StatisticDefs::readDirection(DefinitionFields& fields, const DefinitionForm& form,
                                  CfgMessages& messages, Statistic& st) {
  // The switches begin with the word after the file name; a freq
  // statistic with a direction word keeps the configuration's count
  // of words and so never has its switches cleared by the first one.
  if (st.art.modus != StatModus::Freq) {
    std::string word = upperCase(fields.next());
    if (auto dir = dirOfWord(word)) st.art.dir = *dir;
    else messages.cfgError(quoted("Unknown direction '", word, form.valueEnd));
  } else if (!form.freqDirection.empty()) {
    if (auto dir = dirOfWord(upperCase(fields.peek()))) {
      messages.cfgWarning(form.freqDirection);
      st.art.dir = *dir;
      fields.next();
      return false;
    }
  }
  return true;
}

bool StatisticDefs::readTime(DefinitionFields& fields, const DefinitionForm& form,
                             CfgMessages& messages, Statistic& st) {
  std::string word = upperCase(fields.next());
  switch (setTime(word, st)) {
    case TimeResult::Ok: break;
    case TimeResult::AllRejected:
      messages.cfgWarning(form.allRejected);
      statistics_.removeLast();
      return false;
    case TimeResult::Unknown: messages.cfgError(quoted(form.unknownTime, word, form.valueEnd)); break;
  }
  return true;
}

void StatisticDefs::readSwitches(DefinitionFields& fields, const DefinitionForm& form,
                                 CfgMessages& messages, Statistic& st, bool clearOnFirstSwitch) {
  setAllSwitches(st, SwitchState::Global);
  reporter_.writeLog(4, lkEnter, std::string(form.switchTrace));
  // A trailing comma alone leaves every switch following OUTPUT. FORMAT=
  // and TOP=<n> words are no switches: alone they leave them following
  // OUTPUT too.
  bool clearPending = clearOnFirstSwitch;
  for (;;) {
    const bool present = fields.more();
    std::string word = upperCase(fields.next());
    if (word.starts_with(kFormatWord)) {
      if (auto format = formatOfWord(std::string_view(word).substr(kFormatWord.size()))) {
        st.format = *format;
        reporter_.writeLog(4, lkItem, "format=" + std::string(formatName(*format)));
      } else {
        messages.cfgWarning(quoted(form.switchStart, word, form.switchEnd));
      }
      continue;
    }
    if (isTopWord(word)) {
      readTopWord(word, st, messages);
      continue;
    }
    if (clearPending && present) setAllSwitches(st, SwitchState::Off);
    clearPending = false;
    if (word.empty()) break;
    if (word == "NOTHING") {
      setAllSwitches(st, SwitchState::Off);
      reporter_.writeLog(4, lkItem, "nothing");
      break;
    }
    if (auto sw = switchOfCode(word)) {
      st.switches[*sw] = SwitchState::On;
      logSwitch(*sw);
    } else {
      messages.cfgWarning(quoted(form.switchStart, word, form.switchEnd));
    }
  }
  reporter_.writeLog(4, lkLeave, "end");
}

void StatisticDefs::defineStatistic(std::string_view line, CfgMessages& messages) {
  DefinitionFields fields = DefinitionFields::words(line);
  const int before = statistics_.count();
  define(fields, kCfgForm, messages);
  // The configuration's reports lie beside it; -STAT= names are taken
  // from the current folder, as any command line's.
  if (statistics_.count() > before) {
    std::string& name = statistics_.at(statistics_.count()).outputName;
    name = inFolder(name, cfgDir_);
  }
}

void StatisticDefs::defineStatisticFromCmdLine(std::string_view argument) {
  if (!statistics_.commandLineDefined) {
    // A command line that defines statistics replaces the configured set.
    statistics_.commandLineDefined = true;
    statistics_.clear();
  }
  DefinitionFields fields = DefinitionFields::commaFields(argument);
  CmdLineMessages messages(reporter_);
  define(fields, kCmdLineForm, messages);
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
