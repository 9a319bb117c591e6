#include "logs/request_reader.h"

#include <algorithm>

#include "logs/request_count.h"
#include "logs/request_lines.h"
#include "logs/stat_closing.h"
#include "logs/wanted_range.h"
#include "msd/date_part.h"
#include "support/dates.h"
#include "support/numbers.h"
#include "support/text.h"

namespace norvek {

namespace {

constexpr int kSpinnerLines = 100;

std::string dottedDate(const Date& d) {
  return twoDigits(d.day) + "." + twoDigits(d.month) + "." + intText(d.year);
}

// A frequest statistic over all needs every line of every request log, so
// an index could only send the reader to the beginning anyway. Windows of
// the mailer statistics say nothing about the request logs: a mailer
// statistic over all must not cost every request log its index.
bool needsEveryLine(const StatisticList& statistics) {
  return std::any_of(statistics.begin(), statistics.end(), [](const auto& st) {
    return servesFamily(*st, LogFamily::Request) &&
           (st->art.time == StatTime::LastN || st->art.time == StatTime::All);
  });
}

// The two characters at `pos` of a time text; false when they are no
// number (a missing part included).
bool timeField(std::string_view text, size_t pos, int& value) {
  uint16_t v = 0;
  if (pos >= text.size() || !tryWord(text.substr(pos, 2), v)) return false;
  value = v;
  return true;
}

}  // namespace

int readRequestLogs(RequestReadContext& ctx) {
  RequestReader reader(ctx);
  const LogDeclList& logs = ctx.requestLogs;
  for (size_t i = 0; i < logs.size(); ++i) reader.readLog(logs[i], i + 1 == logs.size());
  return dayCountBetween(ctx.settings.requestFirstDate, ctx.settings.requestLastDate);
}

RequestReader::RequestReader(RequestReadContext& ctx) : ctx_(ctx), index_(ctx.reporter) {
  clockYear_ = ctx.reporter.platform().now().year;
}

void RequestReader::lineWarning(std::string_view text) {
  ctx_.reporter.showWarning(std::string(text) + " (" + logName_ + "," + intText(lineCount_) + ").");
}

void RequestReader::readLog(const LogDecl& decl, bool lastLog) {
  Reporter& rep = ctx_.reporter;
  DebugLog& log = rep.log();
  decl_ = &decl;
  logName_ = decl.logFileName;
  // 0xC0 / 0xC3: the tree corner and branch of code page 437.
  std::string console = std::string(lastLog ? "\xC0 " : "\xC3 ") + logName_;
  if (decl.requestLogType == kMxBuck) console += " (MxBuck)";
  if (decl.requestLogType == kMaxFreq) console += " (MaxFreq, " + intText(decl.createYear) + ")";
  rep.writeMsg(7, console);

  LineFile file;
  DeclaredLog opened(rep, "RequestLog");
  if (!opened.open(file, logName_)) return;
  trace_ = log.logOpen() && log.level() >= 4;
  log.writeLog(2, lkEnter, "Reading ReqLog " + logName_);
  opened.tellProblems();
  resetNewLogfile(decl, opened, file);

  for (;;) {
    const int64_t linePos = file.position();
    std::string_view line;
    if (int rc = file.readLine(line); rc != 0) {
      if (rc > 0) opened.tellReadError();
      break;
    }
    ++lineCount_;
    if (trace()) {
      text_ = "got (" + intText(lineCount_) + "): ";
      text_.append(line);
      log.writeLog(4, lkItem, text_);
    }
    if (lineCount_ % kSpinnerLines == 0) ctx_.spinner.step();
    if (line.empty()) continue;
    if (!handleLine(line, linePos)) break;
  }

  log.writeLog(2, lkLeave, "finished " + logName_);
  ctx_.settings.linesRead += lineCount_;
  if (file.closeLineFile() != 0) {
    rep.showWarning("RequestLogFile '" + logName_ + "' could not be closed..");
  }
  if (useIndex_) index_.writeOut();
  useIndex_ = false;
  decl_ = nullptr;
}

void RequestReader::resetNewLogfile(const LogDecl& decl, const DeclaredLog& opened,
                                    LineFile& file) {
  DebugLog& log = ctx_.reporter.log();
  log.writeLog(4, lkEnter, "resetNewLogfile");
  // The fixed-word layouts have no MSD: their year is the declared one,
  // as for an MSD without a year part. Day and month are not known before
  // the log tells them; the last log's would date its first lines wrongly.
  clock_.reset(decl.msd, decl.createYear);
  inFrequest_ = false;
  lineCount_ = 0;
  useIndex_ = false;
  if (!needsEveryLine(ctx_.statistics) && !decl.indexFileName.empty() && opened.indexUsable()) {
    log.writeLog(4, lkItem, "idx /name: " + decl.indexFileName);
    if (index_.open(decl.indexFileName, logName_) && index_.readOut()) {
      int64_t offset = index_.lookUp(ctx_.firstWanted, clock_.curDate);
      log.writeLog(4, lkItem, "idx /seek to offset: " + intText(offset));
      file.seekLineFile(offset, 0);
      useIndex_ = true;
      lastIndexed_ = Date{0, 0, 0};
    }
  }
  log.writeLog(4, lkLeave, "resetted new freq logfile");
}

bool RequestReader::handleLine(std::string_view line, int64_t linePos) {
  switch (decl_->requestLogType) {
    case kMxBuck:
      mxBuckDateTime(line, clock_, clockYear_, *this);
      break;
    case kMaxFreq:
      maxFreqDateTime(line, clock_, *this, ctx_.reporter.log(), trace());
      break;
    default:
      msdDateTime(line);
      break;
  }
  const Date& curDate = clock_.curDate;
  if (useIndex_ && curDate != lastIndexed_) {
    index_.insert(curDate, linePos);
    if (trace()) {
      ctx_.reporter.log().writeLog(4, lkItem,
                                   "idx /insert: " + intText(curDate.day) + "." +
                                       intText(curDate.month) + "." + intText(curDate.year) +
                                       ": " + intText(linePos));
    }
    lastIndexed_ = curDate;
  }

  if (markWanted()) {
    if (decl_->requestLogType == kMsdDefined) {
      msdContent(line);
    } else {
      fixedWordContent(line);
    }
  }

  // A log that has not told its date yet is not past anything.
  if (ctx_.cfg.skipEnd && curDate.day != 0 && curDate > ctx_.lastWanted) {
    ctx_.reporter.log().writeLog(2, lkItem, "SkipEnd");
    return false;
  }
  return true;
}

bool RequestReader::markWanted() {
  if (clock_.curDate == wantedFor_) return anyWanted_;
  int weekPos = 0;
  anyWanted_ = norvek::markWanted(LogFamily::Request, ctx_.statistics, clock_.curDate,
                                  clock_.curtime, ctx_.settings, weekPos);
  wantedFor_ = clock_.curDate;
  return anyWanted_;
}

void RequestReader::msdDateTime(std::string_view line) {
  msdTime(line);
  msdDate(line);
}

void RequestReader::msdTime(std::string_view line) {
  clock_.lastHour = clock_.curtime.hour;
  const MsdDefinition& msd = decl_->msd;
  if (!msd.time) return;  // a log without times keeps the day's start
  const int length = msd.time->length;
  std::string_view text = datePartText(line, *msd.time);
  TimeOfDay& t = clock_.curtime;
  if (!timeField(text, 0, t.hour)) lineWarning("Cannot parse hour");
  if (!timeField(text, length == 5 || length == 8 ? 3 : 2, t.minute)) {
    lineWarning("Cannot parse minutes");
  }
  if (length == 6 || length == 8) {
    if (!timeField(text, length == 8 ? 6 : 4, t.second)) lineWarning("Cannot parse seconds");
  } else {
    t.second = 0;
  }
}

void RequestReader::msdDate(std::string_view line) {
  const MsdDefinition& msd = decl_->msd;
  Date& curDate = clock_.curDate;
  const bool dateLine =
      msd.dateInEachLine || msd.connectInEachLine || msd.identDateLine.matches(line);
  if (!dateLine) {
    if (clock_.lastHour >= 0 && clock_.curtime.hour < clock_.lastHour) {
      nextDay(curDate);
      if (trace()) {
        ctx_.reporter.log().writeLog(4, lkItem,
                                     "lastHour(" + intText(clock_.lastHour) + ")>curtime.hour(" +
                                         intText(clock_.curtime.hour) +
                                         "), nextDay: " + dottedDate(curDate));
      }
      // The roll-over may have crossed into a new year already; the next
      // date line must not count that year a second time.
      if (curDate.month >= 1) clock_.switchYearMonth = curDate.month;
    }
    return;
  }

  // A day or month beyond the calendar is as unreadable as none.
  const int day = msd.dateDay ? dayValue(line, *msd.dateDay) : 0;
  if (day >= 1 && day <= 31) {
    if (day != curDate.day) clock_.lastHour = 0;
    curDate.day = day;
  } else {
    lineWarning("Cannot parse day");
  }

  std::string_view monthText = msd.dateMonth ? datePartText(line, *msd.dateMonth) : std::string_view();
  int month = 0;
  if (msd.dateMonth && msd.dateMonth->length == 2) {
    month = valInt(monthText);
  } else if (monthText.size() >= 3) {
    const char name[3] = {upperChar(monthText[0]), upperChar(monthText[1]), upperChar(monthText[2])};
    month = monthOfName(std::string_view(name, 3));
  }
  const bool monthRead = month >= 1 && month <= 12;
  if (monthRead) {
    curDate.month = month;
  } else {
    lineWarning("Cannot parse month");
  }

  if (msd.dateYear) {
    std::string_view yearText = datePartText(line, *msd.dateYear);
    uint16_t year = 0;
    if (!tryWord(yearText, year)) {
      lineWarning("Cannot parse year");
    } else {
      curDate.year = msd.dateYear->length == 2 ? fullYear(year, clockYear_) : year;
    }
  } else if (monthRead) {
    // No year in the lines: a month lower than the last one is the next
    // year's.
    if (curDate.month < clock_.switchYearMonth) {
      ++curDate.year;
      if (trace()) {
        ctx_.reporter.log().writeLog(
            4, lkItem, "curDate.month<switchYearMonth -> curDate.year: " + intText(curDate.year));
      }
    }
    clock_.switchYearMonth = curDate.month;
  }
}

void RequestReader::fixedWordContent(std::string_view line) {
  const RequestLine content =
      decl_->requestLogType == kMxBuck ? mxBuckContent(line) : maxFreqContent(line);
  switch (content.kind) {
    case RequestLine::kFileSent: {
      const std::string name = requestFileName(content.path, ctx_.cutsNamesTo83);
      if (!ctx_.patterns.fileExcluded(name)) countForWanted(name, content.size);
      break;
    }
    case RequestLine::kSpeed:
      for (auto& st : ctx_.statistics) {
        if (st->wanted) st->requests.speedSum += content.speed / 1000.0;
      }
      break;
    case RequestLine::kConnect:
      for (auto& st : ctx_.statistics) {
        if (st->wanted) ++st->requests.requestConnects;
      }
      break;
    case RequestLine::kNothing:
      break;
  }
}

bool RequestReader::check4Frequest(std::string_view line) {
  const bool start = decl_->msd.frqStart.matches(line);
  if (trace()) {
    ctx_.reporter.log().writeLog(4, lkItem, start ? "check4Frequest: true" : "check4Frequest: false");
  }
  return start;
}

void RequestReader::EndOfFrequest(std::string_view line) {
  if (!decl_->msd.frqEnd.matches(line)) return;
  ctx_.reporter.log().writeLog(4, lkItem, "EndOfFrequest");
  inFrequest_ = false;
}

void RequestReader::msdContent(std::string_view line) {
  const MsdDefinition& msd = decl_->msd;
  DebugLog& log = ctx_.reporter.log();
  if (check4Frequest(line)) {
    inFrequest_ = true;
    for (auto& st : ctx_.statistics) {
      if (st->wanted) ++st->requests.requestConnects;
    }
  }
  if (inFrequest_) {
    log.writeLog(4, lkEnter, "Parsing");
    if (msd.frqFileNameSign.matches(line)) {
      fileName_.assign(extractField(line, msd.frqFileName));
      countForWanted(fileName_, 0);
      if (trace()) log.writeLog(4, lkItem, "got Filename: " + fileName_);
    }
    if (msd.frqFileSizeSign.matches(line)) {
      const int32_t size = std::max(0, valInt(extractField(line, msd.frqFileSize)));
      for (auto& st : ctx_.statistics) {
        if (st->wanted) st->requests.bytesSent += size;
      }
      if (trace()) log.writeLog(4, lkItem, "got size: " + intText(size));
    }
    log.writeLog(4, lkLeave, "end");
  }
  EndOfFrequest(line);
}

void RequestReader::countForWanted(std::string_view name, int64_t size) {
  // A line that names no file (a path ending in its separator, a field
  // the line lacks) has nothing to count; an entry without a name would
  // also read as an empty slot of the last requests.
  if (name.empty()) return;
  for (auto& st : ctx_.statistics) {
    if (st->wanted) countRequest(st->requests, name, size, clock_.curDate, clock_.curtime);
  }
}

}  // namespace norvek
