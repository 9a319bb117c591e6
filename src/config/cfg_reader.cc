#include "config/cfg_reader.h"

#include "config/config_search.h"
#include "config/statistic_defs.h"
#include "support/env_names.h"
#include "support/line_file.h"
#include "support/numbers.h"
#include "support/run_settings.h"
#include "support/text.h"

namespace norvek {

namespace {

constexpr char kCtrlZ = 0x1a;

enum class Block { None, Group, Alias, Language, OutputDef };

class CfgReader {
 public:
  CfgReader(Config& targets, Reporter& reporter, const Flavour& flavour)
      : t_(targets), rep_(reporter), position_(reporter),
        logEnv_{reporter, flavour, {}},
        defs_(targets, reporter) {}

  void run();

 private:
  // The next line of the include file or the configuration file; false at
  // the end of the configuration file.
  bool nextLine(std::string_view& line);
  void blockLine(std::string_view line, std::string_view keyword);
  void skipRestOfLine();
  void keywordLine(std::string_view line, std::string_view keyword, const std::string& arg);
  void include(std::string_view line);
  void logfile(std::string_view line);
  // DAY and MONTH: a number within lo..hi, else "Wrong <what> (<arg>)".
  bool dateNumber(const std::string& arg, int lo, int hi, const char* what, int& target);
  void freqNumber(const std::string& arg, int& target);
  std::string fileName(std::string_view typed);

  Config& t_;
  Reporter& rep_;
  CfgPosition position_;
  LogDeclEnv logEnv_;
  StatisticDefs defs_;

