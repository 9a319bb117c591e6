// Settings taken from the configuration file's simple keywords.
#pragma once

#include <array>
#include <cstdint>

namespace norvek {

enum class UseNames : uint8_t { No = 0, System = 1, User = 2 };

// The character set reports are written in. Code page 437 keeps the bytes
// reports always had; UTF-8 suits today's viewers.
enum class ReportCharset : uint8_t { Cp437, Utf8 };

struct CfgSettings {
  int graphicHeight = 10;           // GRAPHIC_HEIGHT, 1..200
  bool kbyteOnly = false;           // KBYTEONLY
  bool skipEnd = false;             // SKIPEND
  bool connectsInWeekGraph = false; // CONNECTSINWEEKGRAPH
  bool ascendingLastCallStats = false;  // ASCENDINGLASTCALLSTATS
  UseNames useNames = UseNames::No; // USENAMES
  int freqTopNumber = 20;           // FREQTOPNUMBER, 0..50
  int freqLastNumber = 50;          // FREQLASTNUMBER, 0..50
  int32_t topNumber = 0;            // TOPNUMBER: rows of a top or cost ranking, 0 = all
  bool beepOnWarning = false;       // BEEPONWARNING
  bool aliasesDefined = false;      // set by ALIAS
  ReportCharset reportCharset = ReportCharset::Cp437;  // REPORT_CHARSET
  // The global output switches (OUTPUT): the first twelve on by default,
  // FA TP FI off, so configurations written before them keep their reports.
  std::array<bool, 15> outputSwitches{true, true, true, true, true, true, true, true,
                                      true, true, true, true, false, false, false};
};

}  // namespace norvek
