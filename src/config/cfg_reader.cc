/*
 * Turns the text of a configuration file into the settings and tables of the caller's Config. The
 * main loop draws lines from the include file while one is active and from the main file
 * otherwise. A line goes to the open block if there is one, else to a keyword table whose handlers
 * work on the same reader object. A handler can therefore change how the following lines are read,
 * by opening a block or starting an include file. Messages take their file and line from a shared
 * position, which is set before the line is handled.
 */
#include "config/cfg_reader.h"

#include <array>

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

// The block that is open now. The change from include file to main file does not touch it, so a
// block begun in an include file goes on in the main file until its END line.
enum class Block { None, Group, Alias, Language, OutputDef };

class CfgReader {
 public:
  CfgReader(Config& targets, Reporter& reporter, const Flavour& flavour)
      : t_(targets), rep_(reporter), position_(reporter),
        logEnv_{reporter, flavour, {}},
        defs_(targets, reporter),
        main_(reporter.platform().files()),
        include_(reporter.platform().files()) {}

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
  // DAY, MONTH and YEAR: "Wrong <what> (<arg>)" when out of range.
  void wantedPart(WantedPart part, const char* what, const std::string& arg);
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
  // Kept from the ALIAS line, because the address lines that follow do not repeat the name.
  std::string aliasName_;
};

std::string CfgReader::fileName(std::string_view typed) {
  // References are expanded before the folder is applied, so a variable may supply the leading
  // part of a path. A full path such as /dev/zero stays as typed.
  return inFolder(parseStrEnv(typed, rep_.platform(), rep_.log()), t_.settings.cfgDir);
}

// A comment is skipped whole, whatever its length: its rest is no keyword.
void CfgReader::skipRestOfLine() {
  // Reads the LineFile directly and not through CfgReader::nextLine, so the remaining pieces of a
  // long comment do not raise the line number.
  LineFile& file = includeActive_ ? include_ : main_;
  std::string_view rest;
  while (file.lineContinues() && file.nextLine(rest)) {
  }
}

bool CfgReader::nextLine(std::string_view& line) {
  if (includeActive_) {
    if (include_.nextLine(line)) {
      position_.fileName = includeFileName_;
      position_.lineNr = ++includeLineNr_;
      return true;
    }
    // The end of the include file is passed on as an empty line with the result true; false would
    // end the whole run. The main loop drops the empty line and its next call reads on in the main
    // file.
    include_.closeLineFile();
    includeActive_ = false;
    rep_.writeLog(4, lkLeave, "eof included file");
    line = {};
    return true;
  }
  // A read error ends the file like its end does: what was read stays.
  if (!main_.nextLine(line)) return false;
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
    // Stored in the settings themselves, so the folder below and every message use the real name
    // and not the marker.
    rs.cfgFileName = choice.fileName;
  }
  rs.cfgDir = folderOf(rs.cfgFileName);
  // Set here and not in the constructor, because the folder is known only once the configuration
  // file has been chosen.
  logEnv_.nameFolder = rs.cfgDir;
  rep_.writeLog(4, lkItem, "open " + rs.cfgFileName);
  if (int rc = main_.openLineFile(rs.cfgFileName); rc != 0) {
    if (!searched.empty()) rep_.writeMsg(7, searched);
    rep_.showError("CfgFile (" + rs.cfgFileName + ") could not be opened.. (" + errorText(rc) +
                   ")");
    // Reached when the reporter lets the run go on after an error. No table has been touched yet,
    // not even the link groups.
    return;
  }
  rep_.files().addInput("configuration file", rs.cfgFileName);
  // Only the link groups are emptied here. A second reading into the same Config adds to or
  // overwrites whatever else it holds.
  t_.linkGroups.clear();
  cfgLineNr_ = includeLineNr_ = 0;
  rep_.writeLog(4, lkItem, "start parsing");

  std::string_view line;
  while (nextLine(line)) {
    // Must come before the keyword is cut out, or a last line "KBYTEONLY" followed by this end
    // mark would be an unknown keyword.
    if (!line.empty() && line.back() == kCtrlZ) line.remove_suffix(1);
    line = trimLeftView(line);
    // Tested before the block state, so comments work inside blocks too and never become an alias
    // address. Only a leading ';' counts: "top.txt;x" remains a file name.
    if (!line.empty() && line.front() == ';') {
      skipRestOfLine();
      continue;
    }
    // The keyword is put in upper case for the comparisons, while `line` is handed on as typed,
    // which keeps the case of file and alias names.
    std::string keyword = upperCase(wordView(line, 1));
    if (keyword.empty()) continue;
    std::string logLine = "(" + intText(position_.lineNr) + "): ";
    logLine.append(line);
    rep_.writeLog(4, lkItem, logLine);
    // An open block takes the line even when its first word is a keyword: KBYTEONLY inside ALIAS
    // is stored as an address and switches nothing on.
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

// Only the block's own END keyword closes it. An ENDALIAS inside LANGDEF goes to readLangLine like
// any other line there.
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
    // The refused line has no other effect: the include file already open is read on from its next
    // line.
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
    // The test needs both files open, since it compares their keys and not their names; that way a
    // symbolic link to the main file is caught as well. Closing here leaves include_ free for a
    // later INCLUDE.
    include_.closeLineFile();
    position_.cfgError("IncludeFile (" + includeFileName_ +
                       ") could not be opened (it is being read already)");
    return;
  }
  rep_.files().addInput("include file", includeFileName_);
  // An earlier include file may have left its count here. The active flag follows only after all
  // checks, because it makes nextLine switch files at once.
  includeLineNr_ = 0;
  includeActive_ = true;
  rep_.writeLog(4, lkEnter, "read include file " + includeFileName_);
}

