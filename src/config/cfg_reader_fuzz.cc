// Feeds arbitrary bytes to the configuration reader as a configuration
// file: whatever the file holds, reading it must not crash, hang or touch
// memory it does not own.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fake_platform.h"
#include "config/cfg_reader.h"
#include "config/statistic_defs.h"
#include "platform/file.h"

namespace {

using namespace norvek;

// Device and process files can be endless or block; a configuration that
// names them is the operator's doing, not a fault of the reader.
bool namesSpecialFiles(std::string_view bytes) {
  for (std::string_view bad : {"/dev", "/proc", "/sys"}) {
    if (bytes.find(bad) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (namesSpecialFiles(bytes)) return 0;

  static const std::string kCfgName = "cfg_reader_fuzz.input.cfg";
  {
    OutputFile out;
    if (out.create(kCfgName) != 0) return 0;
    out.put(bytes);
    out.closeFile();
  }

  test::FakePlatform platform;
  platform.fakeConsole.record = false;
  platform.dir = "./";
  platform.clock = DateTime{2026, 3, 1, 12, 0, 0};
  // A value that holds references itself, for the expansion.
  platform.environment["X"] = "x%y%";
  Reporter reporter(platform, "Norvek");
  reporter.dontStop = true;
  // An open log makes LOGFILE lines harmless (they never create or delete
  // files) while the trace code still runs.
  reporter.openLogfile("/dev/null", false, 4);

  Config config;
  config.settings.exeDir = "./";
  config.settings.cfgFileName = kCfgName;
  readCfgFile(config, reporter, kFlavourNorvek);

  // The command-line form sees the same bytes as one argument.
  StatisticDefs defs(config, reporter);
  std::string argument = "-STAT=";
  argument.append(bytes.substr(0, 300));
  defs.defineStatisticFromCmdLine(argument);
  return 0;
}
