// The body of the top and cost statistics: the systems of the window
// ranked by their sessions or their costs, one bar each on a common scale
// of ten ticks, then the totals and the summary lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reports/report_context.h"

namespace norvek {

void writeRankStatistic(ReportContext& ctx);

struct RankElement {
  std::string name;  // cut to 18 characters
  // Sessions (top) or hundredths of the currency (cost): whole numbers,
  // so that the bars come out exact.
  int64_t amount = 0;
};

// The entries of a system list in descending order of their sessions or
// costs, equal ones in list order; entries with nothing are left out.
std::vector<RankElement> rankingOf(const SystemList& systems, bool byCost);

// The end of the scale in whole units (sessions or currency units) for the
// largest amount: at least 10, else rounded up to a multiple of 10.
int64_t scaleTop(int64_t largestAmount, bool byCost);

// The bar of one amount on a scale whose full 50 characters stand for
// `top`: whole blocks, and a half block when a part of one is left.
struct BarLength {
  int full = 0;
  bool half = false;
};
BarLength barLength(int64_t amount, int64_t top, bool byCost);

}  // namespace norvek
