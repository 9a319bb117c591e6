// Builds random system and last-call lists, characters, texts, switches
// and counters, and writes the line/system/link table, the top and cost
// rankings and the last caller list from them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/config.h"
#include "support/flavour.h"
#include "platform/fuzz_input.h"
#include "reports/last_caller_statistic.h"
#include "reports/rank_statistic.h"
#include "reports/report_context.h"
#include "reports/slot_table.h"
#include "test_run.h"

namespace {

using namespace norvek;

// Lines longer than any body can build point at a runaway width.
class CheckedSink : public LineSink {
 public:
  void reportLine(std::string_view text) override {
    // The abort ends the process, which the fuzzer reports as a failing input; a line of exactly
    // 600 characters still passes.
    if (text.size() > 600) std::abort();
  }
};

constexpr GraphicChar kChars[] = {
    GraphicChar::FULLBLOCK,      GraphicChar::VERTLINE,        GraphicChar::HORIZLINE,
    GraphicChar::CROSSMIDDLE,    GraphicChar::TOPFULLBLOCK,    GraphicChar::TOPHALFBLOCK,
    GraphicChar::LASTCALLINSIGN, GraphicChar::LASTCALLUNKNOWNSIGN};
// Each entry begins a language line that random text completes; "DOW 1" already carries its
// number.
constexpr const char* kTexts[] = {"TOTAL", "COMPAREINOUT", "CONNECTS", "STATHEADERSES",
                                  "STATHEADERTIME", "DOW 1", "CURRENCY", "TOTALSYSTEMS"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in{data, size};
  // Built once and shared by the inputs of a run, while the configuration, lists and sink below
  // start afresh for each input.
  static test::FakePlatform platform;
  platform.fakeConsole.record = false;
  Reporter rep(platform, "Norvek");
  Spinner spinner(rep.messages());
  Config config;
  RunSettings& settings = config.settings;
  test::setWanted(settings, 6, 3, 2000);
  CfgSettings& cfg = config.cfg;
  LangTexts& lang = config.langTexts;
  GraphicChars& chars = config.graphicChars;
  test::QuietMessages messages;
  CheckedSink sink;

  const uint8_t kind = in.take<uint8_t>();
  const uint16_t switches = in.take<uint16_t>();
  // Bit i turns on switch i: 0x0005 turns on switches 0 and 2.
  for (int i = 0; i < kOutputSwitches; ++i) cfg.outputSwitches[size_t(i)] = (switches >> i) & 1;
  // The remainder keeps the cast within 0..2. The flags below use bits 2 to 6 of the same byte,
  // and the two low bits still allow each remainder with any set of flags. A kind of 0x4C (76)
  // gives 1 here, sets bits 2, 3 and 6, and so leaves the graphic characters alone but reads the
  // texts.
  cfg.useNames = static_cast<UseNames>(kind % 3);
  cfg.ascendingLastCallStats = (kind >> 2) & 1;
  cfg.kbyteOnly = (kind >> 3) & 1;
  chars.countMode = (kind >> 4) & 1;
  if ((kind >> 5) & 1) {
    for (GraphicChar c : kChars) {
      chars.setGraphicChar(std::string(GraphicChars::keyword(c)) + " " + in.text(6), messages);
    }
  }
  if ((kind >> 6) & 1) {
    for (const char* key : kTexts) lang.readLangLine(std::string(key) + " " + in.text(40), messages);
  }
  config.lineNames.addLineName(in.take<uint8_t>(), in.text(30));

  Statistic& st = *config.statistics.add();
  const uint8_t art = in.take<uint8_t>();
  constexpr StatModus kModes[] = {StatModus::Line, StatModus::System, StatModus::Link};
  // Only the three table modes are chosen here; the rankings and the caller list get theirs
  // further down. An art of 0x5A (90) gives 90 % 3 = 0, Line, then direction 22 % 3 = 1 and time 5
  // % 6 = 5.
  st.art.modus = kModes[art % 3];
  st.art.dir = static_cast<StatDir>((art >> 2) % 3);
  st.art.time = static_cast<StatTime>((art >> 4) % 6);
  st.lastCount = in.take<int32_t>();
  for (int i = 0; i < kOutputSwitches; ++i) {
    st.switches[size_t(i)] = static_cast<SwitchState>(in.take<uint8_t>() % 3);
  }
  // The counters are filled independently of the entries added below, so totals and rows need not
  // agree.
  StatCounters& c = st.counters;
  c.connects = in.take<int32_t>();
  c.avgHour = in.take<double>();
  c.avgDay = in.take<double>();
  c.avgMonth = in.take<double>();
  c.spdSum = in.take<double>();
  c.secSum = in.take<int32_t>();
  c.costOwnSum = in.take<int32_t>();
  c.costOSum = in.take<int32_t>();
  c.sntSum = in.take<int32_t>();
  c.rcvdSum = in.take<int32_t>();

  // Derived from the statistic, so this has to follow the choice of its mode, time and switches.
  const SlotRules rules = slotRulesFor(st, chars.countMode);
  // Ends with the input; the cap bounds the work a long input can cause.
  for (int n = 0; in.size > 0 && n < 3000; ++n) {
    const uint8_t op = in.take<uint8_t>();
    const std::string name = in.text(40);
    const long double received = in.take<double>(), sent = in.take<double>();
    const int32_t seconds = in.take<int32_t>(), cost = in.take<int32_t>();
    if (op & 1) {
      // Separate declarations fix the order of the reads, which function arguments would not. The
      // sum is made in int, so the last slot can be 200 (100 + 100) or lie before the first.
      const int8_t first = in.take<int8_t>(), span = in.take<int8_t>();
      st.systems.addSystemEntry(name, first, first + span, received, sent, seconds, cost,
                                op >> 1 & 3, rules);
    } else {
      // Days 0 to 39 and months 0 to 15 include impossible dates, and hours and minutes can reach
      // 255.
      const uint8_t day = in.take<uint8_t>() % 40, month = in.take<uint8_t>() % 16;
      const uint16_t year = in.take<uint16_t>();
      const uint8_t hour = in.take<uint8_t>(), minute = in.take<uint8_t>();
      st.lastCalls.addLastCall(LastCall{.name = name,
                                        .received = received,
                                        .sent = sent,
                                        .seconds = seconds,
                                        .cost = cost,
                                        .date = {day, month, year},
                                        .time = {hour, minute, 0},
                                        .speed = in.take<float>(),
                                        .direction = op >> 1 & 3},
                               cfg.ascendingLastCallStats);
    }
  }

  ReportContext ctx(rep, spinner, kFlavourNorvek, config);
  ctx.statistic = &st;
  ctx.index = 1;
  ctx.out = &sink;
  writeSlotTable(ctx);
  for (StatModus modus : {StatModus::Top, StatModus::Cost}) {
    // The context points at this same statistic, so the next writer sees the new mode. The entries
    // stay as they were added for the table.
    st.art.modus = modus;
    writeRankStatistic(ctx);
  }
  st.art.modus = StatModus::Last;
  writeLastCallerStatistic(ctx);
  return 0;
}
