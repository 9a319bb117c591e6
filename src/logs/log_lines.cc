#include "logs/log_lines.h"

#include "support/dates.h"
#include "support/numbers.h"

namespace norvek {

namespace {

constexpr int kSpinnerLines = 200;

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
  linesSeen_ = 0;
  restart();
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

bool LogLines::next(std::string_view& line, int64_t& offset) {
  for (;;) {
    offset = file_.position();
    if (!file_.nextLine(line)) {
      const int rc = file_.readError();
      if (rc != 0) opened_.tellReadError(rc);
      atEnd_ = rc == 0;
      return false;
    }
    ++lineNumber_;
    ++linesSeen_;
    if (++spinCount_ % kSpinnerLines == 0) spinner_.step();
    if (line.empty()) continue;
    lastLineOffset_ = offset;
    if (trace_) {
      text_ = "got (" + intText(lineNumber_) + "): ";
      text_.append(line);
      rep_.log().writeLog(4, lkItem, text_);
    }
    return true;
  }
}

void LogLines::useIndex() {
  indexInUse_ = true;
  lastIndexed_ = Date{0, 0, 0};
}

void LogLines::rebuildIndex() {
  index_.forget();
  lastIndexed_ = Date{0, 0, 0};
}

void LogLines::dateAt(const Date& date, int64_t offset) {
  if (!indexInUse_ || date == lastIndexed_) return;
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
