#include "config/log_decl.h"

#include <optional>

#include "msd/msd_reader.h"
#include "platform/file.h"
#include "support/env_names.h"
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
    decl.msd.fileName = inFolder(expanded, env.nameFolder);
    msd::read(decl.msd, env.reporter);
    given = true;
  }
  return given;
}

// CREATE=: a year, FILE for the year the log file tells, or HPFS for the
// year the log file was born.
void readCreate(std::string_view value, LogDecl& decl, CfgMessages& messages, LogDeclEnv& env,
                std::string_view hpfsMessage) {
  if (value == "FILE") {
    // Each file of a rotated set has its own year, found when it is read.
    decl.createFromFile = true;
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

void readCharset(std::string_view value, LogDecl& decl, CfgMessages& messages) {
  if (auto charset = charsetOfName(value)) decl.charset = *charset;
  else messages.cfgError("Unknown charset (" + std::string(value) + ")");
}

void readIndex(std::string_view word, LogDecl& decl, LogDeclEnv& env) {
  decl.indexFileName = inFolder(word.substr(6), env.nameFolder);
  env.reporter.writeLog(4, lkItem, "index: " + decl.indexFileName);
}

void readIndexDir(std::string_view word, LogDecl& decl, LogDeclEnv& env) {
  std::string dir = inFolder(word.substr(9), env.nameFolder);
  if (!dir.empty() && dir.back() != '/') dir += '/';
  decl.indexDir = cutToMaxText(dir);
  env.reporter.writeLog(4, lkItem, "index folder: " + decl.indexDir);
}

// One index file cannot serve the several files of a pattern, nor the
// files a rotation gives the log's name in turn.
void checkIndexParameters(const LogDecl& decl, CfgMessages& messages) {
  if (!decl.indexFileName.empty() && !decl.indexDir.empty()) {
    messages.cfgError("INDEX= and INDEXDIR= cannot both be given");
  } else if (!decl.indexFileName.empty() && isLogPattern(decl.logFileName)) {
    messages.cfgError("A log name with a pattern needs INDEXDIR= instead of INDEX=");
  }
}

void appendDecl(std::string_view line, LogDeclList& list, LogDeclEnv& env) {
  LogDecl& decl = list.emplace_back();
  decl.logFileName = inFolder(
      parseStrEnv(wordView(line, 2), env.reporter.platform(), env.reporter.log()), env.nameFolder);
}

}  // namespace

bool isLogPattern(const std::string& name) {
  size_t slash = name.rfind('/');
  std::string_view last = std::string_view(name).substr(slash == std::string::npos ? 0 : slash + 1);
  if (last.find_first_of("*?[") == std::string_view::npos) return false;
  return !fileExists(name);
}

std::vector<LogMember> logMembers(const LogDecl& decl) {
  if (!decl.members.empty()) return decl.members;
  // A pattern that matched nothing has nothing to read.
  if (isLogPattern(decl.logFileName)) return {};
  return {LogMember{decl.logFileName, false, true}};
}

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
    } else if (key == "INDEXDIR=") {
      readIndexDir(typed, decl, env);
    } else if (key == "CHARSET=") {
      readCharset(value, decl, messages);
    } else {
      messages.cfgError("Wrong parameter (" + word + ")");
    }
  });
  checkIndexParameters(decl, messages);

  if (decl.taskNr == 0 && !decl.msd.mailerTask && decl.msd.oneLineLine == 0) {
    messages.cfgError("Missing tasknr-statement (or reconfigure MSD-file [Mailer_Task])");
  }
  if (decl.createYear == 0 && !decl.createFromFile && !decl.msd.dateYear) {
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
    } else if (key == "INDEXDIR=") {
      readIndexDir(typed, decl, env);
    } else if (key == "CHARSET=") {
      readCharset(value, decl, messages);
    } else {
      messages.cfgError("Wrong parameter (" + word + ")");
    }
  });
  checkIndexParameters(decl, messages);

  if (decl.createYear == 0 && !decl.createFromFile && !decl.msd.dateYear &&
      decl.requestLogType != RequestLogType::MxBuck) {
    messages.cfgError("Missing create-statement (or reconfigure MSD-file)");
  }
  if (!msdGiven && decl.requestLogType == RequestLogType::MsdDefined) {
    messages.cfgError("No msdfile (msdfile=<filename>) specified");
  }
}

}  // namespace norvek
