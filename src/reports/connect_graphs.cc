/*
 * Turns the counters of the current statistic into four text graphs. Each writer picks its cells,
 * an average column where the time window calls for one, and a slice of the counters; writeGraph
 * then has barGraphRows build the rows and sends title and rows to the report. The writer adds the
 * base line and axis texts afterwards. Cells, indents and axis texts are counted in columns
 * against each other, so a change to one width has to be carried through to the others.
 */
#include "reports/connect_graphs.h"

#include <span>
#include <string>
#include <vector>

#include "reports/bar_graph.h"
#include "support/dates.h"
#include "support/numbers.h"
#include "support/text.h"

namespace norvek {
namespace {

using G = GraphicChar;

// Cells of one column: a blank or block prefix, the block `width` times,
// and a blank or nothing behind.
BarCells cells(const ReportContext& ctx, std::string_view before, int width,
               std::string_view after) {
  BarCells c;
  c.full = std::string(before) + ctx.glyphs(G::FULLBLOCK, width) + std::string(after);
  c.half = std::string(before) + ctx.glyphs(G::HALFBLOCK, width) + std::string(after);
  // As wide as the drawn cells, so that a column without a value does not shift the next ones: a
  // blank before six blocks gives seven blanks.
  c.empty = std::string(before.size() + static_cast<size_t>(width) + after.size(), ' ');
  return c;
}

// Sets what the four graphs share. The column cells and the average stay with the caller;
// fullBlock matters only when counts are shown in the bottom row.
BarGraphLayout layoutFor(const ReportContext& ctx, int labelWidth) {
  BarGraphLayout layout;
  layout.labelWidth = labelWidth;
  layout.vertLine = ctx.glyph(G::VERTLINE);
  layout.fullBlock = ctx.glyph(G::FULLBLOCK);
  return layout;
}

void writeGraph(ReportContext& ctx, LangKey headline, const BarGraphLayout& layout,
                std::span<const int32_t> values, int32_t peak) {
  // Every row is built before the first one is written.
  std::vector<std::string> rows = barGraphRows(layout, values, peak, ctx.cfg.graphicHeight);
  ctx.reportLine(graphTitleLine(ctx.text(headline)));
  ctx.reportLine("");
  ctx.reportLine("(" + ctx.text(LangKey::CONNECTS) + ")");
  for (const std::string& row : rows) ctx.reportLine(row);
}

// The indent has to equal the label width of the layout, which puts the corner right under the
// axis.
std::string baseLine(const ReportContext& ctx, std::string_view indent, int length) {
  return std::string(indent) + ctx.glyph(G::EDGEBOTTOMLEFT) + ctx.glyphs(G::HORIZLINE, length);
}

StatTime timeOf(ReportContext& ctx) { return ctx.current().art.time; }

}  // namespace

void writeHourGraph(ReportContext& ctx) {
  const StatCounters& c = ctx.counters();
  const bool day = timeOf(ctx) == StatTime::Day;
  BarGraphLayout layout = layoutFor(ctx, 4);
  layout.column = cells(ctx, " ", 1, "");
  if (day) {
    // The average bar stands in column 56: 4 for the label, 1 for the axis, 48 for 24 hours, then
    // two blanks and the block. The average sign in the axis line below lands in the same column.
    layout.withAverage = true;
    layout.average = c.avgHour;
    layout.averageCell = cells(ctx, "  ", 1, "");
  }
  writeGraph(ctx, LangKey::NORMALHEADLINEDAY, layout, c.hourConnects, c.maxHour);

  static constexpr std::string_view kHours =
      "      0 1 2 3 4 5 6 7 8 9 1 1 1 1 1 1 1 1 1 1 2 2 2 2 ";
  const std::string hours = "(" + ctx.text(LangKey::HOURS) + ")";
  if (day) {
    ctx.reportLine(baseLine(ctx, "    ", 56));
    ctx.reportLine(std::string(kHours) + " " + ctx.glyph(G::AVERAGE) + "  " + hours);
  } else {
    ctx.reportLine(baseLine(ctx, "    ", 52));
    ctx.reportLine(std::string(kHours) + hours);
  }
  // Second digits of the hours 10 to 23, read downwards: hour h stands in column 7 + 2h, so the 0
  // of 10 is in column 27 under its 1.
  ctx.reportLine("                          0 1 2 3 4 5 6 7 8 9 0 1 2 3");
}

void writeWeekdayGraph(ReportContext& ctx) {
  const StatCounters& c = ctx.counters();
  BarGraphLayout layout = layoutFor(ctx, 4);
  layout.column = cells(ctx, " ", 6, "");
  layout.withAverage = true;
  layout.average = c.avgDay;
  layout.averageCell = layout.column;
  layout.countsInBottomRow = ctx.cfg.connectsInWeekGraph;
  // Element 0 is skipped: day 1 of the counters belongs to the first date of weekTable, and the
  // loop below has to keep that order.
  const std::span<const int32_t> days(c.dayConnects.data() + 1, 7);
  writeGraph(ctx, LangKey::NORMALHEADLINEWEEK, layout, days, c.maxDay);

  ctx.reportLine(baseLine(ctx, "    ", 60));
  std::string dates = "     ";
  std::string names = "     ";
  for (const Date& d : ctx.settings.weekTable) {
    // Seven characters per day, like a cell: a blank and "29.02." here, two blanks, "(tu)" and a
    // blank for the name.
    dates += " " + twoDigits(d.day) + "." + twoDigits(d.month) + ".";
    names += "  (" + copyRange(ctx.lang.dayName(dayOfWeek(d)), 1, 2) + ") ";
  }
  ctx.reportLine(dates + "    " + ctx.glyph(G::AVERAGE) + "   (" + ctx.text(LangKey::DAYS) + ")");
  ctx.reportLine(names);
}

void writeDayGraph(ReportContext& ctx) {
  const StatCounters& c = ctx.counters();
  const bool month = timeOf(ctx) == StatTime::Month;
  BarGraphLayout layout = layoutFor(ctx, 4);
  layout.column = cells(ctx, " ", 1, "");
  if (month) {
    layout.withAverage = true;
    layout.average = c.avgDay;
    layout.averageCell = layout.column;
  }
  // Always 31 columns, whatever the month: the axis shows the real days.
  const std::span<const int32_t> days(c.dayConnects.data() + 1, 31);
  writeGraph(ctx, LangKey::NORMALHEADLINEMONTH, layout, days, c.maxDay);

  // Only the month window has one calendar month to ask for its length; the others show all 31
  // days.
  const int n = month ? daysInMonth(ctx.settings.month, ctx.settings.year) : 31;
  ctx.reportLine(baseLine(ctx, "    ", month ? 68 : 66));
  std::string tens = "     ";
  std::string ones = "     ";
  for (int d = 1; d <= n; ++d) {
    const std::string digits = intText(d);
    tens += " " + digits.substr(0, 1);
    // A day below 10 has its single digit in the upper line and blanks here; day 12 puts 1 above
    // 2.
    ones += d < 10 ? "  " : " " + digits.substr(1, 1);
  }
  // The label's field ends at column 79, the last one of the page.
  const std::string daysLabel = "(" + ctx.text(LangKey::DAYS) + ")";
  if (month) {
    // A short month ends early, at column 63 for 29 days. Padding to 67 brings the average sign to
    // column 69, where the bar stands after 31 cells of two.
    ctx.reportLine(padRight(tens, 67) + " " + ctx.glyph(G::AVERAGE) + " " + fitLeft(daysLabel, 9));
  } else {
    ctx.reportLine(padRight(tens, 67) + " " + fitLeft(daysLabel, 11));
  }
  ctx.reportLine(trimRight(ones));
}

void writeMonthGraph(ReportContext& ctx) {
  const StatCounters& c = ctx.counters();
  const bool year = timeOf(ctx) == StatTime::Year;
  BarGraphLayout layout = layoutFor(ctx, 5);
  // The blank follows the bar here, so the bars start right at the axis and cover columns 7 to 9,
  // 11 to 13 and so on, just as the names do.
  layout.column = cells(ctx, "", 3, " ");
  if (year) {
    layout.withAverage = true;
    layout.average = c.avgMonth;
    // With the blank in front the bar covers columns 56 to 58, and the average sign comes to stand
    // under its middle.
    layout.averageCell = cells(ctx, " ", 3, "");
  }
  const std::span<const int32_t> months(c.monthConnects.data() + 1, 12);
  writeGraph(ctx, LangKey::NORMALHEADLINEYEAR, layout, months, c.maxMonth);

  ctx.reportLine(baseLine(ctx, "     ", 56));
  std::string names = "      ";
  // A short name such as "J" is padded to three characters, or the later names would slip from
  // under their bars.
  for (int m = 1; m <= 12; ++m) names += fitLeft(ctx.lang.monthName(m), 3) + " ";
  const std::string monthsLabel = "(" + ctx.text(LangKey::MONTHS) + ")";
  if (year) {
    ctx.reportLine(names + "  " + ctx.glyph(G::AVERAGE) + "  " + fitLeft(monthsLabel, 17));
  } else {
    ctx.reportLine(names + fitLeft(" " + monthsLabel, 17));
  }
}

}  // namespace norvek
