/*
 * Expands percent references in configured names and places relative names in a folder. The
 * expansion is a single pass from left to right that copies plain text and hands what stands
 * between two percent signs to the lookup; values are not scanned again, so a "%" inside one stays
 * as it is.
 */
#include "support/env_names.h"

#include "support/text.h"

namespace norvek {

namespace {

void appendReference(std::string& out, std::string_view name, Platform& platform) {
  if (name.empty()) {
    out += '%';
    return;
  }
  if (auto value = platform.env(name)) out += *value;
}

std::string expand(std::string_view text, Platform& platform) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t open = text.find('%', pos);
    if (open == std::string_view::npos) {
      out.append(text.substr(pos));
      break;
    }
    out.append(text.substr(pos, open - pos));
    // In "%LOGDIR%debug.log" open is 0 and close is 7, so the name is the 6 characters between
    // them and the scan goes on at 8.
    size_t close = text.find('%', open + 1);
    if (close == std::string_view::npos) {
      // A lone "%" at the very end is just a character.
      if (open + 1 == text.size()) out += '%';
      else appendReference(out, text.substr(open + 1), platform);
      break;
    }
    appendReference(out, text.substr(open + 1, close - open - 1), platform);
    pos = close + 1;
  }
  // Cut once at the end, so the limit holds for the joined result.
  return cutToMaxText(std::move(out));
}

}  // namespace

std::string parseStrEnv(std::string_view text, Platform& platform, DebugLog& log) {
  std::string out = expand(text, platform);
  std::string line = "parseStrEnv ";
  line.append(text).append(" -> ").append(out);
  log.writeLog(4, lkItem, line);
  return out;
}

std::string inFolder(std::string_view name, std::string_view folder) {
  if (name.empty() || name.starts_with('/')) return std::string(name);
  std::string out(folder);
  out.append(name);
  return cutToMaxText(std::move(out));
}

std::string folderOf(std::string_view name) {
  size_t slash = name.rfind('/');
  // The slash stays, so the result can be passed to inFolder as it is.
  return slash == std::string_view::npos ? std::string() : std::string(name.substr(0, slash + 1));
}

}  // namespace norvek
