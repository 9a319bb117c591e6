#include "logs/log_lines.h"

#include "support/numbers.h"

namespace norvek {

namespace {

constexpr int kSpinnerLines = 200;

}  // namespace

LogLines::LogLines(Reporter& rep, Spinner& spinner, const LogWords& words,
                   PendingFiles* pending)
    : rep_(rep), spinner_(spinner), words_(words), opened_(rep, words.file), index_(rep, pending) {}

bool LogLines::open(const std::string& name) {
  name_ = name;
  indexInUse_ = false;
  linesSeen_ = 0;
  restart();
  if (!opened_.open(file_, name)) return false;
  DebugLog& log = rep_.log();
  trace_ = log.logOpen() && log.level() >= 4;
  log.writeLog(2, lkEnter, words_.reading + name);
  opened_.tellProblems();
  return true;
}

void LogLines::restart() {
  lineNumber_ = 0;
  warnings_ = 0;
}

bool LogLines::next(std::string_view& line, int64_t& offset) {
  for (;;) {
    offset = file_.position();
    if (int rc = file_.readLine(line); rc != 0) {
      if (rc > 0) opened_.tellReadError(rc);
      return false;
    }
    ++lineNumber_;
    ++linesSeen_;
    if (++spinCount_ % kSpinnerLines == 0) spinner_.step();
    if (line.empty()) continue;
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
  if (file_.closeLineFile() != 0) {
    rep_.showWarning(std::string(words_.closing) + " '" + name_ + "' could not be closed..");
  }
  if (indexInUse_) index_.writeOut();
  indexInUse_ = false;
}

}  // namespace norvek
