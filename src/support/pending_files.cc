/*
 * Puts finished files in place, reports before indexes, and looks up waiting indexes by file key
 * rather than by spelling.
 */
#include "support/pending_files.h"

#include "support/reporter.h"

namespace norvek {

bool PendingFiles::holdsIndex(const std::string& name) const {
  const FileKey key = fileKey(name);
  for (const auto& file : indexes_) {
    if (sameFileKey(fileKey(file->name()), key)) return true;
  }
  return false;
}

void PendingFiles::commitAll(Reporter& reporter) {
  // Never reset, so committing() stays true even when a Halt cuts the loops short.
  committing_ = true;
  for (auto& file : reports_) {
    if (int rc = file->commit(); rc != 0) {
      // Without dontStop this throws Halt: later reports and all indexes then stay uncommitted.
      reporter.showError("Could not create output file '" + file->name() + "'.. (" +
                         outputErrorText(file->name(), rc) + ")");
    }
  }
  reports_.clear();
  for (auto& file : indexes_) {
    if (int rc = file->commit(); rc != 0) {
      reporter.showWarning("writeOut: Unable to write data to '" + file->name() + "'. (" +
                           outputErrorText(file->name(), rc) + ")");
    }
  }
  indexes_.clear();
}

}  // namespace norvek
