// Test helpers of the MSD tests: a message sink that records, and an MSD
// run against real files with a fake platform.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/cfg_messages.h"

namespace norvek::test {

// Records errors as "E:<text>" and warnings as "W:<text>".
class RecordingMessages : public CfgMessages {
 public:
  std::vector<std::string> seen;
  void cfgError(std::string_view text) override { seen.push_back("E:" + std::string(text)); }
  void cfgWarning(std::string_view text) override { seen.push_back("W:" + std::string(text)); }
};

// The fixtures directory of the MSD files that later work reuses.
inline std::string msdFixture(const std::string& name) {
  return std::string(NORVEK_SOURCE_DIR) + "/tests/fixtures/msd/" + name;
}

}  // namespace norvek::test
