#include "logs/log_lines.h"

#include <algorithm>

#include "support/dates.h"
#include "support/numbers.h"

namespace norvek {

namespace {

// Whether the line that ends at `offset` is dated before the entry's date
// (or carries no date): an entry pointing at a later line of its day would
// hide the day's first lines for good. Leaves the file at `offset`.
bool lineBeforeIsEarlier(LineFile& file, int64_t offset, const LogClock& clock, bool yearless,
                         const LineDateOn& dateOn) {
  // The line before ends at `offset`; a window back holds its start, or
  // the last piece of a longer one, as the reader would cut it.
  const int64_t start = std::max<int64_t>(0, offset - 1 - int64_t(LineFile::kWindow));
  if (file.seekLineFile(start, 0) != 0) return false;
  std::string_view line;
  std::string before;
  while (file.position() < offset && file.nextLine(line)) before.assign(line);
  if (file.position() != offset || file.seekLineFile(offset, 0) != 0) return false;
  LogClock probe = clock;
  probe.forgetSameDate();
  if (dateOn(before, probe) != DateLine::Read) return true;
  const Date& entry = clock.curDate;
  if (yearless && probe.curDate.month > entry.month) return true;
  return probe.curDate < entry;
}

}  // namespace

LogLines::LogLines(Reporter& rep, Spinner& spinner, const LogWords& words,
                   PendingFiles* pending)
    : rep_(rep),
      spinner_(spinner),
      words_(words),
      file_(rep.platform().files()),
      opened_(rep, words.file),
      index_(rep, pending) {}

bool LogLines::open(const std::string& name, bool mayVanish, bool keepIndex) {
  name_ = name;
  if (!keepIndex) indexInUse_ = false;
  restart();
  seenBefore_ = 0;
  if (!opened_.open(file_, name, mayVanish)) {
    indexInUse_ = false;
    return false;
  }
  DebugLog& log = rep_.log();
  trace_ = log.logOpen() && log.level() >= 4;
  log.writeLog(2, lkEnter, words_.reading + name);
  opened_.tellProblems();
  return true;
}

void LogLines::restart() {
  checkEntryDate_ = false;
  seenBefore_ += lineNumber_;
  lineNumber_ = 0;
  warnings_ = 0;
  atEnd_ = false;
  lastLineOffset_ = -1;
}

bool LogLines::openIndex(const LogDecl& decl, const std::string& logName) {
  name_ = logName;
  indexInUse_ = false;
  const bool byContent = !decl.indexDir.empty();
  indexName_ = byContent ? IndexFile::nameByContent(decl.indexDir, logName) : decl.indexFileName;
  if (indexName_.empty()) return false;
  if (!index_.open(indexName_, logName, byContent ? IndexTie::Content : IndexTie::Name) ||
      !index_.readOut()) {
    return false;
  }
  useIndex();
  return true;
}

bool LogLines::beforeEveryWindow(const Date& firstWanted) {
  if (!indexInUse_ || !index_.coversWholeLog() || index_.entries().empty()) return false;
  const Date& last = index_.entries().back().date;
  if (!(last < firstWanted)) return false;
  rep_.log().writeLog(2, lkItem,
                      "not read: '" + name_ + "' ends on " + dateTextLong(last) +
                          ", before the first wanted date (its index says)");
  indexInUse_ = false;
  return true;
}

bool LogLines::stopped() {
  const int rc = file_.readError();
  if (rc != 0) opened_.tellReadError(rc);
  atEnd_ = rc == 0;
  return false;
}

void LogLines::spin() {
  spinLeft_ = kSpinnerLines;
  spinner_.step();
}

void LogLines::traceLine(std::string_view line) {
  text_ = "got (" + intText(lineNumber_) + "): ";
  text_.append(line);
  rep_.log().writeLog(4, lkItem, text_);
}

void LogLines::useIndex() {
  indexInUse_ = true;
  lastIndexed_ = Date{0, 0, 0};
}

EntrySeek LogLines::seekToEntry(int64_t offset, LogClock& clock, bool yearless,
                               const LineDateOn& dateOn) {
  checkEntryDate_ = false;
  if (offset == 0) return EntrySeek::AtStart;
  // An entry must lead to the start of a line: the byte before it ends one.
  std::string_view before;
  int rc = file_.seekLineFile(offset - 1, 0);
  if (rc == 0 && !file_.nextLine(before)) rc = file_.readError();
  if (rc != 0) {
    rep_.showError(std::string(words_.file) + " '" + name_ + "' could not be positioned at offset " +
                   intText(offset) + ".");
    // Going on (-DONTSTOP): the log is read from its start.
    clock.curDate.day = clock.curDate.month = 0;
    return file_.seekLineFile(0, 0) == 0 ? EntrySeek::FromStart : EntrySeek::Stale;
  }
  if (!before.empty() || file_.position() != offset ||
      !lineBeforeIsEarlier(file_, offset, clock, yearless, dateOn)) {
    return EntrySeek::Stale;
  }
  checkEntryDate_ = true;
  entryDate_ = clock.curDate;
  return EntrySeek::AtEntry;
}

bool LogLines::entryDateFits(DateLine kind, const Date& date) {
  checkEntryDate_ = false;
  return !(kind == DateLine::Unreadable || kind == DateLine::Impossible ||
           (kind == DateLine::Read && date != entryDate_));
}

void LogLines::tellIndexStale() {
  rep_.showWarning("Index file '" + indexName_ + "' does not fit '" + name_ +
                   "' any more; the log is read from its start and the index built again.");
}

bool LogLines::rebuildIndexFromStart() {
  rebuildIndex();
  if (file_.seekLineFile(0, 0) == 0) return true;
  rep_.showError(std::string(words_.file) + " '" + name_ + "' could not be positioned at offset 0.");
  return false;
}

void LogLines::rebuildIndex() {
  index_.forget();
  lastIndexed_ = Date{0, 0, 0};
}

void LogLines::indexDate(const Date& date, int64_t offset) {
  index_.insert(date, offset);
  if (trace_) {
    rep_.log().writeLog(4, lkItem,
                        "idx /insert: " + intText(date.day) + "." + intText(date.month) + "." +
                            intText(date.year) + ": " + intText(offset));
  }
  lastIndexed_ = date;
}

void LogLines::lineWarning(std::string_view text) {
  // A log its layout does not describe would warn about every line.
  if (++warnings_ > kShownLineWarnings) return;
  rep_.showWarning(std::string(text) + " (" + name_ + ", " + intText(lineNumber_) + ")");
}

void LogLines::tellHiddenWarnings() {
  if (warnings_ > kShownLineWarnings) {
    rep_.showWarning(intText(warnings_ - kShownLineWarnings) + " more warnings about lines of '" +
                     name_ + "' not shown.");
  }
}

void LogLines::close() {
  rep_.log().writeLog(2, lkLeave, "finished " + name_);
  // Read to its end: the entries hold every date of the log so far.
  if (indexInUse_ && atEnd_) index_.readUpTo(file_.position());
  if (file_.closeLineFile() != 0) {
    rep_.showWarning(std::string(words_.closing) + " '" + name_ + "' could not be closed..");
  }
  if (indexInUse_) index_.writeOut();
  indexInUse_ = false;
}

}  // namespace norvek
