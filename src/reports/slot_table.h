// The body of the line, system and link statistics: a framed table with
// one row per system-list entry (per line, per system, or per session of a
// link group), the time slots of the window each row occupied, its
// connects, data, time on line and, with switch KL, costs; then the totals
// and the summary lines.
#pragma once

#include <cstdint>
#include <string>

#include "reports/report_context.h"

namespace norvek {

void writeSlotTable(ReportContext& ctx);

// The time axis of a window: the slots shown and how they group under the
// axis labels.
struct SlotAxis {
  int first, last;
  int groupSize;  // a VERTLINE before every group of slots
};
SlotAxis slotAxisOf(StatTime time);

// The text of one slot mark in a table cell: "i", "I", "o", "O", "X" for
// direction states, FULLBLOCK for a link statistic's counted marks, the
// count ("1" … "9", "X" from 10) otherwise; a blank for an empty slot.
std::string slotCellText(const ReportContext& ctx, uint8_t mark, bool directionStates,
                         bool linkMode);

}  // namespace norvek
