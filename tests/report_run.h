// The end-to-end run of the report tests: the real program in a temporary
// directory over fixture files, for monday, 06.03.2000, each report then
// compared byte for byte with its expected file.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_util.h"

namespace norvek::test {

// Copies `files` (full names) into a fresh directory, runs "norvek
// -CFG:./<cfg>" there, and expects exit code 0 and every report equal to
// <expectedDir><report>.expected.
inline void expectReports(const std::vector<std::string>& files, const std::string& cfg,
                          const std::vector<const char*>& reports,
                          const std::string& expectedDir) {
  TempDir dir;
  for (const std::string& file : files) {
    dir.write(file.substr(file.find_last_of('/') + 1), readFile(file));
  }
  // The wanted date is a monday in a leap year: the week starts on 29.02.
  RunResult result = runProgram(
      "norvek", {"-CFG:./" + cfg, "-DAY:6", "-MONTH:3", "-YEAR:2000"}, dir.path());
  EXPECT_EQ(result.exitCode, 0) << result.out;
  for (const char* report : reports) {
    EXPECT_EQ(dir.read(report), readFile(expectedDir + report + ".expected"))
        << cfg << ": " << report << "\n"
        << result.out;
  }
}

}  // namespace norvek::test
