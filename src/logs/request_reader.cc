#include "logs/request_reader.h"

#include <algorithm>

#include "logs/field_values.h"
#include "logs/request_count.h"
#include "logs/request_lines.h"
#include "logs/year_anchor.h"
#include "logs/stat_closing.h"
#include "logs/wanted_range.h"
#include "msd/date_part.h"
#include "platform/charset.h"
#include "support/dates.h"
#include "support/numbers.h"
#include "support/text.h"

namespace norvek {

namespace {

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

// Whether the layout's dates lack a year, so that months count the years.
bool monthsCountYears(const LogDecl& decl) {
  switch (decl.requestLogType) {
    case RequestLogType::MxBuck:
      return false;
    case RequestLogType::MaxFreq:
      return true;
    default:
      return !decl.msd.dateYear;
  }
}

}  // namespace

int readRequestLogs(RequestReadContext& ctx) {
  RequestReader reader(ctx);
  const LogDeclList& logs = ctx.requestLogs;
  for (size_t i = 0; i < logs.size(); ++i) {
    const std::vector<LogMember> members = logMembers(logs[i]);
    for (size_t j = 0; j < members.size(); ++j) {
      reader.readLog(logs[i], members[j], i + 1 == logs.size() && j + 1 == members.size());
    }
  }
  return dayCountBetween(ctx.settings.requestFirstDate, ctx.settings.requestLastDate);
}

RequestReader::RequestReader(RequestReadContext& ctx)
    : ctx_(ctx), lines_(ctx.reporter, ctx.spinner, kRequestLogWords, ctx.pending) {
  clockYear_ = ctx.reporter.platform().now().year;
}

void RequestReader::readLog(const LogDecl& decl, bool lastLog) {
  readLog(decl, LogMember{decl.logFileName, false, true}, lastLog);
}

DateLine RequestReader::dateOfLine(std::string_view line, LogClock& clock,
                                   const ClockContext& ctx) const {
  switch (decl_->requestLogType) {
    case RequestLogType::MxBuck:
      return clock.takeDate(mxBuckDateTexts(line), ctx);
    case RequestLogType::MaxFreq:
      return clock.takeDate(maxFreqDateTexts(line), ctx);
    default:
      return clock.applyDateRule(line, ctx);
  }
}

int RequestReader::createYear(const LogDecl& decl) {
  if (!decl.createFromFile || decl.msd.dateYear || decl.requestLogType == RequestLogType::MxBuck) {
    return decl.createYear;
  }
  QuietLines quiet;
  const ClockContext ctx{decl.msd, clockYear_, quiet, ctx_.reporter.log(), false};
  auto rule = [&](std::string_view line, LogClock& clock) {
    return dateOfLine(line, clock, ctx) == DateLine::Read;
  };
  return yearOfLogFile(lines_.file(), lines_.name(), decl.msd, rule, nullptr, ctx_.reporter,
                       "RequestLog")
      .createYear;
}

void RequestReader::readLog(const LogDecl& decl, const LogMember& member, bool lastLog) {
  Reporter& rep = ctx_.reporter;
  decl_ = &decl;
  // 0xC0 / 0xC3: the tree corner and branch of code page 437.
  std::string console = std::string(lastLog ? "\xC0 " : "\xC3 ") + member.name;
  if (decl.requestLogType == RequestLogType::MxBuck) console += " (MxBuck)";
  if (decl.requestLogType == RequestLogType::MaxFreq && !decl.createFromFile) {
    console += " (MaxFreq, " + intText(decl.createYear) + ")";
  }
  if (decl.requestLogType == RequestLogType::MaxFreq && decl.createFromFile) console += " (MaxFreq)";
  rep.writeMsg(7, console);

  if (!lines_.open(member.name, member.fromPattern)) return;
  const int year = createYear(decl);
  if (!readOnce(decl, year, false)) {
    // Nothing was counted yet: the check is on the first line the index
    // led to.
    lines_.tellIndexStale();
    readOnce(decl, year, true);
  }
  lines_.tellHiddenWarnings();
  lines_.close();
  ctx_.settings.linesRead += lines_.linesSeen();
  decl_ = nullptr;
}

bool RequestReader::readOnce(const LogDecl& decl, int createYear, bool rebuildIndex) {
  std::string_view line;
  int64_t linePos = 0;
  const bool positioned = resetNewLogfile(decl, createYear, rebuildIndex);
  while (positioned && lines_.next(line, linePos)) {
    if (!handleLine(line, linePos)) {
      if (!indexStale_) lines_.readUpTo(lines_.file().position());
      break;
    }
  }
  return !indexStale_ || rebuildIndex;
}

bool RequestReader::resetNewLogfile(const LogDecl& decl, int createYear, bool rebuildIndex) {
  DebugLog& log = ctx_.reporter.log();
  log.writeLog(4, lkEnter, "resetNewLogfile");
  // The fixed-word layouts have no MSD: their year is the declared one,
  // as for an MSD without a year part. Day and month are not known before
  // the log tells them; the last log's would date its first lines wrongly.
  clock_.reset(decl.msd, createYear);
  inFrequest_ = false;
  indexStale_ = false;
  wantedFor_ = Date{-1, -1, -1};
  lines_.restart();
  if (rebuildIndex) {
    // The index is built again from what this reading finds.
    if (!lines_.rebuildIndexFromStart()) return false;
  } else if (seeksThroughIndex(decl)) {
    log.writeLog(4, lkItem, "idx /name: " + lines_.indexName());
    const int64_t offset = lines_.index().lookUp(ctx_.firstWanted, clock_.curDate);
    log.writeLog(4, lkItem, "idx /seek to offset: " + intText(offset));
    QuietLines quiet;
    const ClockContext ctx{decl.msd, clockYear_, quiet, log, false};
    auto dateOn = [&](std::string_view line, LogClock& clock) { return dateOfLine(line, clock, ctx); };
    indexStale_ = lines_.seekToEntry(offset, clock_, monthsCountYears(decl), dateOn) == EntrySeek::Stale;
  }
  log.writeLog(4, lkLeave, "resetted new freq logfile");
  return !indexStale_;
}

bool RequestReader::seeksThroughIndex(const LogDecl& decl) {
  const bool byContent = !decl.indexDir.empty();
  const bool wantIndex = !decl.indexFileName.empty() || byContent;
  return !needsEveryLine(ctx_.statistics) && wantIndex && lines_.indexUsable(byContent) &&
         lines_.openIndex(decl, lines_.name());
}

bool RequestReader::handleLine(std::string_view line, int64_t linePos) {
  DateLine kind = DateLine::None;
  const bool dated = readDateAndTime(line, kind);
  const Date& curDate = clock_.curDate;
  if (!lines_.entryFits(kind, curDate)) {
    indexStale_ = true;
    return false;
  }
  lines_.dateAt(curDate, linePos);

  // Lines before the log's first date have no day to be counted in.
  if (dated && curDate.day != 0 && markWanted()) {
    if (decl_->requestLogType == RequestLogType::MsdDefined) {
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

bool RequestReader::readDateAndTime(std::string_view line, DateLine& kind) {
  const ClockContext ctx{decl_->msd, clockYear_, lines_, ctx_.reporter.log(), trace()};
  switch (decl_->requestLogType) {
    case RequestLogType::MxBuck:
      return everyLineDated(mxBuckDateTexts(line), ctx, kind);
    case RequestLogType::MaxFreq:
      return everyLineDated(maxFreqDateTexts(line), ctx, kind);
    default:
      break;
  }
  const MsdDefinition& msd = decl_->msd;
  if (!isDateLine(line, msd)) {
    // The line's own hour tells whether the day rolled over since the
    // line before, so a request after midnight gets its new day.
    if (!clock_.applyTimeRule(line, ctx)) return false;
    clock_.rollOver(ctx, true);
    return true;
  }
  DateTexts texts = msdDateTexts(line, msd);
  if (msd.dateInEachLine || msd.connectInEachLine) {
    // The time is read, and warned about, on its own.
    texts.timeMakesTheDate = false;
    return everyLineDated(texts, ctx, kind);
  }
  // Dates on lines of their own, which need not carry a time: one that
  // does dates the day's start, one that does not leaves the time alone.
  kind = clock_.takeDate(texts, ctx);
  if (kind == DateLine::Read && msd.time &&
      readableTime(datePartText(line, *msd.time), msd.time->length)) {
    clock_.applyTimeRule(line, ctx);
  }
  return kind != DateLine::Impossible;
}

bool RequestReader::everyLineDated(const DateTexts& texts, const ClockContext& ctx,
                                   DateLine& kind) {
  kind = clock_.takeDate(texts, ctx);
  switch (kind) {
    case DateLine::Impossible:
      return false;
    case DateLine::Read:
      return texts.timeLength == 0 || clock_.readTime(texts.time, texts.timeLength, ctx);
    default:
      // A torn line: its parts are as unsure as its date.
      return true;
  }
}

bool RequestReader::markWanted() {
  if (clock_.curDate == wantedFor_) return anyWanted_;
  int weekPos = 0;
  anyWanted_ = norvek::markWanted(LogFamily::Request, ctx_.statistics, clock_.curDate,
                                  clock_.curtime, ctx_.settings, weekPos);
  wantedFor_ = clock_.curDate;
  return anyWanted_;
}

void RequestReader::fixedWordContent(std::string_view line) {
  const RequestLine content =
      decl_->requestLogType == RequestLogType::MxBuck ? mxBuckContent(line) : maxFreqContent(line);
  switch (content.kind) {
    case RequestLine::Kind::FileSent: {
      const std::string name = requestFileName(content.path, ctx_.cutsNamesTo83);
      if (!ctx_.patterns.fileExcluded(name)) countForWanted(name, content.size);
      break;
    }
    case RequestLine::Kind::Speed:
      for (auto& st : ctx_.statistics) {
        if (st->wanted) st->requests.speedSum += content.speed / 1000.0;
      }
      break;
    case RequestLine::Kind::Connect:
      for (auto& st : ctx_.statistics) {
        if (st->wanted) ++st->requests.requestConnects;
      }
      break;
    case RequestLine::Kind::Nothing:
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
      const int32_t size =
          std::max(0, msd.sizeUnits.empty() ? valInt(extractField(line, msd.frqFileSize))
                                            : clampTo32(msdSize(msd, extractField(line, msd.frqFileSize))));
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
  std::string visible;
  if (std::any_of(name.begin(), name.end(), isControlByte)) {
    visible = withoutControlBytes(name);
    name = visible;
  }
  std::string converted;
  if (std::any_of(name.begin(), name.end(), [](char c) { return (c & 0x80) != 0; })) {
    converted = toCp437(name, decl_->charset);
    name = converted;
  }
  for (auto& st : ctx_.statistics) {
    if (st->wanted) countRequest(st->requests, name, size, clock_.curDate, clock_.curtime);
  }
}

}  // namespace norvek
