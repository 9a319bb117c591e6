// What the request log fuzz targets share: a quiet run with the file
// patterns and frequest statistics, and one step that reads the fuzz input
// as a request log of a given layout. The first byte picks the options
// (trace, index, SKIPEND, a statistic over all, the 8.3 cut of `norvek`); the
// rest is the log. Whatever the bytes, reading must end without a crash,
// and the last requests must stay ordered and named.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "config/config.h"
#include "config/log_decl.h"
#include "logs/request_reader.h"
#include "msd/msd_reader.h"
#include "platform/file.h"
#include "test_run.h"

namespace norvek::fuzz {

inline const std::string kRequestDir = "/tmp/norvek-request-fuzz-";

// Dates on their own lines and no year: the roll-over and New Year rules.
inline constexpr const char* kRequestMsd =
    "IDENT_DATE_LINE 9,\"=====\"\nDATE_DAY 15\nDATE_MONTH 18,3\nTIME 3,5\n"
    "FRQ_START 0,\"FREQ\"\nFRQ_FILE_NAME_SIGN 0,\"SEND \"\n"
    "FRQ_FILE_NAME STRING=\"SEND \"+5,STRING=\" (\"\nFRQ_FILE_SIZE_SIGN 0,\"(\"\n"
    "FRQ_FILE_SIZE STRING=\"(\"+1,STRING=\")\"\nFRQ_END 0,\"DONE\"\nFRQ_END_NOT 0,\"NOT\"\n";

inline void writeFuzzFile(const std::string& name, std::string_view bytes) {
  OutputFile out;
  out.create(name);
  out.put(bytes);
  out.closeFile();
}

struct RequestWorld : test::TestRun {
  RequestWorld() {
    platform.fakeConsole.record = false;
    writeFuzzFile(kRequestDir + "msd", kRequestMsd);
    decl.msd.fileName = kRequestDir + "msd";
    msd::read(decl.msd, rep);
    decl.createYear = 1999;
    decl.logFileName = kRequestDir + "log";
    setWanted(6, 3, 2000);
    patterns.readExcludeFile("EXCLUDE_FILE SECRET*");
    patterns.readIncludeFile("INCLUDE_FILE SECRET.DOC");
  }

  LogDecl decl;
};

// The invariants of one statistic's request data after reading.
inline void checkRequestData(const RequestData& data) {
  bool emptySeen = false;
  for (size_t i = 0; i < data.lastRequests.size(); ++i) {
    const LastRequest& e = data.lastRequests[i];
    if (e.name.empty()) {
      emptySeen = true;
      continue;
    }
    if (emptySeen || e.name.size() > kMaxRequestName) std::abort();
    if (i > 0 && e.dayNum > data.lastRequests[i - 1].dayNum) std::abort();
  }
  uint64_t counted = 0;
  for (const auto& [name, count] : data.topFiles) {
    if (name.empty() || name.size() > kMaxRequestName || count == 0) std::abort();
    counted += count;
  }
  if (counted != static_cast<uint64_t>(data.requestedFiles) || data.bytesSent < 0) std::abort();
}

inline int fuzzRequestLog(RequestLogType layout, const uint8_t* data, size_t size) {
  static RequestWorld* world = new RequestWorld();
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  writeFuzzFile(kRequestDir + "log",
                std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

  Config& config = world->config;
  config.requestLogs = LogDeclList{world->decl};
  config.requestLogs.back().requestLogType = layout;
  if (mode & 0x01) config.requestLogs.back().indexFileName = kRequestDir + "idx";
  const bool trace = mode & 0x02;
  if (trace) world->rep.openLogfile(kRequestDir + "debug.log", true, 4);
  config.cfg.skipEnd = mode & 0x04;

  config.statistics.clear();
  for (StatTime time : {StatTime::Day, StatTime::Week, StatTime::Month, StatTime::Year}) {
    config.statistics.add()->art = StatArt{StatModus::Freq, StatDir::In, time};
  }
  if (mode & 0x08) {
    config.statistics.add()->art = StatArt{StatModus::Freq, StatDir::In, StatTime::All};
  }

  config.settings.requestFirstDate = Date{100, 100, 32767};
  config.settings.requestLastDate = Date{0, 0, 0};
  RequestReadContext ctx(config, world->rep, world->spinner, (mode & 0x10) != 0, Date{6, 3, 2000},
                         (mode & 0x04) ? Date{6, 3, 2000} : Date{31, 12, 65000});
  readRequestLogs(ctx);
  for (const auto& st : config.statistics) checkRequestData(st->requests);
  if (trace) world->rep.log().closeLogfile();
  return 0;
}

}  // namespace norvek::fuzz
