// Feeds random logs to the mailer log reader. The first byte picks the
// layout (session numbers, date lines without a year, one line per call)
// and whether the debug trace and an index file take part, whether the log
// is split in two, compressed (and cut), or changed between two runs over
// its index; the rest is the log. Whatever the bytes, reading must end,
// without a crash, with every counter index in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>
#include <zlib.h>

#include "config/log_decl.h"
#include "logs/mailer_reader.h"
#include "msd/msd_reader.h"
#include "platform/file.h"
#include "test_run.h"

namespace norvek {
namespace {

constexpr const char* kSessionNumbers =
    "DATE_IN_EACH_LINE\nDATE_DAY 3\nDATE_MONTH 6,3\nTIME 10,8\n"
    "SESSION_ID STRING=\"[\"+1,STRING=\"]\"\n"
    "CONNECT_IN_CALL 0,\"incoming session with\"\nCONNECT_OUT_CALL 0,\"outgoing session with\"\n"
    "AKA_SIGN 0,\"addr: \"\nAKA WORDNR=7,EOL\nSYSTEM_NAME_SIGN 0,\"SYS \"\n"
    "SYSTEM_NAME STRING=\"SYS \"+4,EOL\nSYSOP_NAME_SIGN 0,\"ZYZ \"\nSYSOP_NAME STRING=\"ZYZ \"+4,EOL\n"
    "FILE_IN_SIZE_SIGN 0,\"rcvd: \"\nFILE_IN_SIZE STRING=\"(\"+1,STRING=\",\"\n"
    "FILE_OUT_SIZE_SIGN 0,\"sent: \"\nFILE_OUT_SIZE STRING=\"(\"+1,STRING=\",\"\n"
    "FILE_IN_SIZE_MULT 1024\nEND_OF_SESSION 0,\"done (\"\nPROGRAM_RESTART 0,\"BEGIN\"\n"
    "CALCULATE_DURATION\n";

constexpr const char* kDateLines =
    "IDENT_DATE_LINE 1,\"-----\"\nDATE_DAY 7\nDATE_MONTH 10,3\nTIME 3,5\n"
    "START_IN_CALL 9,\"Incoming\"\nSTART_OUT_CALL 9,\"Calling\"\nCONNECT_IN_CALL 9,\"CONNECT\"\n"
    "CONNECT_OUT_CALL 9,\"CONNECT\"\nCONNECT_FAX_CALL 9,\"FAX\"\nONLINE_USER 9,\"Online\"\n"
    "AKA_SIGN 9,\"AKA \"\nAKA WORDNR=4,EOL\nSYSOP_NAME_SIGN 9,\"Sysop \"\n"
    "SYSOP_NAME STRING=\"Sysop \"+6,EOL\nFILE_IN_SIZE_SIGN 9,\"Received\"\n"
    "FILE_IN_SIZE WORDNR=4,WORDNR=5-2\nCOST_OWN_SIGN 9,\"Cost\"\nCOST_OWN WORDNR=4,EOL\n"
    "COST_OTHER_SIGN 9,\"Cost\"\nCOST_OTHER WORDNR=4,EOL\nDURATION_SIGN 9,\"Time \"\n"
    "DURATION WORDNR=4,EOL\nSPEED_SIGN 9,\"CONNECT\"\nSPEED WORDNR=4,EOL\n"
    "MAILER_TASK_SIGN 9,\"Task\"\nMAILER_TASK WORDNR=4,EOL\nEND_OF_SESSION 9,\"End\"\n"
    "CORRECT_TIME\n";

constexpr const char* kOneLine =
    "CONNECT_IN_EACH_LINE\nCONNECT_LINE_SIGN 16,\"CALL\"\nDATE_DAY 1\nDATE_MONTH 4,2\n"
    "DATE_YEAR 7,2\nTIME 10,5\n1L_AKA 4\n1L_LINE 5\n1L_DURATION 6\n1L_COST_OWN 7\n"
    "1L_COST_OTHER 8\n1L_SPEED 9\n1L_BYTES_RECEIVED 10 1024\n1L_BYTES_SENT 11 1\nCORRECT_TIME\n";

// One folder per process: parallel fuzz jobs (-jobs=N) must not write
// each other's logs. Removed again when the process ends.
struct ScratchDir {
  ScratchDir() {
    char name[] = "/tmp/norvek-mailer-fuzz-XXXXXX";
    if (mkdtemp(name) == nullptr) std::abort();
    path = std::string(name) + "/";
  }
  ~ScratchDir() { std::filesystem::remove_all(path); }
  std::string path;
};

const std::string& scratch() {
  static ScratchDir dir;
  return dir.path;
}

void writeText(const std::string& name, std::string_view bytes) {
  OutputFile out;
  out.create(name);
  out.put(bytes);
  out.closeFile();
}

struct World : test::TestRun {
  World() {
    platform.fakeConsole.record = false;
    const char* msds[] = {kSessionNumbers, kDateLines, kOneLine};
    for (int i = 0; i < 3; ++i) {
      std::string name = scratch() + std::to_string(i) + ".msd";
      writeText(name, msds[i]);
      layouts[i].msd.fileName = name;
      msd::read(layouts[i].msd, rep);
      layouts[i].createYear = 2000;
      layouts[i].taskNr = 1;
      layouts[i].logFileName = scratch() + "log";
    }
    setWanted(1, 1, 2001);
    config.patterns.excludeAkas.addPattern("2:9*");
    config.aliases.addAlias("Alias", "1:*", rep.log());
    cfg.aliasesDefined = true;
    cfg.useNames = UseNames::User;
    test::QuietMessages quiet;
    linkGroups.AddLinkGroup("LINKGROUP \"Group\" G1", quiet, rep.log());
    linkGroups.addMember("MEMBER 2:2", quiet);
    linkGroups.addMember("MEMBER 1:1| AKA", quiet);
    linkGroups.addMember("MEMBER 1 LINE", quiet);
  }

