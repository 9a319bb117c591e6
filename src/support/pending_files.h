// The files of a run that are written but not yet in place: the reports
// and the index files. They replace the previous files together once the
// last report is built, so a run that fails half-way (a full disk, a
// fault, a stop signal) leaves every previous report and index as it was.
// Whatever is not committed is removed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"

namespace norvek {

class Reporter;

class PendingFiles {
 public:
  // A finished report: one that cannot be put in place is an error.
  void addReport(std::unique_ptr<WholeFile> file) { reports_.push_back(std::move(file)); }
  // A finished index: one that cannot be put in place is only a warning,
  // the next run builds it again.
  void addIndex(std::unique_ptr<WholeFile> file) { indexes_.push_back(std::move(file)); }
  // Whether an index for the file `name` leads to is waiting.
  bool holdsIndex(const std::string& name) const;
  // Puts every report in place, in the order they were built (of two
  // statistics with one output file the later wins), then the index
  // files.
  void commitAll(Reporter& reporter);
  // From the first rename on, the run is past the point where a stop
  // signal could still leave the previous files alone.
  bool committing() const { return committing_; }
  size_t size() const { return reports_.size() + indexes_.size(); }

 private:
  std::vector<std::unique_ptr<WholeFile>> reports_;
  std::vector<std::unique_ptr<WholeFile>> indexes_;
  bool committing_ = false;
};

}  // namespace norvek
