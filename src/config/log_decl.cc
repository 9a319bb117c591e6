#include "config/log_decl.h"

#include <optional>

#include "msd/date_part.h"
#include "msd/msd_reader.h"
#include "support/dates.h"
#include "support/env_names.h"
#include "support/line_file.h"
#include "support/numbers.h"
#include "support/text.h"

namespace norvek {

namespace {

// The parameter's name, up to and including its first "=".
std::string_view keyOf(std::string_view word) {
  size_t eq = word.find('=');
  return eq == std::string_view::npos ? std::string_view() : word.substr(0, eq + 1);
}

// Calls `take(typed, word, key, value)` for every parameter of a
// declaration line (its words from the third on) in order: the word as
// typed, upper-cased, and the upper-cased "KEY=" part and what follows it.
template <typename Take>
void forEachParameter(std::string_view line, Take take) {
  for (int i = 3;; ++i) {
    std::string_view typed = wordView(line, i);
    if (typed.empty()) break;
    std::string word = upperCase(typed);
    std::string_view key = keyOf(word);
    take(typed, word, key, std::string_view(word).substr(key.size()));
  }
}

// First pass: every MSDFILE= reads its file into the declaration, so the
// last one read stays. True when there was one.
bool readMsdFiles(std::string_view line, LogDecl& decl, LogDeclEnv& env) {
  bool given = false;
  for (int i = 3;; ++i) {
    std::string_view word = wordView(line, i);
    if (word.empty()) break;
    std::string_view key = keyOf(word);
    if (upperCase(key) != "MSDFILE=") continue;
    std::string expanded =
        parseStrEnv(word.substr(key.size()), env.reporter.platform(), env.reporter.log());
    decl.msd.fileName = cutToMaxText(addExeDir(expanded, env.exeDir));
    msd::read(decl.msd, env.reporter);
    given = true;
  }
  return given;
}

// The month of the log's first dated line, by the MSD's date rule; 0 when
// none is found near the start. Only the start is searched: a log that
// goes on for a long time without a date cannot be placed anyway.
int firstDatedMonth(const std::string& logName, const MsdDefinition& msd) {
  constexpr int kLinesSearched = 10000;
  if (!msd.dateMonth) return 0;
  LineFile file;
  if (file.openLineFile(logName) != 0) return 0;
  std::string_view line;
  for (int n = 0; n < kLinesSearched && file.readLine(line) == 0; ++n) {
    if (!(msd.dateInEachLine || msd.connectInEachLine || msd.identDateLine.matches(line))) continue;
    std::string_view text = datePartText(line, *msd.dateMonth);
    int month = text.size() == 2 ? valInt(text) : monthOfName(upperCase(text.substr(0, 3)));
    if (month >= 1 && month <= 12) return month;
  }
  return 0;
}

// CREATE=FILE: rotated logs without years need no editing at New Year.
// The file's birth is when its first line was written; without a birth
// time the last change dates the log's end, and a first month later than
// that end's month lies in the year before.
int yearFromFile(const LogDecl& decl, LogDeclEnv& env) {
  Platform& platform = env.reporter.platform();
  const std::string quoted = " of '" + decl.logFileName + "'";
  std::optional<FileTimes> times = platform.fileTimes(decl.logFileName);
  std::string why;
  int year = 0;
  if (!times) {
    // No lines, nothing to date: any year does.
    year = platform.now().year;
    why = ", this year: there is no file '" + decl.logFileName + "'";
  } else if (times->born) {
    year = times->born->year;
    why = " from the birth time" + quoted;
  } else {
    const DateTime& m = times->modified;
    year = m.year;
    why = " from the last modification" + quoted + " (" + twoDigits(m.day) + "." +
          twoDigits(m.month) + "." + intText(m.year) + ")";
    int first = firstDatedMonth(decl.logFileName, decl.msd);
    if (first > m.month) {
      --year;
      why += ", less one: the first dated line is of month " + intText(first);
    }
  }
  env.reporter.writeLog(2, lkItem, "CREATE=FILE: " + intText(year) + why);
  return year;
}

// CREATE=: a year, FILE for the year the log file tells, or HPFS for the
// year the log file was born.
void readCreate(std::string_view value, LogDecl& decl, CfgMessages& messages, LogDeclEnv& env,
                std::string_view hpfsMessage) {
  if (value == "FILE") {
    int year = yearFromFile(decl, env);
    if (year >= 1 && year <= 32767) decl.createYear = static_cast<int16_t>(year);
    else messages.cfgError("Wrong create-time");
    return;
  }
  if (value == "HPFS") {
    if (!env.flavour.acceptsHpfs) {
      messages.cfgError(hpfsMessage);
      return;
    }
    std::optional<FileTimes> times = env.reporter.platform().fileTimes(decl.logFileName);
    std::optional<int> year;
    if (times && times->born) year = times->born->year;
    if (!year || *year < 1 || *year > 32767) {
      messages.cfgError("CREATE=HPFS: the file system keeps no creation date of '" +
                        decl.logFileName + "'");
      return;
    }
    decl.createYear = static_cast<int16_t>(*year);
    return;
  }
  int32_t year = valInt(value);
  // A year must fit the 16 bits it is kept in rather than wrap into another.
  if (year > 0 && year <= 32767) {
    decl.createYear = static_cast<int16_t>(year);
  } else {
    messages.cfgError("Wrong create-time");
  }
}

void readIndex(std::string_view word, LogDecl& decl, LogDeclEnv& env) {
  decl.indexFileName = cutToMaxText(addExeDir(word.substr(6), env.exeDir));
  env.reporter.writeLog(4, lkItem, "index: " + decl.indexFileName);
}

void appendDecl(std::string_view line, LogDeclList& list, LogDeclEnv& env) {
  LogDecl& decl = list.emplace_back();
  decl.logFileName =
      cutToMaxText(parseStrEnv(wordView(line, 2), env.reporter.platform(), env.reporter.log()));
}

}  // namespace

void mailerLogLine(std::string_view line, CfgMessages& messages, LogDeclList& mailerLogs,
                   LogDeclEnv& env) {
  if (mailerLogs.size() >= kMaxLogs) {
    messages.cfgError("Too many mailer logs (max: 30)");
    return;
  }
  appendDecl(line, mailerLogs, env);
  env.reporter.files().addInput("mailer log", mailerLogs.back().logFileName);
  getMailerParas(line, mailerLogs.back(), messages, env);
}

void requestLogLine(std::string_view line, CfgMessages& messages, LogDeclList& requestLogs,
                    LogDeclEnv& env) {
  if (requestLogs.size() >= kMaxLogs) return;
  appendDecl(line, requestLogs, env);
  env.reporter.files().addInput("request log", requestLogs.back().logFileName);
  getRequestParas(line, requestLogs.back(), messages, env);
}

void getMailerParas(std::string_view line, LogDecl& decl, CfgMessages& messages,
                    LogDeclEnv& env) {
  Reporter& rep = env.reporter;
  rep.writeLog(4, lkEnter, "getMailerParas: " + decl.logFileName);
  decl.taskNr = 0;
  decl.createYear = 0;
  decl.indexFileName.clear();
  bool msdGiven = readMsdFiles(line, decl, env);

  forEachParameter(line, [&](std::string_view typed, const std::string& word,
                             std::string_view key, std::string_view value) {
    if (key == "CREATE=") {
      readCreate(value, decl, messages, env, "'HPFS' can only be used in OS/2 version");
      rep.writeLog(4, lkItem, "created: " + std::to_string(decl.createYear));
    } else if (key == "MSDFILE=") {
      // Read in the first pass.
    } else if (key == "TASKNR=") {
      int32_t task = valInt(value);
      if (task >= 1 && task <= 255) {
        decl.taskNr = static_cast<uint8_t>(task);
      } else {
        messages.cfgError("Wrong task number");
      }
      rep.writeLog(4, lkItem, "tasknr: " + std::to_string(decl.taskNr));
    } else if (key == "INDEX=") {
      readIndex(typed, decl, env);
    } else {
      messages.cfgError("Wrong parameter (" + word + ")");
    }
  });

  if (decl.taskNr == 0 && !decl.msd.mailerTask && decl.msd.oneLineLine == 0) {
    messages.cfgError("Missing tasknr-statement (or reconfigure MSD-file [Mailer_Task])");
  }
  if (decl.createYear == 0 && !decl.msd.dateYear) {
    messages.cfgError("Missing create-statement (or reconfigure MSD-file [Date_Year])");
  }
  if (!msdGiven) messages.cfgError("No msdfile (msdfile=<filename>) specified");
  rep.writeLog(4, lkLeave, "ok.");
}

void getRequestParas(std::string_view line, LogDecl& decl, CfgMessages& messages,
                     LogDeclEnv& env) {
  decl.createYear = 0;
  decl.taskNr = 0;
  decl.requestLogType = RequestLogType::MsdDefined;
  decl.indexFileName.clear();
  bool msdGiven = readMsdFiles(line, decl, env);

  forEachParameter(line, [&](std::string_view typed, const std::string& word,
                             std::string_view key, std::string_view value) {
    if (key == "MSDFILE=") {
      // Read in the first pass.
    } else if (key == "CREATE=") {
      readCreate(value, decl, messages, env, "'HPFS' can only be used in OS/2-version");
    } else if (key == "TYPE=") {
      if (value == "MXBUCK") {
        decl.requestLogType = RequestLogType::MxBuck;
      } else if (value == "MAXFREQ") {
        decl.requestLogType = RequestLogType::MaxFreq;
      } else {
        messages.cfgError("Unknown type (" + std::string(value) + ")");
      }
    } else if (key == "INDEX=") {
      readIndex(typed, decl, env);
    } else {
      messages.cfgError("Wrong parameter (" + word + ")");
    }
  });

  if (decl.createYear == 0 && !decl.msd.dateYear && decl.requestLogType != RequestLogType::MxBuck) {
    messages.cfgError("Missing create-statement (or reconfigure MSD-file)");
  }
  if (!msdGiven && decl.requestLogType == RequestLogType::MsdDefined) {
    messages.cfgError("No msdfile (msdfile=<filename>) specified");
  }
}

}  // namespace norvek
