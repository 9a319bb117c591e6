#include "driver/log_sets.h"

#include <algorithm>
#include <optional>

#include "platform/file.h"
#include "support/numbers.h"

namespace norvek {
namespace {

struct Found {
  std::string name;
  DateTime newest;
};

std::string stampText(const DateTime& t) {
  return twoDigits(t.day) + "." + twoDigits(t.month) + "." + intText(t.year) + " " +
         twoDigits(t.hour) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second);
}

void findMembers(LogDecl& decl, std::string_view role, Reporter& rep) {
  decl.members.clear();
  if (!isLogPattern(decl.logFileName)) return;
  Platform& platform = rep.platform();
  std::vector<Found> found;
  for (std::string& name : filesMatching(platform.files(), decl.logFileName)) {
    // A broad pattern over the folder that also keeps the indexes must not
    // read them as logs.
    if (!decl.indexDir.empty() && name.ends_with(".idx") &&
        sameFile(name.substr(0, name.rfind('/') + 1), decl.indexDir)) {
      continue;
    }
    // Gone between the listing and this look: as if never listed.
    std::optional<FileTimes> times = platform.fileTimes(name);
    if (times) found.push_back(Found{std::move(name), times->newestContent()});
  }
  if (found.empty()) {
    rep.showWarning("No file matches '" + decl.logFileName + "'.");
    return;
  }
  // By the time of the newest line each holds: a rotation's numbers and a
  // compression's new file time say nothing about the lines.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.newest < b.newest || b.newest < a.newest) return a.newest < b.newest;
    return a.name < b.name;
  });
  rep.writeLog(2, lkEnter, "log set '" + decl.logFileName + "':");
  for (size_t i = 0; i < found.size(); ++i) {
    rep.writeLog(2, lkItem, found[i].name + " (" + stampText(found[i].newest) + ")");
    rep.files().addInput(std::string(role), found[i].name);
    decl.members.push_back(LogMember{found[i].name, true, i + 1 == found.size()});
  }
  rep.writeLog(2, lkLeave, intText(static_cast<int64_t>(found.size())) + " files");
}

}  // namespace

void findLogSets(Config& config, Reporter& rep) {
  for (LogDecl& decl : config.mailerLogs) findMembers(decl, "mailer log", rep);
  for (LogDecl& decl : config.requestLogs) findMembers(decl, "request log", rep);
}

}  // namespace norvek