  LineFile main_;
  LineFile include_;
  bool includeActive_ = false;
  std::string includeFileName_;
  int cfgLineNr_ = 0;
  int includeLineNr_ = 0;
  Block block_ = Block::None;
  std::string aliasName_;
};

std::string CfgReader::fileName(std::string_view typed) {
  return inFolder(parseStrEnv(typed, rep_.platform(), rep_.log()), t_.settings.cfgDir);
}

// A comment is skipped whole, whatever its length: its rest is no keyword.
void CfgReader::skipRestOfLine() {
  LineFile& file = includeActive_ ? include_ : main_;
  std::string_view rest;
  while (file.lineContinues() && file.readLine(rest) == 0) {
  }
}

bool CfgReader::nextLine(std::string_view& line) {
  if (includeActive_) {
    if (include_.readLine(line) == 0) {
      position_.fileName = includeFileName_;
      position_.lineNr = ++includeLineNr_;
      return true;
    }
    include_.closeLineFile();
    includeActive_ = false;
    rep_.writeLog(4, lkLeave, "eof included file");
    line = {};
    return true;
  }
  // A read error ends the file like its end does: what was read stays.
  if (main_.readLine(line) != 0) return false;
  position_.fileName = t_.settings.cfgFileName;
  position_.lineNr = ++cfgLineNr_;
  return true;
}

void CfgReader::run() {
  RunSettings& rs = t_.settings;
  // Which file was found goes to the debug log; the console hears of it
  // only when it cannot be read, so that a report on standard output is
  // all that standard output carries.
  std::string searched;
  if (rs.cfgFileName == "!DEFAULTCFGFILE!") {
    CfgChoice choice = findCfgFile(rep_.platform(), rs.exeDir);
    searched = "No cfgfile specified - will use " + choice.fileName + " (" + choice.how + ").";
    rep_.writeLog(2, lkItem, "cfgfile: " + choice.fileName + " (" + choice.how + ")");
    rs.cfgFileName = choice.fileName;
  }
  rs.cfgDir = folderOf(rs.cfgFileName);
  logEnv_.nameFolder = rs.cfgDir;
  rep_.writeLog(4, lkItem, "open " + rs.cfgFileName);
  if (int rc = main_.openLineFile(rs.cfgFileName); rc != 0) {
    if (!searched.empty()) rep_.writeMsg(7, searched);
    rep_.showError("CfgFile (" + rs.cfgFileName + ") could not be opened.. (" + errorText(rc) +
                   ")");
    return;
  }
  rep_.files().addInput("configuration file", rs.cfgFileName);
  t_.linkGroups.clear();
  cfgLineNr_ = includeLineNr_ = 0;
  rep_.writeLog(4, lkItem, "start parsing");

  std::string_view line;
  while (nextLine(line)) {
    if (!line.empty() && line.back() == kCtrlZ) line.remove_suffix(1);
    line = trimLeftView(line);
    if (!line.empty() && line.front() == ';') {
      skipRestOfLine();
      continue;
    }
    std::string keyword = upperCase(wordView(line, 1));
    if (keyword.empty()) continue;
    std::string logLine = "(" + intText(position_.lineNr) + "): ";
    logLine.append(line);
    rep_.writeLog(4, lkItem, logLine);
    if (block_ != Block::None) {
      blockLine(line, keyword);
    } else {
      keywordLine(line, keyword, upperCase(wordView(line, 2)));
    }
  }
  main_.closeLineFile();
  // Only now: REPORT_CHARSET may stand after the blocks it concerns.
  if (t_.cfg.reportCharset == ReportCharset::Utf8) {
    t_.langTexts.takeUtf8Texts();
    if (!t_.graphicChars.takeUtf8Values()) {
      rep_.showWarning("Too many OUTPUTDEF characters outside code page 437; the last are shown as '?'");
    }
  }
}

void CfgReader::blockLine(std::string_view line, std::string_view keyword) {
  switch (block_) {
    case Block::Group:
      if (keyword == "MEMBER") t_.linkGroups.addMember(line, position_);
      else if (keyword == "LINEBEFORE") t_.linkGroups.setLineBefore();
      else if (keyword == "LINEAFTER") t_.linkGroups.setLineAfter();
      else if (keyword == "ENDGROUP") block_ = Block::None;
      else position_.cfgError("Wrong statement in group definition");
      break;
    case Block::Alias:
      if (keyword == "ENDALIAS") block_ = Block::None;
      else t_.aliases.addAlias(aliasName_, line, rep_.log());
      break;
    case Block::Language:
      if (keyword == "ENDLANGDEF") block_ = Block::None;
      else t_.langTexts.readLangLine(line, position_);
      break;
    case Block::OutputDef:
      if (keyword == "ENDOUTPUTDEF") block_ = Block::None;
      else t_.graphicChars.setGraphicChar(line, position_);
      break;
    case Block::None: break;
  }
}

void CfgReader::include(std::string_view line) {
  if (includeActive_) {
    position_.cfgWarning("Only one 'include-level' supported");
    return;
  }
  includeFileName_ = fileName(wordView(line, 2));
  if (int rc = include_.openLineFile(includeFileName_); rc != 0) {
    position_.cfgError("IncludeFile (" + includeFileName_ + ") could not be opened (" +
                       errorText(rc) + ")");
    return;
  }
  // Including the file that is being read would read every declaration
  // twice and double every count.
  if (sameFileKey(include_.key(), main_.key())) {
    include_.closeLineFile();
    position_.cfgError("IncludeFile (" + includeFileName_ +
                       ") could not be opened (it is being read already)");
    return;
  }
  rep_.files().addInput("include file", includeFileName_);
  includeLineNr_ = 0;
  includeActive_ = true;
  rep_.writeLog(4, lkEnter, "read include file " + includeFileName_);
}

void CfgReader::logfile(std::string_view line) {
  // The command line's log, or an earlier LOGFILE line, wins.
  if (rep_.log().logOpen()) return;
  int level = valInt(wordView(line, 3));
  if (level < 0 || level > 4) {
    position_.cfgError("Wrong log level");
    return;
  }
  bool create = upperCase(wordView(line, 4)) == "NEW";
  rep_.openLogfile(fileName(wordView(line, 2)), create, level);
}

bool CfgReader::dateNumber(const std::string& arg, int lo, int hi, const char* what,
                           int& target) {
  int n = valInt(arg);
  if (n < lo || n > hi) {
    position_.cfgError(std::string("Wrong ") + what + " (" + arg + ")");
    return false;
  }
  target = n;
  return true;
}

void CfgReader::freqNumber(const std::string& arg, int& target) {
  int n = valInt(arg);
  if (n < 0 || n > 50) position_.cfgError("Invalid number (0-50)");
  else target = n;
}

void CfgReader::keywordLine(std::string_view line, std::string_view kw, const std::string& arg) {
  CfgSettings& cfg = t_.cfg;
  RunSettings& rs = t_.settings;
  if (kw == "INCLUDE") include(line);
  else if (kw == "LOGFILE") logfile(line);
  else if (kw == "LINENAME") t_.lineNames.readLineNameLine(line, position_);
  else if (kw == "EXCLUDE_AKA") t_.patterns.readExcludeAka(line);
  else if (kw == "EXCLUDE_FILE") t_.patterns.readExcludeFile(line);
  else if (kw == "INCLUDE_AKA") t_.patterns.readIncludeAka(line);
  else if (kw == "INCLUDE_FILE") t_.patterns.readIncludeFile(line);
  else if (kw == "STATISTIC") defs_.defineStatistic(line, position_);
  else if (kw == "OUTPUT") defs_.setGlobalSwitches(line, position_);
  else if (kw == "MAILERLOG") mailerLogLine(line, position_, t_.mailerLogs, logEnv_);
  else if (kw == "REQUESTLOG") requestLogLine(line, position_, t_.requestLogs, logEnv_);
  else if (kw == "LINKGROUP") {
    if (t_.linkGroups.AddLinkGroup(line, position_, rep_.log())) block_ = Block::Group;
  } else if (kw == "ALIAS") {
    if (arg.empty()) {
      position_.cfgWarning("No name for alias definition, ignoring");
    } else {
      aliasName_ = wordsFrom(line, 2);
      cfg.aliasesDefined = true;
      block_ = Block::Alias;
    }
  } else if (kw == "LANGDEF") block_ = Block::Language;
  else if (kw == "OUTPUTDEF") block_ = Block::OutputDef;
  else if (kw == "DAY") dateNumber(arg, 1, 31, "day", rs.day);
  else if (kw == "MONTH") dateNumber(arg, 1, 12, "month", rs.month);
  else if (kw == "YEAR") {
    int32_t n = 0;
    if (!tryLong(arg, n) || n < -32768 || n > 32767) position_.cfgError("Wrong year (" + arg + ")");
    else rs.year = n;
  } else if (kw == "YESTERDAY") setYesterday(rs, rep_.platform().now());
  else if (kw == "GRAPHIC_HEIGHT") {
    int n = valInt(arg);
    if (n >= 1 && n <= 200) cfg.graphicHeight = n;
    else rep_.showWarning("Wrong argument at GRAPHIC_HEIGHT.. will use default");
  } else if (kw == "KBYTEONLY") cfg.kbyteOnly = true;
  else if (kw == "SKIPEND") cfg.skipEnd = true;
  else if (kw == "CONNECTSINWEEKGRAPH") cfg.connectsInWeekGraph = true;
  else if (kw == "ASCENDINGLASTCALLSTATS") cfg.ascendingLastCallStats = true;
  else if (kw == "USENAMES") {
    if (arg == "SYSTEM") cfg.useNames = UseNames::System;
    else if (arg == "USER") cfg.useNames = UseNames::User;
    else if (arg == "NO") cfg.useNames = UseNames::No;
    else position_.cfgError("Invalid UseNames-parameter");
  } else if (kw == "REPORT_CHARSET") {
    if (arg == "CP437") cfg.reportCharset = ReportCharset::Cp437;
    else if (arg == "UTF-8") cfg.reportCharset = ReportCharset::Utf8;
    else position_.cfgError("Invalid REPORT_CHARSET-parameter (" + arg + ")");
  } else if (kw == "TOPNUMBER") {
    int32_t n = 0;
    if (!tryLong(arg, n) || n < 0) position_.cfgError("Invalid number of rows (" + arg + ")");
    else cfg.topNumber = n;
  } else if (kw == "FREQTOPNUMBER") freqNumber(arg, cfg.freqTopNumber);
  else if (kw == "FREQLASTNUMBER") freqNumber(arg, cfg.freqLastNumber);
  else if (kw == "BEEPONWARNING") {
    cfg.beepOnWarning = true;
    rep_.beepOnWarning = true;
  } else {
    std::string text = "Unknown keyword '";
    text.append(wordView(line, 1)).append("'");
    position_.cfgWarning(text);
  }
}

}  // namespace

std::string CfgPosition::withPosition(std::string_view text) const {
  std::string out(text);
  out += " (" + fileName + "," + std::to_string(lineNr) + ").";
  return out;
}

void CfgPosition::cfgError(std::string_view text) { reporter_.showError(withPosition(text)); }

void CfgPosition::cfgWarning(std::string_view text) {
  reporter_.showWarning(withPosition(text));
  if (reporter_.platform().interactive()) reporter_.platform().sleepMs(500);
}

void readCfgFile(Config& config, Reporter& reporter, const Flavour& flavour) {
  CfgReader reader(config, reporter, flavour);
  reader.run();
}

}  // namespace norvek
