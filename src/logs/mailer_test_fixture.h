// The run a mailer log test reads in, over fixture logs from
// tests/fixtures/logs.
#pragma once

#include <string>

#include "config/log_decl.h"
#include "logs/mailer_reader.h"
#include "msd/msd_reader.h"
#include "test_run.h"

namespace norvek::test {

class MailerFixture : public TracedRun {
 public:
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

  // The interleaved fixture log read whole once, which writes its index:
  // a later run takes over logs[0], the log and its index alike.
  void indexInterleavedLog() {
    setWanted(1, 1, 2001);
    addStat(StatModus::Mailer, StatDir::InOut, StatTime::All);
    addLog("binkd_interleaved.log", "binkd.msd", 2000, 1, true);
    read();
  }

  int read(Date firstWanted = Date{1, 1, 0}, Date lastWanted = Date{31, 12, 65000}) {
    MailerReadContext ctx(config, rep, spinner, firstWanted, lastWanted);
    return readMailerLogs(ctx);
  }

  // Short names for the further parts the tests set up.
  LinkGroups& linkGroups = config.linkGroups;
  Aliases& aliases = config.aliases;
  LogDeclList& logs = config.mailerLogs;
};

}  // namespace norvek::test
