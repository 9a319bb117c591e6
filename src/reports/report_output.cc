/*
 * Sends the lines of one report to a file or to the standard output. open picks the target, and
 * reportLine and close follow that choice, so open must succeed before the first line. A failed
 * write or close ends in writeFailed, which raises a run-time error and does not return.
 */
#include "reports/report_output.h"

#include <cerrno>

#include "platform/cp437.h"
#include "support/reporter.h"

namespace norvek {

int ReportFile::open(FileSystem& files, const std::string& name) {
  if (name.empty()) {
    stdout_.useStdout();
    return 0;
  }
  file_ = std::make_unique<WholeFile>(files);
  return file_->open(name);
}

bool ReportFile::isOpen() const { return stdout_.isOpen() || (file_ && file_->isOpen()); }

void ReportFile::writeFailed(int error, const void* address) {
  const std::string reason = errorText(error);
  const std::string text = file_ ? "Could not write output file '" + file_->name() + "'.. (" +
                                       reason + ")"
                                 : "Could not write to the standard output.. (" + reason + ")";
  // Gives up the partial file before raising, as the raise does not come back here.
  if (file_) file_->discard();
  raiseRunTimeError(kDiskWriteError, address, text);
}

// The fault address names the code that wrote, as a run-time error would.
void ReportFile::reportLine(std::string_view text) {
  if (utf8Chars_) {
    converted_.clear();
    for (unsigned char c : text) {
      std::string_view slot = utf8Chars_->slotText(c);
      if (slot.empty()) {
        appendCp437AsUtf8(converted_, c);
      } else {
        converted_ += slot;
      }
    }
    text = converted_;
  }
  if (int rc = stdout_.isOpen() ? stdout_.putLine(text) : file_->putLine(text); rc != 0) {
    writeFailed(rc, __builtin_return_address(0));
  }
}

void ReportFile::close(PendingFiles* pending) {
  if (stdout_.isOpen()) {
    if (int rc = stdout_.closeFile(); rc != 0) writeFailed(rc, __builtin_return_address(0));
    return;
  }
  if (!file_) return;
  if (int rc = pending ? file_->finish() : file_->commit(); rc != 0) {
    writeFailed(rc, __builtin_return_address(0));
  }
  // finish has only completed the file; pending takes ownership and puts it in place with the
  // other reports.
  if (pending) pending->addReport(std::move(file_));
  file_.reset();
}

}  // namespace norvek
