#include "reports/rank_statistic.h"

#include <algorithm>

#include "reports/summary_lines.h"
#include "reports/table_columns.h"
#include "support/numbers.h"
#include "support/text.h"
#include "support/units.h"

namespace norvek {
namespace {

using G = GraphicChar;
using K = LangKey;

constexpr size_t kRankNameLength = 18;
constexpr int kBarWidth = 50;

// The amount as the report shows it: sessions whole, money with two
// decimals; in at most `maxLength` characters, which larger amounts reach
// with fewer decimals, then in thousands, millions and so on.
std::string amountText(int64_t amount, bool byCost, size_t maxLength = kAnyLength) {
  if (byCost) return costText(amount, maxLength);
  return countText(static_cast<double>(amount), maxLength);
}

void writeRanking(ReportContext& ctx, bool byCost) {
  const std::vector<RankElement> ranking = rankingOf(ctx.current().systems, byCost);
  const int64_t top = scaleTop(ranking.empty() ? 0 : ranking.front().amount, byCost);
  const std::string h = ctx.glyph(G::HORIZLINE);

  std::string scale(19, ' ');
  // Four characters, so that the numbers of ten thousand and more do not
  // run together: "10k".
  for (int i = 1; i <= 10; ++i) {
    scale += inColumn(countText(static_cast<double>(top / 10 * i), 4), 5);
  }
  ctx.reportLine(scale);

  std::string head = ctx.glyph(G::EDGETOPLEFT) + ctx.glyphs(G::HORIZLINE, 17);
  for (int i = 0; i < 10; ++i) head += ctx.glyph(G::CROSSMIDDLE) + ctx.glyphs(G::HORIZLINE, 4);
  head += ctx.glyph(G::CROSSMIDDLE) + h +
          fitRightWith(" " + ctx.text(byCost ? K::COSTS : K::CONNECTS), 9, h);
  ctx.reportLine(head);

  // The totals below still count every system: a cut list is a part of
  // the window, not a smaller window.
  const int32_t own = ctx.current().topNumber;
  const int32_t keep = own >= 0 ? own : ctx.cfg.topNumber;
  const size_t rows = keep > 0 ? std::min(ranking.size(), static_cast<size_t>(keep)) : ranking.size();
  int64_t sum = 0;
  for (size_t row = 0; row < ranking.size(); ++row) {
    const RankElement& element = ranking[row];
    sum = addClamped(sum, element.amount);
    if (row >= rows) continue;
    const BarLength bar = barLength(element.amount, top, byCost);
    std::string line = padRight(element.name, 19) + ctx.glyphs(G::TOPFULLBLOCK, bar.full);
    if (bar.half) line += ctx.glyph(G::TOPHALFBLOCK);
    line = padRight(line, 19 + 52);
    ctx.reportLine(line + inColumn(amountText(element.amount, byCost, 8), 8));
  }

  std::string foot = ctx.glyph(G::EDGEBOTTOMLEFT) + ctx.glyphs(G::HORIZLINE, 17);
  for (int i = 0; i < 10; ++i) foot += ctx.glyph(G::CROSSBOTTOM) + ctx.glyphs(G::HORIZLINE, 4);
  ctx.reportLine(foot + ctx.glyph(G::CROSSBOTTOM) + ctx.glyphs(G::HORIZLINE, 9) +
                 ctx.glyph(G::EDGEBOTTOMRIGHT));

  writeLineBeforeTotals(ctx);
  if (ctx.switchOn(swTotalConnects)) {
    ctx.reportLine(valueLine(ctx, fitLeft(ctx.text(K::TOTALSYSTEMS), 28),
                             intText(static_cast<int64_t>(ranking.size()))));
  }
  if (byCost ? ctx.switchOn(swTotalCosts) : ctx.switchOn(swTotalConnects)) {
    const std::string value =
        byCost ? amountText(sum, true) + ctx.text(K::CURRENCY) : amountText(sum, false);
    ctx.reportLine(
        valueLine(ctx, fitLeft(ctx.text(byCost ? K::TOTALCOSTS : K::TOTALCONNECTS), 28), value));
  }
  writeSummaryLines(ctx, 0);
}

}  // namespace

std::vector<RankElement> rankingOf(const SystemList& systems, bool byCost) {
  std::vector<RankElement> ranking;
  for (const SystemEntry& entry : systems) {
    const int64_t amount = byCost ? entry.cost : entry.connects;
    if (amount == 0) continue;
    ranking.push_back({entry.name.substr(0, kRankNameLength), amount});
  }
  // What choosing the first largest again and again gives, without its
  // square time over a list of thousands of systems.
  std::stable_sort(ranking.begin(), ranking.end(),
                   [](const RankElement& a, const RankElement& b) { return a.amount > b.amount; });
  return ranking;
}

int64_t scaleTop(int64_t largestAmount, bool byCost) {
  int64_t whole = largestAmount;
  if (byCost) whole = largestAmount / 100 + (largestAmount > 0 && largestAmount % 100 != 0);
  if (whole < 10) return 10;
  if (whole > INT64_MAX - 10) return INT64_MAX / 10 * 10;
  return (whole + 9) / 10 * 10;
}

BarLength barLength(int64_t amount, int64_t top, bool byCost) {
  if (amount <= 0 || top <= 0) return {};
  // amount / unit with unit = top / 50, in whole numbers: sessions × 50
  // over top, or hundredths over 2 × top.
  const __int128 num = byCost ? __int128{amount} : __int128{amount} * kBarWidth;
  const __int128 den = byCost ? __int128{top} * 2 : __int128{top};
  const __int128 full = num / den;
  if (full >= kBarWidth) return {kBarWidth, false};
  return {static_cast<int>(full), num % den != 0};
}

void writeRankStatistic(ReportContext& ctx) {
  writeRanking(ctx, ctx.current().art.modus == StatModus::Cost);
}

}  // namespace norvek
