// The request log reader (its old name ReqProz, German for "request
// procedure", is kept here so old notes still find it): goes through the declared request logs
// in order and fills the request data of every frequest statistic whose
// window holds a line's date. A log is read in one of three layouts: the
// fixed words of MxBuck or MaxFreq, or through its MSD file's FRQ_ signs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/cfg_settings.h"
#include "config/config.h"
#include "config/log_decl.h"
#include "config/patterns.h"
#include "config/statistic_list.h"
#include "logs/log_clock.h"
#include "logs/log_lines.h"
#include "logs/log_read_context.h"
#include "support/reporter.h"
#include "support/run_settings.h"
#include "support/spinner.h"

namespace norvek {

// What reading the request logs takes from the run beyond what every log
// reader takes: the logs and the build's name rule.
struct RequestReadContext : LogReadContext {
  RequestReadContext(Config& config, Reporter& rep, Spinner& spin, bool cutsTo83, Date first,
                     Date last)
      : LogReadContext(config, rep, spin, first, last), requestLogs(config.requestLogs),
        cutsNamesTo83(cutsTo83) {}

  const LogDeclList& requestLogs;
  // `norvek` keeps requested file names in 8.3.
  bool cutsNamesTo83;
};

// Reads every declared request log and adds the lines read to
// `linesRead`. Returns the request days: the days from the first to the
// last date the all windows saw (0 when none was seen).
int readRequestLogs(RequestReadContext& ctx);

class RequestReader {
 public:
  explicit RequestReader(RequestReadContext& ctx);

  // One log declaration, from opening to writing its index back.
  void readLog(const LogDecl& decl, bool lastLog);
  // One file of a declaration.
  void readLog(const LogDecl& decl, const LogMember& member, bool lastLog);

  const LogClock& clock() const { return clock_; }

 private:
  // One reading of the log from positioning it; false when the index
  // turned out not to fit the log (never when `rebuildIndex`).
  bool readOnce(const LogDecl& decl, int createYear, bool rebuildIndex);
  // Resets the log's state and positions it: at its start when the index
  // is rebuilt, else where the index leads. False when nothing is to be
  // read this time.
  bool resetNewLogfile(const LogDecl& decl, int createYear, bool rebuildIndex);
  // Opens the declared index when the run may seek through it.
  bool seeksThroughIndex(const LogDecl& decl);
  // The date rule of the log's layout on `clock`: what kind of line it is.
  DateLine dateOfLine(std::string_view line, LogClock& clock, const ClockContext& ctx) const;
  // The year of the log's first lines: declared, or found (CREATE=FILE).
  int createYear(const LogDecl& decl);
  // One non-empty line; false when SKIPEND ends the log here or the line
  // shows the index stale.
  bool handleLine(std::string_view line, int64_t linePos);
  // The line's date and time, by the log's layout; false when the line
  // names a date or time that does not exist, which nothing is counted in.
  // `kind` tells what the date rule made of the line.
  bool readDateAndTime(std::string_view line, DateLine& kind);
  // A layout that dates every line: a line whose date does not parse
  // keeps the date and time before it.
  bool everyLineDated(const DateTexts& texts, const ClockContext& ctx, DateLine& kind);
  // Sets the wanted flag of every statistic for curDate; true when any is set.
  bool markWanted();
  void fixedWordContent(std::string_view line);
  void msdContent(std::string_view line);
  // These two keep the names the debug log's trace shows.
  bool check4Frequest(std::string_view line);
  void EndOfFrequest(std::string_view line);
  // countRequest for every wanted statistic.
  void countForWanted(std::string_view name, int64_t size);
  bool trace() const { return lines_.trace(); }

  RequestReadContext& ctx_;
  LogLines lines_;
  const LogDecl* decl_ = nullptr;
  LogClock clock_;
  int clockYear_ = 0;
  bool inFrequest_ = false;
  // The index turned out not to fit the log.
  bool indexStale_ = false;
  std::string fileName_;
  // Freq windows depend on the date alone; most lines keep it.
  Date wantedFor_{-1, -1, -1};
  bool anyWanted_ = false;
};

}  // namespace norvek
