// Fuzzes msd::read with arbitrary MSD files, then runs the definition it
// produced over a few log lines: whatever the file says, reading and using
// it must stay within the line.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "fake_platform.h"
#include "msd/msd_definition.h"
#include "msd/msd_reader.h"
#include "support/reporter.h"

namespace norvek {
namespace {

// Traps unless a non-empty value lies wholly inside the line. In a line of 10 bytes a value
// starting at offset 7 may have 3 bytes, not 4. An empty value passes wherever it points, since
// nothing is read through it.
void use(std::string_view line, std::string_view value) {
  if (!value.empty() && (value.data() < line.data() || value.data() + value.size() > line.data() + line.size())) {
    __builtin_trap();
  }
}

void exercise(const MsdDefinition& def, std::string_view line) {
  // The scanner must answer every rule as searching the line does.
  const ScannedLine scanned = def.signScanner.scan(line);
  for (const SignRule* rule : {&def.identDateLine, &def.identValidLine, &def.connectInCall,
                               &def.akaSign, &def.endOfSession, &def.frqStart,
                               &def.programRestart}) {
    // Both answers are compared, because a rule can match and still not admit the line or the
    // other way round.
    if (rule->matches(scanned) != rule->matches(line) || rule->admits(scanned) != rule->admits(line)) {
      __builtin_trap();
    }
  }
  for (const std::optional<FieldSpec>* f :
       {&def.aka, &def.aka2, &def.sessionId, &def.mailerTask, &def.fileInSize, &def.speed,
        &def.duration, &def.costOwn, &def.frqFileName, &def.systemName}) {
    use(line, extractField(line, *f));
  }
  if (def.dateDay) {
    // The result is a number with no place in the line to check; volatile keeps the call from
    // being optimised away.
    volatile int d = dayValue(line, *def.dateDay);
    (void)d;
  }
  for (const std::optional<DatePart>* p : {&def.dateMonth, &def.dateYear, &def.time}) {
    if (*p) use(line, datePartText(line, **p));
  }
}

}  // namespace
}  // namespace norvek

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace norvek;
  static test::FakePlatform platform;
  platform.fakeConsole.record = false;
  static Reporter reporter(platform, "Norvek");
  // Faults must not end the run, so that half-filled and faulty definitions reach exercise too.
  reporter.dontStop = true;
  // The process id keeps fuzzers running side by side from overwriting each other's file.
  static const std::string name = "/tmp/norvek-msd-fuzz-" + std::to_string(getpid()) + ".msd";
  FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  MsdDefinition def;
  def.fileName = name;
  msd::read(def, reporter);
  // The text is 56 characters plus 200, cut to 255 below. It is static, so the view into it stays
  // valid.
  static const std::string longLine = "+ 01 Jan 03:21:12 [4011] addr: 2:241/537@fidonet (1, 2) " +
                                      std::string(200, 'x');
  for (std::string_view line : {std::string_view("+ 01 Jan 03:21:12 [4011] addr: 2:241/537@fidonet"),
                                std::string_view(""), std::string_view("   "),
                                std::string_view(longLine).substr(0, 255)}) {
    exercise(def, line);
  }
  return 0;
}
