#include "reports/report_output.h"

#include "support/reporter.h"

namespace norvek {

int ReportFile::open(const std::string& name) {
  if (name.empty()) {
    file_.useStdout();
    return 0;
  }
  return file_.create(name);
}

void ReportFile::reportLine(std::string_view text) {
  if (!file_.writeLine(text)) raiseRunTimeError(kDiskWriteError, this);
}

void ReportFile::close() {
  if (!file_.close()) raiseRunTimeError(kDiskWriteError, this);
}

}  // namespace norvek
