// Times sign matching and field extraction, the work the log readers do
// for every line, over a realistic definition and a large log:
//
//   python3 gen_binkd_log.py /tmp/binkd.log --days 60
//   msd_perftest /tmp/binkd.log
//
// Also counts heap allocations inside the timed loops, which must be none.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "msd/msd_definition.h"
#include "msd/msd_reader.h"
#include "platform/file.h"
#include "support/line_file.h"
#include "support/reporter.h"

namespace {

// Raised by the replaced operator new below for the whole program, start-up and file reading
// included, so the total means nothing by itself: each round takes one reading before its loops
// and one after and prints the difference. It is a plain integer, so the count holds for a single
// thread.
size_t allocations = 0;

// The layout of the generated log, as a user would describe it.
constexpr const char* kDefinition = R"(DATE_IN_EACH_LINE
DATE_DAY 3
DATE_MONTH 6,3
TIME 10,8
SESSION_ID STRING="["+1,STRING="]"
IDENT_VALID_LINE_NOT 0,"] trying "
CONNECT_OUT_CALL 0,"] outgoing session with "
CONNECT_IN_CALL 0,"] incoming session with "
START_OUT_CALL 0,"] call to "
START_OUT_CALL_NOT 0," failed; "
END_OF_SESSION 0,"] session closed"
PROGRAM_RESTART 0,"] BEGIN, binkd"
AKA_SIGN 0,"] addr: "
AKA STRING="] addr: "+8,STRING="@"
AKA_2 STRING="] addr: "+8,EOL
SYSTEM_NAME_SIGN 0,"] SYS "
SYSTEM_NAME STRING="] SYS "+6,EOL
SYSOP_NAME_SIGN 0,"] ZYZ "
SYSOP_NAME WORDNR=7,EOL
SPEED_SIGN 0,"] NDL "
SPEED STRING="] NDL "+6,STRING=","
FILE_IN_SIZE_SIGN 0,"] rcvd: "
FILE_IN_SIZE STRING=" ("+2,STRING=", "
FILE_OUT_SIZE_SIGN 0,"] sent: "
FILE_OUT_SIZE STRING=","*1-8,STRING=", "
DURATION_SIGN 20,"] done ("
DURATION ABSPOS=10,ABSPOS=17
)";

// The steady clock does not jump when the system time is set, so a difference of two readings is a
// true duration.
double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

