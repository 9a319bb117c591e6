#include "reports/report_output.h"

#include "platform/cp437.h"
#include "support/reporter.h"

namespace norvek {

int ReportFile::open(const std::string& name) {
  if (name.empty()) {
    file_.useStdout();
    return 0;
  }
  return file_.create(name);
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
  if (!file_.writeLine(text)) raiseRunTimeError(kDiskWriteError, __builtin_return_address(0));
}

void ReportFile::close() {
  if (!file_.close()) raiseRunTimeError(kDiskWriteError, __builtin_return_address(0));
}

}  // namespace norvek
