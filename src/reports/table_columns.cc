/*
 * Builds the text columns that several reports place beside their row names, and the sums behind
 * their totals. Heads and values are made separately, so their widths have to be changed together.
 * Byte amounts arrive as real numbers, are formatted directly for a row, and are rounded only when
 * added to a sum.
 */
#include "reports/table_columns.h"

#include <cmath>

#include "support/text.h"
#include "support/units.h"

namespace norvek {

using G = GraphicChar;
using K = LangKey;

std::string tableHeads(const ReportContext& ctx, bool withCosts) {
  const std::string& rule = ctx.glyph(G::HORIZLINE);
  // With a one-character rule the heads take 4+1+4+1+5 = 15 places, one fewer than the values,
  // whose first column opens with a blank.
  std::string heads = fitRightWith(ctx.text(K::STATHEADERRCVD), 4, rule) + rule +
                      fitRightWith(ctx.text(K::STATHEADERSENT), 4, rule) + rule +
                      fitRightWith(ctx.text(K::STATHEADERTIME), 5, rule);
  if (withCosts) heads += rule + fitRightWith(ctx.text(K::STATHEADERCOST), 5, rule);
  return heads;
}

std::string inColumn(std::string_view text, int width) {
  std::string out;
  if (text.size() < size_t(width)) out.assign(size_t(width) - text.size(), ' ');
  return out.append(text);
}

std::string tableValues(const ReportContext& ctx, long double received, long double sent,
                        int64_t seconds, int64_t cost, bool withCosts) {
  const bool kOnly = ctx.cfg.kbyteOnly;
  std::string values = inColumn(sizeText(static_cast<double>(received), kOnly, 4), 5) +
                       inColumn(sizeText(static_cast<double>(sent), kOnly, 4), 5) +
                       inColumn(durationText(seconds, 5), 6);
  if (withCosts) values += inColumn(costText(cost, 5), 6);
  return values;
}

void writeLineBeforeTotals(ReportContext& ctx) {
  for (OutputSwitch sw : {swTotalDuration, swAvgDuration, swTotalCosts, swAvgCosts, swTotalData,
                          swAvgData, swTotalConnects, swAvgConnects}) {
    if (ctx.cfg.outputSwitches[static_cast<size_t>(sw)]) {
      ctx.reportLine("");
      return;
    }
  }
}

void addBytes(int64_t& sum, long double bytes) {
  // Just below the largest int64_t, so that llround never gets a value it cannot represent.
  constexpr long double kLimit = 9.2e18L;
  int64_t whole = 0;
  if (bytes >= kLimit) {
    whole = INT64_MAX;
  } else if (bytes <= -kLimit) {
    whole = INT64_MIN;
  } else if (bytes == bytes) {  // a NaN adds nothing
    whole = std::llround(bytes);
  }
  // A sum can only overflow when both parts have the same sign, so the sign of the addend tells
  // which end was passed.
  if (__builtin_add_overflow(sum, whole, &sum)) sum = whole > 0 ? INT64_MAX : INT64_MIN;
}

}  // namespace norvek