// Replaces the global allocation function, so containers and strings of the linked code are
// counted too; the default array form ends up here as well. malloc may answer a request for 0
// bytes with null, which would look like a failure, so 1 byte is asked for instead.
void* operator new(size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the operator above comes from malloc, so both the plain and the sized form must give
// it back with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
  using namespace norvek;
  if (argc < 2) {
    std::fprintf(stderr, "usage: msd_perftest LOGFILE [ROUNDS]\n");
    return 2;
  }
  // Text that does not start with a number becomes 0, and then only the line count is printed.
  int rounds = argc > 2 ? std::atoi(argv[2]) : 3;

  Reporter reporter(systemPlatform(), "Norvek");
  MsdDefinition def;
  def.fileName = "/tmp/msd_perftest.msd";
  {
    OutputFile out;
    // msd::read takes its text from the file named in def.fileName, so the definition is written
    // out first and closed before it is read.
    if (out.create(def.fileName) != 0 || out.put(kDefinition) != 0 || out.closeFile() != 0) return 1;
  }
  // The timed loops dereference dateDay, dateMonth and time without a test, so kDefinition must
  // keep its DATE_DAY, DATE_MONTH and TIME lines.
  msd::read(def, reporter);
  deleteFile(def.fileName);

  // The lines live in one block, as they would in the reader's buffer.
  std::string block;
  // Start and length of each line in `block`. Views cannot be stored yet, because appending may
  // move the block's memory and leave them dangling.
  std::vector<std::pair<size_t, size_t>> spans;
  {
    LineFile log;
    if (log.openLineFile(argv[1]) != 0) {
      std::fprintf(stderr, "cannot open %s\n", argv[1]);
      return 1;
    }
    std::string_view line;
    while (log.nextLine(line)) {
      // The size before the append is where the line will start: lines of 40 and 30 bytes give
      // (0,40) and (40,30).
      spans.emplace_back(block.size(), line.size());
      block.append(line);
    }
  }
  std::vector<std::string_view> lines;
  lines.reserve(spans.size());
  // The block no longer grows from here on, so views into it stay valid.
  for (auto [at, n] : spans) lines.emplace_back(block.data() + at, n);
  std::printf("%zu lines, %.1f MB\n", lines.size(), block.size() / 1e6);

  // kDefinition has no line for startInCall, indicateInCall and onlineUser, so rules without a
  // configured sign are part of the timing too.
  const SignRule* rules[] = {
      &def.identValidLine, &def.connectOutCall, &def.connectInCall, &def.startOutCall,
      &def.startInCall,    &def.endOfSession,   &def.programRestart, &def.akaSign,
      &def.systemNameSign, &def.sysopNameSign,  &def.speedSign,      &def.fileInSizeSign,
      &def.fileOutSizeSign, &def.durationSign,  &def.indicateInCall, &def.onlineUser,
  };
  for (int round = 0; round < rounds; ++round) {
    size_t before = allocations;
    auto t0 = std::chrono::steady_clock::now();
    // The sums are printed at the end of the round, which keeps the compiler from dropping the
    // matching as unused work. This one and scannedMatches should come out equal; the program
    // prints both but does not compare them.
    size_t matches = 0;
    for (std::string_view line : lines) {
      for (const SignRule* rule : rules) matches += rule->matches(line);
    }
    double signTime = seconds(t0);

    // The same answers from one scan of each line.
    t0 = std::chrono::steady_clock::now();
    size_t scannedMatches = 0;
    // One object serves all lines of the round. It is created after `before` was read, so an
    // allocation it makes is counted.
    ScannedLine scanned;
    for (std::string_view line : lines) {
      def.signScanner.scan(line, scanned);
      for (const SignRule* rule : rules) scannedMatches += rule->matches(scanned);
    }
    double scanTime = seconds(t0);

    t0 = std::chrono::steady_clock::now();
    size_t fieldBytes = 0;
    int days = 0;
    // Each field is extracted only from lines its sign matches, and the signs are searched in the
    // line again here. The field time therefore includes seven sign searches per line.
    for (std::string_view line : lines) {
      days += dayValue(line, *def.dateDay);
      fieldBytes += datePartText(line, *def.dateMonth).size() + datePartText(line, *def.time).size();
      fieldBytes += extractField(line, def.sessionId).size();
      if (def.akaSign.matches(line)) fieldBytes += extractField(line, def.aka).size();
      if (def.systemNameSign.matches(line)) fieldBytes += extractField(line, def.systemName).size();
      if (def.sysopNameSign.matches(line)) fieldBytes += extractField(line, def.sysopName).size();
      if (def.speedSign.matches(line)) fieldBytes += extractField(line, def.speed).size();
      if (def.fileInSizeSign.matches(line)) fieldBytes += extractField(line, def.fileInSize).size();
      if (def.fileOutSizeSign.matches(line)) fieldBytes += extractField(line, def.fileOutSize).size();
      if (def.durationSign.matches(line)) fieldBytes += extractField(line, def.duration).size();
    }
    double fieldTime = seconds(t0);
    // Read before printf, so that allocations made while printing stay out of the count.
    size_t allocated = allocations - before;
    // Used to turn seconds into nanoseconds per line: 0.05 s over 100000 lines is 0.05 * 1e9 /
    // 100000 = 500.
    double n = static_cast<double>(lines.size());
    std::printf("round %d: signs %.1f ns/line (%zu rules, %zu matches, %.0f MB/s); "
                "one scan %.1f ns/line (%zu matches, %.0f MB/s); "
                "fields %.1f ns/line (%zu bytes, days %d); %zu allocations\n",
                round + 1, signTime * 1e9 / n, std::size(rules), matches,
                block.size() / 1e6 / signTime, scanTime * 1e9 / n, scannedMatches,
                block.size() / 1e6 / scanTime, fieldTime * 1e9 / n, fieldBytes, days, allocated);
  }
  return 0;
}
