// The run a mailer log test reads in: statistics, settings, the
// configuration tables and a debug log at level 4, over fixture logs from
// tests/fixtures/logs.
#pragma once

#include <string>
#include <vector>

#include "config/log_decl.h"
#include "logs/mailer_reader.h"
#include "msd/msd_reader.h"
#include "support/dates.h"
#include "test_util.h"

namespace norvek::test {

class MailerFixture {
 public:
  MailerFixture() { rep.openLogfile(dir.file("debug.log"), true, 4); }

  static std::string fixture(const std::string& name) {
    return std::string(NORVEK_SOURCE_DIR) + "/tests/fixtures/logs/" + name;
  }

  Statistic& addStat(StatModus modus, StatDir dir, StatTime time, int lastCount = 0) {
    Statistic& st = *statistics.add();
    st.art = StatArt{modus, dir, time};
    st.lastCount = lastCount;
    return st;
  }

  // A fixture log (copied into the temporary directory, so that an index
  // can be kept beside it) read through a fixture MSD file.
  LogDecl& addLog(const std::string& logName, const std::string& msdName, int createYear = 0,
                  int taskNr = 1, bool withIndex = false) {
    return addLogText(logName, readFile(fixture(logName)), msdName, createYear, taskNr, withIndex);
  }
  LogDecl& addLogText(const std::string& logName, const std::string& bytes,
                      const std::string& msdName, int createYear = 0, int taskNr = 1,
                      bool withIndex = false) {
    LogDecl& decl = logs.emplace_back();
    decl.logFileName = dir.write(logName, bytes);
    // A name with a "/" is an MSD file the test wrote itself.
    decl.msd.fileName = msdName.find('/') == std::string::npos ? fixture(msdName) : msdName;
    msd::read(decl.msd, rep);
    decl.createYear = static_cast<int16_t>(createYear);
    decl.taskNr = static_cast<uint8_t>(taskNr);
    if (withIndex) decl.indexFileName = dir.file(logName + ".idx");
    return decl;
  }

  void setWanted(int day, int month, int year) {
    settings.day = day;
    settings.month = month;
    settings.year = year;
    int n = dayNumber(day, month, year);
    for (int i = 0; i < 7; ++i) settings.weekTable[i] = dateOfDayNumber(n - 6 + i);
  }

  int read(Date firstWanted = Date{1, 1, 0}, Date lastWanted = Date{31, 12, 65000}) {
    MailerReadContext ctx(config, rep, spinner, firstWanted, lastWanted);
    return readMailerLogs(ctx);
  }

  // The debug log lines that contain `part`, from that text on.
  // Closes the debug log: call it once reading is over.
  std::vector<std::string> traced(const std::string& part) {
    rep.log().closeLogfile();
    return logLinesWith(readFile(dir.file("debug.log")), part);
  }
  // The warnings shown, without their stamps.
  std::vector<std::string> warnings() {
    rep.log().closeLogfile();
    std::vector<std::string> found;
    for (const std::string& line : reportedLines(readFile(dir.file("debug.log")))) {
      if (line.starts_with("WARNING: ")) found.push_back(line.substr(9));
    }
    return found;
  }

  FakePlatform platform;
  Reporter rep{platform, "Norvek"};
  Spinner spinner{rep.messages()};
  TempDir dir;
  Config config;
  // Short names for the parts the tests set up.
  StatisticList& statistics = config.statistics;
  CfgSettings& cfg = config.cfg;
  RunSettings& settings = config.settings;
  LinkGroups& linkGroups = config.linkGroups;
  Aliases& aliases = config.aliases;
  PatternTrees& patterns = config.patterns;
  LogDeclList& logs = config.mailerLogs;
};

}  // namespace norvek::test