void CfgReader::logfile(std::string_view line) {
  // The command line's log, or an earlier LOGFILE line, wins.
  if (rep_.log().logOpen()) return;
  // The level is checked before the log is opened, so a wrong one leaves no log open. Word 4 may
  // be NEW in any case; anything else there means the log is not created anew.
  int level = valInt(wordView(line, 3));
  if (level < 0 || level > 4) {
    position_.cfgError("Wrong log level");
    return;
  }
  bool create = upperCase(wordView(line, 4)) == "NEW";
  rep_.openLogfile(fileName(wordView(line, 2)), create, level);
}

// `arg` has been put in upper case, so "day x" is reported as "Wrong day (X)".
void CfgReader::wantedPart(WantedPart part, const char* what, const std::string& arg) {
  if (!setWantedPart(t_.settings, part, arg)) {
    position_.cfgError(std::string("Wrong ") + what + " (" + arg + ")");
  }
}

// Both ends of the range are valid. For 51 or -1 the target keeps the value it had.
void CfgReader::freqNumber(const std::string& arg, int& target) {
  int n = valInt(arg);
  if (n < 0 || n > 50) position_.cfgError("Invalid number (0-50)");
  else target = n;
}

// One configuration keyword: a table row, read by keywordLine. `arg` is
// word 2 in upper case.
struct CfgKeyword {
  std::string_view name;
  // A plain function pointer, to which only lambdas without captures convert; the reader therefore
  // comes in as an argument.
  void (*handler)(CfgReader& r, std::string_view line, const std::string& arg);
};

// Keywords that only switch a setting on.
struct CfgSwitch {
  std::string_view name;
  // Names a member of CfgSettings without an object; keywordLine applies it to t_.cfg, so a new
  // switch needs only a new row.
  bool CfgSettings::*flag;
};

constexpr std::array kSwitches{
    CfgSwitch{"KBYTEONLY", &CfgSettings::kbyteOnly},
    CfgSwitch{"SKIPEND", &CfgSettings::skipEnd},
    CfgSwitch{"CONNECTSINWEEKGRAPH", &CfgSettings::connectsInWeekGraph},
    CfgSwitch{"ASCENDINGLASTCALLSTATS", &CfgSettings::ascendingLastCallStats},
};