  LogDecl layouts[3];
  // The configuration holds the settings and tables every input is read
  // with; the statistics and the log list are filled anew for each input.
  LinkGroups& linkGroups = config.linkGroups;
};

}  // namespace
}  // namespace norvek

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace norvek;
  static World* world = new World();
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool split = mode & 0x80, compressed = mode & 0x08, changed = mode & 0x04;

  Config& config = world->config;
  LogDeclList& logs = config.mailerLogs;
  logs.clear();
  logs.push_back(world->layouts[mode % 3]);
  if (split) {
    // Two logs, parted where the second byte says.
    size_t at = text.empty() ? 0 : size_t(uint8_t(text[0])) * text.size() / 256;
    writeText(scratch() + "log", text.substr(0, at));
    writeText(scratch() + "log2", text.substr(at));
    logs.push_back(logs.back());
    logs.back().logFileName = scratch() + "log2";
  } else if (compressed) {
    // A compressed log, cut in half when `changed` is set.
    std::string gzName = scratch() + "log.gz";
    gzFile gz = gzopen(gzName.c_str(), "wb");
    gzwrite(gz, text.data(), unsigned(text.size()));
    gzclose(gz);
    if (changed) truncate(gzName.c_str(), 10 + text.size() / 4);
    logs.back().logFileName = gzName;
  } else {
    writeText(scratch() + "log", text);
  }
  if (mode & 0x10) {
    logs.back().indexFileName = scratch() + "idx";
    // A first run builds the index; the log may then change under it.
    unlink((scratch() + "idx").c_str());
    config.statistics.clear();
    config.statistics.add()->art = StatArt{StatModus::Mailer, StatDir::InOut, StatTime::All};
    world->cfg.skipEnd = false;
    MailerReadContext first(config, world->rep, world->spinner, Date{1, 1, 0},
                            Date{31, 12, 65000});
    readMailerLogs(first);
    if (changed && !compressed && !split && text.size() > 1100) {
      std::string edited(text.substr(0, 1100));
      edited.append(text.substr(1101));
      writeText(scratch() + "log", edited);
    }
  }
  bool trace = mode & 0x20;
  if (trace) world->rep.openLogfile(scratch() + "debug.log", true, 4);

  StatisticList& statistics = config.statistics;
  statistics.clear();
  auto add = [&](StatModus modus, StatDir dir, StatTime time, int lastCount = 0) {
    Statistic& st = *statistics.add();
    st.art = StatArt{modus, dir, time};
    st.lastCount = lastCount;
    return &st;
  };
  add(StatModus::Mailer, StatDir::InOut, StatTime::All);
  add(StatModus::Mailer, StatDir::In, StatTime::Week);
  add(StatModus::System, StatDir::InOut, StatTime::Year);
  add(StatModus::Line, StatDir::Out, StatTime::Month);
  add(StatModus::Last, StatDir::InOut, StatTime::LastN, 3);
  add(StatModus::Cost, StatDir::InOut, StatTime::Day);
  add(StatModus::Link, StatDir::InOut, StatTime::All)->linkGroup = 1;

  world->settings.mailerFirstDate = kLaterThanAnyDate;
  world->settings.mailerLastDate = Date{0, 0, 0};
  world->cfg.skipEnd = mode & 0x40;
  MailerReadContext ctx(config, world->rep, world->spinner,
                        (mode & 0x10) ? Date{1, 1, 2001} : Date{1, 1, 0},
                        (mode & 0x40) ? Date{31, 12, 2000} : Date{31, 12, 65000});
  readMailerLogs(ctx);
  if (trace) world->rep.log().closeLogfile();
  return 0;
}
