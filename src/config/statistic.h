// One statistic: a report of one mode over one time window, written to one
// output file. Defined by a STATISTIC line or a -STAT= option; filled by
// the log readers; read by the report writers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "config/health_list.h"
#include "config/last_call_list.h"
#include "config/request_data.h"
#include "config/stat_counters.h"
#include "config/system_list.h"

namespace norvek {

// "Modus" is German for mode; the debug log prints it as
// "statistic[n].art.modus", so the name stays.
enum class StatModus : uint8_t {
  Mailer = 0,
  Line = 1,
  System = 2,
  Top = 3,
  Cost = 4,
  Link = 5,
  Last = 6,
  Freq = 7,
  Health = 8,  // the link health report
};

enum class StatTime : uint8_t {
  Day = 0,
  Week = 1,
  Month = 2,
  Year = 3,
  LastN = 4,  // the last `lastCount` entries; mode last only
  All = 5,
};

enum class StatDir : uint8_t { In = 0, Out = 1, InOut = 2 };

// How a report is written: the 79-column text, or the statistic's numbers
// for other programs and browsers.
enum class ReportFormat : uint8_t { Text = 0, Csv = 1, Json = 2, Html = 3 };

// What a statistic counts: mode, direction and window. "Art" is German for
// kind; the name stays for the debug log's "statistic[n].art." lines.
struct StatArt {
  StatModus modus = StatModus::Mailer;
  StatDir dir = StatDir::In;  // stays In for mode freq
  StatTime time = StatTime::Day;
};

// The output switches, in the order of their codes
// LG KL SD DG DD KG KD GG GD CG CD GR, then FA TP FI, which the global
// OUTPUT default leaves off.
enum OutputSwitch : int {
  swLinkGroups = 0,       // LG
  swCostsInLineStat = 1,  // KL
  swAvgSpeed = 2,         // SD
  swTotalDuration = 3,    // DG
  swAvgDuration = 4,      // DD
  swTotalCosts = 5,       // KG
  swAvgCosts = 6,         // KD
  swTotalData = 7,        // GG
  swAvgData = 8,          // GD
  swTotalConnects = 9,    // CG
  swAvgConnects = 10,     // CD
  swGraph = 11,           // GR
  swFailures = 12,        // FA: failed sessions and calls
  swThroughput = 13,      // TP
  swFiles = 14,           // FI: files received and sent
};
inline constexpr int kOutputSwitches = 15;

// A statistic's own setting of one switch.
enum class SwitchState : uint8_t {
  On = 0,
  Off = 1,
  Global = 2,  // follow the global OUTPUT switch
};

struct Statistic {
  static constexpr int kMaxLinkGroups = 20;

  StatArt art;
  int32_t lastCount = 0;  // N of a last-N window (time LastN), else 0
  // TOP=<n> of a top or cost statistic: its rows, 0 = all; -1 follows
  // TOPNUMBER.
  int32_t topNumber = -1;
  StatCounters counters;
  std::string outputName;  // after %NAME% expansion; empty = standard output
  // A FORMAT= word of the definition, else the output name's extension.
  ReportFormat format = ReportFormat::Text;
  uint8_t linkGroup = 0;   // mode link: the group reported (1..20), else 0
  SystemList systems;
  LastCallList lastCalls;
  // Set per log line by the window test: the line's date lies in the window.
  bool wanted = false;
  // Per link group (index 1..20), the sessions that matched a member.
  std::array<int32_t, kMaxLinkGroups + 1> linkConnects{};
  std::array<SwitchState, kOutputSwitches> switches = [] {
    std::array<SwitchState, kOutputSwitches> all;
    all.fill(SwitchState::Global);
    return all;
  }();
  RequestData requests;
  HealthList health;  // mode health only
};

}  // namespace norvek
