#include "driver/output_checks.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <tuple>
#include <vector>

#include "config/statistic_defs.h"
#include "platform/signals.h"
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

// The debug log goes too: "Nothing is written" holds for it as well.
[[noreturn]] void refuse(Run& run, const std::string& clash) {
  run.rep.dropLog();
  run.rep.showError(clash + ". Nothing is written..");
  run.rep.haltProgram(255);
}

// "<Role> '<name>'", as clashText begins.
std::string clashTextStart(const std::string& role, const std::string& name) {
  std::string text = clashText(role, name, FileRole{});
  return text.substr(0, text.find(" is also the "));
}

// Index files may be shared by logs (the second one finds the first one's
// log named in it and leaves it alone); reports may be shared (the later
// one wins, with a warning). Every other pair of outputs is a clash.
bool mayShare(const Output& a, const Output& b) { return a.file.role == b.file.role; }

std::vector<Output> outputsOf(Run& run) {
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
  return outputs;
}

// The folders of the reports and index files, each once, in one order for
// every run, so that two runs never wait for each other crosswise.
std::vector<std::string> outputFolders(Run& run) {
  std::vector<std::pair<FileKey, std::string>> folders;
  for (const Output& out : outputsOf(run)) {
    if (out.file.key.exists && !out.file.key.regular) continue;
    std::string folder = outputFolder(out.file.name);
    if (folder.empty()) continue;
    FileKey key = fileKey(folder);
    if (!key.exists) continue;
    bool known = false;
    for (const auto& f : folders) known = known || sameFileKey(f.first, key);
    if (!known) folders.emplace_back(key, folder);
  }
  std::sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first.device, a.first.inode) < std::tie(b.first.device, b.first.inode);
  });
  std::vector<std::string> names;
  for (auto& f : folders) names.push_back(std::move(f.second));
  return names;
}

constexpr int kLockPollMs = 100;
constexpr int kLockQuietMs = 3000;

}  // namespace

void noteOutputs(Run& run) {
  if (run.outputsNoted) return;
  std::vector<FileRole> roles;
  for (Output& out : outputsOf(run)) roles.push_back(std::move(out.file));
  run.rep.files().setOutputs(std::move(roles));
}

void checkOutputFiles(Run& run) {
  const std::vector<Output> outputs = outputsOf(run);
  const FileRoles& inputs = run.rep.files();
  for (size_t a = 0; a < outputs.size(); ++a) {
    const FileRole& out = outputs[a].file;
    // Refused before anything else: a FIFO would hang the run, a planted
    // link would have it write where another user wants.
    if (int rc = refuseSpecialOutput(out.name); rc != 0 || outputFolder(out.name).empty()) {
      refuse(run, clashTextStart(out.role, out.name) + ": " +
                      errorText(rc != 0 ? rc : kErrorUnsafeLink));
    }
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
  noteOutputs(run);
  run.outputsNoted = true;
  if (std::string clash = run.rep.releaseLog(); !clash.empty()) refuse(run, clash);
}

void checkReportsCreatable(Run& run) {
  for (const auto& statistic : run.config.statistics) {
    // An empty name stands for standard output, which needs no creating.
    if (statistic->outputName.empty()) continue;
    if (int rc = checkCreatable(statistic->outputName); rc != 0) {
      run.rep.showError("Could not create output file '" + statistic->outputName + "'.. (" +
                        outputErrorText(statistic->outputName, rc) + ")");
    }
  }
}

}  // namespace norvek

namespace norvek {

void lockOutputFolders(Run& run) {
  for (const std::string& folder : outputFolders(run)) {
    FolderLock lock;
    bool told = false;
    for (int waited = 0;; waited += kLockPollMs) {
      const int rc = lock.tryLock(folder);
      if (rc == 0) break;
      if (rc != EWOULDBLOCK) {
        // A folder that cannot be locked (a file system without locks) is
        // written all the same, as before there were locks.
        run.rep.writeLog(2, lkItem, "Folder '" + folder + "' not locked: " + errorText(rc));
        break;
      }
      if (run.config.settings.noWait) {
        run.rep.showError("Another run is writing into the folder '" + folder +
                          "'; not waiting (-NOWAIT)..");
        run.rep.haltProgram(255);
      }
      if (!told && waited >= kLockQuietMs) {
        run.rep.writeMsg(7, "Waiting for another run writing into the folder '" + folder + "'..");
        run.rep.writeLog(2, lkItem, "waiting for the lock of '" + folder + "'");
        told = true;
      }
      stopIfRequested();
      run.platform.sleepMs(kLockPollMs);
    }
    run.folderLocks.push_back(std::move(lock));
  }
  for (const Output& out : outputsOf(run)) {
    for (const std::string& left : removeLeftovers(out.file.name)) {
      run.rep.writeLog(2, lkItem, "removed the temporary file of a run that is gone: " + left);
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
