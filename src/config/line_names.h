// Readable names of mailer lines (tasks) for the line statistic (LINENAME).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "support/cfg_messages.h"

namespace norvek {

class LineNames {
 public:
  static constexpr int kMaxName = 22;

  // LINENAME <nr> <name>: the whole configuration line. A number outside
  // 1..255 is the error "Wrong line number".
  void readLineNameLine(std::string_view line, CfgMessages& messages);

  // Names line `number` (1..255). An empty name never replaces an earlier
  // one, so "LINENAME 3" after "LINENAME 3 Modem" keeps "Modem".
  void addLineName(int number, std::string_view name);
  // The configured name, or "Line Nr. <number>" when it has none.
  std::string lineName(int number) const;

 private:
  std::array<std::string, 256> names_;  // index = line number; 0 unused
};

}  // namespace norvek
