/*
 * Opens a log and turns whatever keeps it from being read whole into warnings and, mostly, exit
 * status 1. open() stores the name, source and problem text, and the other methods work from
 * these. It therefore has to be called first.
 */
#include "logs/declared_log.h"

#include <cerrno>

namespace norvek {

bool DeclaredLog::open(LineFile& file, const std::string& name, bool mayVanish) {
  name_ = name;
  if (int rc = file.openLog(name, source_, problem_); rc != 0) {
    // Only ENOENT is forgiven: a matched file that exists but cannot be opened still raises the
    // exit status.
    if (mayVanish && rc == ENOENT) {
      rep_.showWarning(kind_ + " '" + name + "' is gone since the folder was listed; skipped.");
      return false;
    }
    rep_.showWarning(kind_ + " '" + name + "' could not be opened.. (" + errorText(rc) + ")");
    rep_.raiseExitStatus(1);
    return false;
  }
  return true;
}

void DeclaredLog::tellProblems() const {
  if (source_ == InputFile::Source::NotCompressed) {
    rep_.showWarning(kind_ + " '" + name_ + "' is not a gzip file; it is not read.");
  } else if (!problem_.empty()) {
    rep_.showWarning(kind_ + " '" + name_ + "' is cut short or damaged (" + problem_ +
                     "); the lines before the fault are read.");
  } else {
    return;
  }
  rep_.raiseExitStatus(1);
}

void DeclaredLog::tellReadError(int rc) const {
  rep_.showWarning(kind_ + " '" + name_ + "' could not be read to its end.. (" + errorText(rc) +
                   ")");
  rep_.raiseExitStatus(1);
}

bool DeclaredLog::indexUsable(bool byContent) const {
  if (source_ == InputFile::Source::Plain) return true;
  // A damaged compressed log is refused even for an index tied to content.
  if (byContent && source_ == InputFile::Source::Compressed && problem_.empty()) return true;
  rep_.log().writeLog(2, lkItem, "index ignored: '" + name_ + "' is not a plain file");
  return false;
}

}  // namespace norvek