// Looks the keyword up in two tables, handlers first, then switches, and warns when neither has
// it. The handler table stands inside this member function because its lambdas then may use the
// private members of CfgReader.
void CfgReader::keywordLine(std::string_view line, std::string_view kw, const std::string& arg) {
  using R = CfgReader;
  using V = std::string_view;
  using A = const std::string&;
  static constexpr std::array kKeywords{
      CfgKeyword{"INCLUDE", [](R& r, V line, A) { r.include(line); }},
      CfgKeyword{"LOGFILE", [](R& r, V line, A) { r.logfile(line); }},
      CfgKeyword{"LINENAME",
                 [](R& r, V line, A) { r.t_.lineNames.readLineNameLine(line, r.position_); }},
      CfgKeyword{"EXCLUDE_AKA", [](R& r, V line, A) { r.t_.patterns.readExcludeAka(line); }},
      CfgKeyword{"EXCLUDE_FILE", [](R& r, V line, A) { r.t_.patterns.readExcludeFile(line); }},
      CfgKeyword{"INCLUDE_AKA", [](R& r, V line, A) { r.t_.patterns.readIncludeAka(line); }},
      CfgKeyword{"INCLUDE_FILE", [](R& r, V line, A) { r.t_.patterns.readIncludeFile(line); }},
      CfgKeyword{"STATISTIC", [](R& r, V line, A) { r.defs_.defineStatistic(line, r.position_); }},
      CfgKeyword{"OUTPUT", [](R& r, V line, A) { r.defs_.setGlobalSwitches(line, r.position_); }},
      CfgKeyword{"MAILERLOG",
                 [](R& r, V line, A) {
                   mailerLogLine(line, r.position_, r.t_.mailerLogs, r.logEnv_);
                 }},
      CfgKeyword{"REQUESTLOG",
                 [](R& r, V line, A) {
                   requestLogLine(line, r.position_, r.t_.requestLogs, r.logEnv_);
                 }},
      CfgKeyword{"LINKGROUP",
                 [](R& r, V line, A) {
                   // When the group is refused no block opens, so its MEMBER and ENDGROUP lines
                   // are looked up as keywords and each gives a warning.
                   if (r.t_.linkGroups.AddLinkGroup(line, r.position_, r.rep_.log())) {
                     r.block_ = Block::Group;
                   }
                 }},
      CfgKeyword{"ALIAS",
                 [](R& r, V line, A arg) {
                   if (arg.empty()) {
                     r.position_.cfgWarning("No name for alias definition, ignoring");
                     return;
                   }
                   // Taken from the line and not from `arg`, which is one word in upper case:
                   // "ALIAS The Boss" gives "The Boss".
                   r.aliasName_ = wordsFrom(line, 2);
                   r.t_.cfg.aliasesDefined = true;
                   r.block_ = Block::Alias;
                 }},
      CfgKeyword{"LANGDEF", [](R& r, V, A) { r.block_ = Block::Language; }},
      CfgKeyword{"OUTPUTDEF", [](R& r, V, A) { r.block_ = Block::OutputDef; }},
      CfgKeyword{"DAY", [](R& r, V, A arg) { r.wantedPart(WantedPart::Day, "day", arg); }},
      CfgKeyword{"MONTH", [](R& r, V, A arg) { r.wantedPart(WantedPart::Month, "month", arg); }},
      CfgKeyword{"YEAR", [](R& r, V, A arg) { r.wantedPart(WantedPart::Year, "year", arg); }},
      CfgKeyword{"YESTERDAY",
                 [](R& r, V, A) { setYesterday(r.t_.settings, r.rep_.platform().now()); }},
      CfgKeyword{"GRAPHIC_HEIGHT",
                 [](R& r, V, A arg) {
                   int n = valInt(arg);
                   if (n >= 1 && n <= 200) {
                     r.t_.cfg.graphicHeight = n;
                   } else {
                     // Goes straight to the reporter, so this warning names no file and line and
                     // does not pause. The height keeps its present value.
                     r.rep_.showWarning("Wrong argument at GRAPHIC_HEIGHT.. will use default");
                   }
                 }},
      CfgKeyword{"USENAMES",
                 [](R& r, V, A arg) {
                   UseNames& names = r.t_.cfg.useNames;
                   if (arg == "SYSTEM") names = UseNames::System;
                   else if (arg == "USER") names = UseNames::User;
                   else if (arg == "NO") names = UseNames::No;
                   else r.position_.cfgError("Invalid UseNames-parameter");
                 }},
      CfgKeyword{"REPORT_CHARSET",
                 [](R& r, V, A arg) {
                   ReportCharset& charset = r.t_.cfg.reportCharset;
                   if (arg == "CP437") charset = ReportCharset::Cp437;
                   else if (arg == "UTF-8") charset = ReportCharset::Utf8;
                   else r.position_.cfgError("Invalid REPORT_CHARSET-parameter (" + arg + ")");
                 }},
      CfgKeyword{"TOPNUMBER",
                 [](R& r, V, A arg) {
                   int32_t n = 0;
                   // 0 is accepted, and unlike freqNumber this sets no upper limit of its own.
                   if (!tryLong(arg, n) || n < 0) {
                     r.position_.cfgError("Invalid number of rows (" + arg + ")");
                   } else {
                     r.t_.cfg.topNumber = n;
                   }
                 }},
      CfgKeyword{"FREQTOPNUMBER",
                 [](R& r, V, A arg) { r.freqNumber(arg, r.t_.cfg.freqTopNumber); }},
      CfgKeyword{"FREQLASTNUMBER",
                 [](R& r, V, A arg) { r.freqNumber(arg, r.t_.cfg.freqLastNumber); }},
      CfgKeyword{"BEEPONWARNING",
                 [](R& r, V, A) {
                   r.t_.cfg.beepOnWarning = true;
                   // The reporter gets its own flag at once, so warnings for the lines after this
                   // one already sound.
                   r.rep_.beepOnWarning = true;
                 }},
  };
  for (const CfgKeyword& keyword : kKeywords) {
    if (keyword.name == kw) {
      keyword.handler(*this, line, arg);
      return;
    }
  }
  for (const CfgSwitch& sw : kSwitches) {
    if (sw.name == kw) {
      t_.cfg.*sw.flag = true;
      return;
    }
  }
  std::string text = "Unknown keyword '";
  // Quotes the word as typed, not the upper-case form used for the lookup.
  text.append(wordView(line, 1)).append("'");
  position_.cfgWarning(text);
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

// Each call makes a new reader, so line counts and an unclosed block do not carry over to the next
// reading; the contents of `config` do.
void readCfgFile(Config& config, Reporter& reporter, const Flavour& flavour) {
  CfgReader reader(config, reporter, flavour);
  reader.run();
}

}  // namespace norvek
