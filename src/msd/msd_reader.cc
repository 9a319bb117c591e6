#include "msd/msd_reader.h"

#include <string>

#include "msd/msd_keywords.h"
#include "support/cfg_messages.h"
#include "support/line_file.h"
#include "support/text.h"

namespace norvek::msd {

namespace {

constexpr char kCtrlZ = 0x1a;

// Errors about the line being read, with the " (<file>,<line>)." suffix.
class MsdMessages : public CfgMessages {
 public:
  MsdMessages(Reporter& reporter, const std::string& fileName)
      : reporter_(reporter), fileName_(fileName) {}

  void cfgError(std::string_view text) override { reporter_.showError(withLine(text)); }
  void cfgWarning(std::string_view text) override { reporter_.showWarning(withLine(text)); }
  // Errors about the whole file carry its name alone.
  void fileError(std::string_view text) {
    reporter_.showError(std::string(text) + " (" + fileName_ + ").");
  }

  int lineNr = 0;

 private:
  std::string withLine(std::string_view text) const {
    return std::string(text) + " (" + fileName_ + "," + std::to_string(lineNr) + ").";
  }

  Reporter& reporter_;
  const std::string& fileName_;
};

}  // namespace

void read(MsdDefinition& def, Reporter& reporter) {
  const std::string fileName = def.fileName;
  reporter.writeLog(4, lkEnter, "msd.read (" + fileName + ")");
  def = MsdDefinition{};
  def.fileName = fileName;
  MsdMessages messages(reporter, fileName);
  LineFile file(reporter.platform().files());
  if (int rc = file.openLineFile(fileName); rc != 0) {
    // Going on (-DONTSTOP): the defaults stand, and what they lack is told
    // below as for any file.
    reporter.showError("Could not open MSD-file " + fileName + ". (" + errorText(rc) + ")");
  } else {
    reporter.files().addInput("MSD file", fileName);
    std::string_view raw;
    // A read error ends the file like its end does: what was read stands.
    while (file.nextLine(raw)) {
      ++messages.lineNr;
      // An editor's end-of-file mark, as in the configuration file.
      if (!raw.empty() && raw.back() == kCtrlZ) raw.remove_suffix(1);
      std::string_view line = trimLeftView(raw);
      if (!line.empty() && line.front() == ';') {
        // A comment is skipped whole: its rest is no keyword.
        while (file.lineContinues() && file.nextLine(raw)) {
        }
        continue;
      }
      if (line.empty()) continue;
      reporter.writeLog(4, lkItem, "msd.read: " + std::string(line));
      std::string_view keyword = line.substr(0, line.find(' '));
      // Blanks after an argument are not part of it: "3-2 " would read its
      // offset as 0.
      std::string_view arg = trimRightView(trimLeftView(line.substr(keyword.size())));
      if (!applyMsdKeyword(def, keyword, arg, messages)) {
        messages.cfgError("Unknown argument '" + std::string(keyword) + "'");
      }
    }
    file.closeLineFile();
  }

  indexSigns(def);
  reporter.writeLog(4, lkItem, "check values");
  if (!def.dateDay) messages.fileError("'DATE DAY' not configured");
  if (!def.dateMonth) messages.fileError("'DATE MONTH' not configured");
  reporter.writeLog(4, lkLeave, "msd.read");
}

}  // namespace norvek::msd
