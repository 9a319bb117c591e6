/*
 * Writes the body of one statistic as report lines, reading counters and settings without changing
 * them. writeMailerStatistic picks the total once and passes it down, so the group percentages
 * agree with the number printed above them. Switches decide whether the total, the groups, the
 * averages and the graphs appear. The summary lines are called in each case, after the averages
 * and before the graphs.
 */
#include "reports/mailer_statistic.h"

#include <algorithm>
#include <cmath>

#include "reports/connect_graphs.h"
#include "reports/summary_lines.h"
#include "support/numbers.h"
#include "support/text.h"

namespace norvek {
namespace {

using G = GraphicChar;
using K = LangKey;

void writeLinkGroups(ReportContext& ctx, int32_t total) {
  const Statistic& st = ctx.current();
  const std::string separator = " " + ctx.glyphs(G::HORIZLINE, 49);
  // Groups beyond kMaxLinkGroups get no line. Groups and their linkConnects slots share the same
  // numbers, counted from 1.
  const int groups = std::min(ctx.linkGroups.count(), Statistic::kMaxLinkGroups);
  for (int k = 1; k <= groups; ++k) {
    const LinkGroup& group = ctx.linkGroups.group(k);
    if (group.lineBefore) ctx.reportLine(separator);
    const int32_t n = st.linkConnects[static_cast<size_t>(k)];
    // The leading blank and 27 characters fill the 28 that the total's label takes, so the colons
    // line up.
    ctx.reportLine(" " + valueLine(ctx, fitLeft(group.description, 27),
                                   padRight(intText(n), 4) + " (" +
                                       intText(linkPercent(n, total)) + "%)"));
    if (group.lineAfter) ctx.reportLine(separator);
  }
}

void writeGraphs(ReportContext& ctx) {
  const auto graph = [&](void (*write)(ReportContext&)) {
    ctx.reportLine("");
    write(ctx);
  };
  switch (ctx.current().art.time) {
    case StatTime::Day:
      graph(writeHourGraph);
      break;
    case StatTime::Week:
      graph(writeWeekdayGraph);
      graph(writeHourGraph);
      break;
    case StatTime::Month:
      graph(writeDayGraph);
      graph(writeHourGraph);
      break;
    case StatTime::Year:
    case StatTime::All:
      graph(writeMonthGraph);
      graph(writeDayGraph);
      graph(writeHourGraph);
      break;
    // LastN gets no graph and no empty line either, since the lambda writes both together.
    case StatTime::LastN:
      break;
  }
}

}  // namespace

void writeConnectAverages(ReportContext& ctx) {
  const StatCounters& c = ctx.counters();
  const StatTime time = ctx.current().art.time;
  if (time == StatTime::Day) return;
  const std::string perText = ctx.text(K::CONNECTS) + " " + ctx.text(K::PER) + " ";
  if (time == StatTime::Year) {
    ctx.reportLine(valueLine(ctx, averageLabel(ctx, perText + ctx.text(K::MONTH)),
                             realText2(c.avgMonth)));
  }
  // Week, Month, All and LastN write only this line; Year has the month line before it.
  ctx.reportLine(
      valueLine(ctx, averageLabel(ctx, perText + ctx.text(K::DAY)), realText2(c.avgDay)));
}

int32_t windowTotal(const Statistic& statistic, const RunSettings& settings) {
  const StatCounters& c = statistic.counters;
  switch (statistic.art.time) {
    case StatTime::Day:
      // A day outside 1 to 31 gives 0 and is never used as an index.
      return settings.day >= 1 && settings.day <= 31 ? c.dayConnects[size_t(settings.day)] : 0;
    case StatTime::Week:
      return c.weekConnects;
    case StatTime::Month:
      return settings.month >= 1 && settings.month <= 12 ? c.monthConnects[size_t(settings.month)]
                                                         : 0;
    // Year, All and LastN share the year counter.
    default:
      return c.yearConnects;
  }
}

int64_t linkPercent(int32_t linkConnects, int32_t total) {
  if (total == 0) return 0;
  // The conversion to double comes before the multiplication, which in int32_t would overflow
  // above 21474836 sessions. 8 of 7 is 114.29 and gives 114.
  return std::llround(static_cast<double>(linkConnects) * 100 / total);
}

void writeMailerStatistic(ReportContext& ctx) {
  const int32_t total = windowTotal(ctx.current(), ctx.settings);
  if (ctx.switchOn(swTotalConnects)) {
    ctx.reportLine(valueLine(ctx, fitLeft(ctx.text(K::TOTALCONNECTS), 28), intText(total)));
  }
  if (ctx.switchOn(swLinkGroups)) writeLinkGroups(ctx, total);
  if (ctx.switchOn(swAvgConnects)) writeConnectAverages(ctx);
  writeSummaryLines(ctx, 0);
  if (ctx.switchOn(swGraph)) writeGraphs(ctx);
}

}  // namespace norvek
