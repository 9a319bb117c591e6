// Test helpers of the MSD tests: where their fixture files are, and the
// shared toolkit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "test_util.h"

namespace norvek::test {

// The fixtures directory of the MSD files that later work reuses.
inline std::string msdFixture(const std::string& name) {
  return std::string(NORVEK_SOURCE_DIR) + "/tests/fixtures/msd/" + name;
}

}  // namespace norvek::test
