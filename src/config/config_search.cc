/*
 * Settles on one configuration file and notes which place it came from. A name in the environment
 * ends the search at once; otherwise the candidates are listed in order of preference and the
 * first that exists is returned.
 */
#include "config/config_search.h"

#include "platform/file.h"

namespace norvek {

CfgChoice findCfgFile(Platform& platform, const std::string& exeDir,
                      const std::string& systemFile) {
  if (auto named = platform.env("NORVEK_CONFIG"); named && !named->empty()) {
    return {absoluteName(*named), "$NORVEK_CONFIG"};
  }
  std::vector<CfgChoice> places;
  // A relative XDG_CONFIG_HOME is to be ignored, as the XDG rules say.
  if (auto xdg = platform.env("XDG_CONFIG_HOME"); xdg && xdg->starts_with('/')) {
    // An absolute XDG_CONFIG_HOME rules out the HOME place, even when no file is there.
    places.push_back({*xdg + "/norvek/norvek.cfg", "$XDG_CONFIG_HOME"});
  } else if (auto home = platform.env("HOME"); home && home->starts_with('/')) {
    places.push_back({*home + "/.config/norvek/norvek.cfg", "~/.config"});
  }
  // These two are added whatever the environment holds, so the list is never empty and back()
  // below is the program's own folder.
  places.push_back({systemFile, "system-wide"});
  places.push_back({absoluteName(exeDir + "norvek.cfg"), "beside the program"});
  for (const CfgChoice& place : places) {
    if (fileExists(place.fileName)) return place;
  }
  CfgChoice none = places.back();
  none.how = "beside the program: none of the other places has one";
  return none;
}

std::vector<std::string> cfgSearchHelp(const CfgChoice& choice) {
  return {
      "Without -CFG: the cfgfile is $NORVEK_CONFIG, else the first there of",
      "$XDG_CONFIG_HOME/norvek/norvek.cfg (or ~/.config/norvek/norvek.cfg),",
      std::string(kSystemCfgFile) + " and norvek.cfg beside the program.",
      "Relative names in a cfgfile are taken from the cfgfile's folder.",
      "Now: " + choice.fileName + " (" + choice.how + ").",
  };
}

}  // namespace norvek
