#include "driver/output_checks.h"

#include <string>
#include <vector>

#include "config/statistic_defs.h"
#include "support/numbers.h"

namespace norvek {
namespace {

struct Output {
  FileRole file;
  int statistic = 0;  // 1-based for reports, 0 otherwise
};

std::string definitionText(const Statistic& st, int index) {
  std::string text = "#" + intText(index) + " (" + std::string(modusName(st.art.modus));
  if (st.art.modus != StatModus::Freq) text += "," + std::string(dirName(st.art.dir));
  return text + "," + std::string(timeName(st.art.time)) + ")";
}

[[noreturn]] void refuse(Run& run, const std::string& clash) {
  run.rep.showError(clash + ". Nothing is written..");
  run.rep.haltProgram(255);
}

// Index files may be shared by logs (the second one finds the first one's
// log named in it and leaves it alone); reports may be shared (the later
// one wins, with a warning). Every other pair of outputs is a clash.
bool mayShare(const Output& a, const Output& b) { return a.file.role == b.file.role; }

}  // namespace

void checkOutputFiles(Run& run) {
  std::vector<Output> outputs;
  int i = 0;
  for (const auto& st : run.config.statistics) {
    ++i;
    if (!st->outputName.empty()) {
      outputs.push_back({FileRole{"report", st->outputName, fileKey(st->outputName)}, i});
    }
  }
  for (const LogDeclList* list : {&run.config.mailerLogs, &run.config.requestLogs}) {
    for (const LogDecl& decl : *list) {
      if (decl.indexFileName.empty()) continue;
      outputs.push_back(
          {FileRole{"index file", decl.indexFileName, fileKey(decl.indexFileName)}, 0});
    }
  }
  const std::string& sessions = run.config.settings.sessionsFile;
  if (!sessions.empty()) {
    outputs.push_back({FileRole{"sessions export", sessions, fileKey(sessions)}, 0});
  }
  DebugLog& log = run.rep.log();
  if (log.held()) {
    outputs.push_back({FileRole{"debug log", log.fileName(), fileKey(log.fileName())}, 0});
  }

  const FileRoles& inputs = run.rep.files();
  for (size_t a = 0; a < outputs.size(); ++a) {
    const FileRole& out = outputs[a].file;
    // A device such as /dev/null may take any number of outputs.
    if (out.key.exists && !out.key.regular) continue;
    if (const FileRole* input = inputs.inputClash(out.key)) {
      refuse(run, clashText(out.role, out.name, *input));
    }
    for (size_t b = 0; b < a; ++b) {
      const Output& earlier = outputs[b];
      if (!sameFileKey(earlier.file.key, out.key)) continue;
      if (!mayShare(earlier, outputs[a])) refuse(run, clashText(out.role, out.name, earlier.file));
      if (earlier.statistic != 0) {
        const int first = earlier.statistic, second = outputs[a].statistic;
        run.rep.showWarning("Statistics " + definitionText(run.config.statistics.at(first), first) +
                            " and " + definitionText(run.config.statistics.at(second), second) +
                            " write the same output file '" + out.name +
                            "'; the later one wins.");
      }
    }
  }
  if (std::string clash = run.rep.releaseLog(); !clash.empty()) refuse(run, clash);
}

void checkReportsCreatable(Run& run) {
  for (const auto& statistic : run.config.statistics) {
    // An empty name stands for standard output, which needs no creating.
    if (statistic->outputName.empty()) continue;
    if (int rc = checkCreatable(statistic->outputName); rc != 0) {
      run.rep.showError("Could not create output file '" + statistic->outputName + "'.. (" +
                        errorText(rc) + ")");
    }
  }
  const std::string& sessions = run.config.settings.sessionsFile;
  if (!sessions.empty()) {
    if (int rc = checkCreatable(sessions); rc != 0) {
      run.rep.showError("Could not create output file '" + sessions + "'.. (" + errorText(rc) + ")");
    }
  }
}

}  // namespace norvek
