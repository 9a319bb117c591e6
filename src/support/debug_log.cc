#include "support/debug_log.h"

#include "support/dates.h"
#include "support/flavour.h"

namespace norvek {

int DebugLog::openFile(const std::string& name, bool append) {
  return append ? file_.append(name) : file_.create(name);
}

void DebugLog::start(int level, std::string_view programName) {
  level_ = level;
  logOpen_ = true;
  std::string text(programName);
  text += " v";
  text += kVersion;
  text += " coming up.";
  writeLog(2, lkStart, text, true);
  // Opened from the configuration: the trace before this line is missing.
  if (depth_ > 1 && level_ == 4) writeLog(4, lkItem, "[...]");
}

void DebugLog::closeLogfile() { file_.close(); }

void DebugLog::writeLog(int level, int kind, std::string_view text, bool stamp) {
  if (!logOpen_ || level > level_) return;
  line_.clear();
  line_ += '(';
  line_ += std::to_string(level);
  line_ += ')';
  switch (kind) {
    case lkEnter:
      ++depth_;
      line_.append(depth_, ' ');
      break;
    case lkLeave:
      if (depth_ > 0) --depth_;
      line_.append(depth_ + 1u, ' ');
      line_ += "\xC0 ";
      break;
    case lkItem:
      line_.append(depth_, ' ');
      line_ += "\xC3 ";
      break;
    case lkStart:
      ++depth_;
      line_ += ' ';
      break;
    default:
      break;
  }
  line_ += text;
  if (stamp) {
    line_ += " [";
    line_ += stampShort(clock_());
    line_ += ']';
  }
  line_ += '\n';
  file_.write(line_);
}

}  // namespace norvek
