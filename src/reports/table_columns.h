// The pieces the line, system and link tables, the top and cost rankings
// and the last caller list share: the data columns with their heads and
// the empty line before the totals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reports/report_context.h"

namespace norvek {

// "rcvd─sent──time", with `withCosts` further "─costs": the heads over
// the columns of tableValues, padded on the left with HORIZLINE.
std::string tableHeads(const ReportContext& ctx, bool withCosts);

// `text` right-aligned in a column of `width`. Where a blank must stand
// between neighbours, the text is made one character shorter than the
// column (the `maxLength` of the unit formatters). Never cut: a value that
// no unit makes short enough pushes its row instead of showing a wrong
// number.
std::string inColumn(std::string_view text, int width);

// Received and sent in five columns each, the duration in six and, with
// `withCosts`, the costs in six: "  12k   3k   14m". Each value keeps a
// blank before it, giving up decimals or taking the next unit for it.
std::string tableValues(const ReportContext& ctx, long double received, long double sent,
                        int64_t seconds, int64_t cost, bool withCosts);

// The empty line between a table and its totals, written when any global
// switch of a total or an average is on (DG DD KG KD GG GD CG CD). The
// global OUTPUT switches decide, not the statistic's own, so that the
// reports of one run look alike.
void writeLineBeforeTotals(ReportContext& ctx);

// Adds bytes of the lists' real columns to a counter sum: rounded to whole
// bytes, and held at the ends of 64 bits instead of overflowing.
void addBytes(int64_t& sum, long double bytes);

}  // namespace norvek
