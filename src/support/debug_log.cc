#include "support/debug_log.h"

#include <cerrno>

#include "platform/signals.h"
#include "support/dates.h"
#include "support/flavour.h"

namespace norvek {

int DebugLog::openFile(const std::string& name, bool append) {
  heldLines_.clear();
  held_ = false;
  errorTold_ = false;
  created_ = !fileExists(name);
  // Appending creates a missing file empty and cuts nothing.
  int rc = file_.append(name);
  if (rc != 0) return rc;
  fileName_ = name;
  append_ = append;
  held_ = true;
  return 0;
}

int DebugLog::release() {
  if (!held_) return 0;
  held_ = false;
  int rc = append_ ? 0 : file_.truncate();
  if (rc == 0) rc = file_.put(heldLines_);
  if (rc == 0) rc = file_.flushBuffer();
  // Told by the caller; later lines do not tell it again.
  if (rc != 0) errorTold_ = true;
  heldLines_.clear();
  heldLines_.shrink_to_fit();
  return rc;
}

std::string DebugLog::takeHeld() {
  std::string lines = std::move(heldLines_);
  discardHeld();
  return lines;
}

void DebugLog::discardHeld(bool removeIfNew) {
  const bool wasHeld = held_;
  held_ = false;
  heldLines_.clear();
  file_.closeFile();
  if (removeIfNew && wasHeld && created_) deleteFile(fileName_);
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

void DebugLog::closeLogfile() {
  release();
  if (int rc = file_.closeFile(); rc != 0) writeFailed(rc);
}

DebugLog::Prefix DebugLog::advance(int kind) {
  switch (kind) {
    case lkEnter:
      ++depth_;
      return {depth_, ""};
    case lkLeave:
      if (depth_ > 0) --depth_;
      return {depth_ + 1, "\xC0 "};
    case lkItem:
      return {depth_, "\xC3 "};
    case lkStart:
      ++depth_;
      return {1, ""};
    default:
      return {0, ""};
  }
}

void DebugLog::writeLog(int level, int kind, std::string_view text, bool stamp) {
  if (!logOpen_ || level > level_) return;
  const Prefix prefix = advance(kind);
  line_.clear();
  line_ += '(';
  line_ += std::to_string(level);
  line_ += ')';
  line_.append(static_cast<size_t>(prefix.spaces), ' ');
  line_ += prefix.mark;
  line_ += text;
  if (stamp) {
    line_ += " [";
    line_ += stampShort(clock_());
    line_ += ']';
  }
  line_ += '\n';
  if (held_) {
    heldLines_ += line_;
    return;
  }
  // Written through: `tail -f` follows a run, and a run that is killed
  // or crashes leaves its trace up to the last line.
  if (!file_.isOpen()) return;
  int rc = file_.put(line_);
  if (rc == 0) rc = file_.flushBuffer();
  if (rc != 0) writeFailed(rc);
}

void DebugLog::writeFailed(int rc) {
  if (errorTold_) return;
  errorTold_ = true;
  if (tellError_) {
    tellError_("Could not write logfile (" + fileName_ + ").. (" + errorText(rc) +
               "); the debug log ends here.");
  }
}

void DebugLog::writeLogInSignal(int level, int kind, std::string_view text, const DateTime* stamp) {
  // Held lines wait for the check against the inputs, which a handler
  // cannot run: the file is left alone.
  if (!logOpen_ || level > level_ || !file_.isOpen() || held_) return;
  const Prefix prefix = advance(kind);
  SafeText line;
  line.add("(").addDecimal(level).add(")").addRepeated(' ', prefix.spaces).add(prefix.mark).add(text);
  if (stamp) {
    const DateTime& t = *stamp;
    line.add(" [").addDecimal(t.day, 2).add(".").addDecimal(t.month, 2).add(".");
    line.addDecimal(t.year % 1000, 2).add(" ").addDecimal(t.hour, 2).add(":");
    line.addDecimal(t.minute, 2).add(":").addDecimal(t.second, 2).add("]");
  }
  line.add("\n");
  safeWrite(file_.descriptor(), line.view());
}

}  // namespace norvek
