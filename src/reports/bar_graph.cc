/*
 * Draws a bar graph as text rows, from the top row down, with an axis label, one cell per value
 * and an optional average at the end. Peak and height set the value each row stands for; each bar
 * is then compared with the levels of the current row and the one below to choose a full, half or
 * empty cell. Comparisons use scaled integers, so rounding noise in the divisions does not decide
 * a cell.
 */
#include "reports/bar_graph.h"

#include <cmath>

#include "reports/table_columns.h"
#include "support/numbers.h"
#include "support/text.h"
#include "support/units.h"

namespace norvek {
namespace {

// Levels and values in hundred-thousandths. 64-bit: a peak of a few tens
// of thousands of sessions already overflows 32 bits at this scale.
constexpr double kLevelScale = 100000.0;

int64_t levelOf(double value) {
  if (!std::isfinite(value)) return 0;
  // Far beyond any count of sessions; keeps llround within its range.
  constexpr double kLimit = 1e17;
  const double scaled = value * kLevelScale;
  if (scaled > kLimit) return static_cast<int64_t>(kLimit);
  if (scaled < -kLimit) return -static_cast<int64_t>(kLimit);
  return std::llround(scaled);
}

const std::string& cellFor(const BarCells& cells, int64_t value, int64_t level,
                           int64_t levelBelow) {
  if (value >= level) return cells.full;
  // With levels 400000 and 500000, a value of 450000 gets the half cell; exactly 400000 stays
  // empty, as the row below already shows it in full.
  if (value > levelBelow) return cells.half;
  return cells.empty;
}

}  // namespace

std::string countInBar(std::string_view number, std::string_view fullBlock) {
  std::string front, back;
  // Pads to six places, the odd one in front: "123" gets two blocks before it and one after. Six
  // or more characters get none.
  for (int i = 1; i <= 6 - static_cast<int>(number.size()); ++i) {
    (i % 2 == 1 ? front : back) += charString(fullBlock, 1);
  }
  return front + std::string(number) + back;
}

std::string averageInBar(double average) {
  std::string text = fixedText(average, 1);
  if (text.size() > 6) text = fixedText(average, 0);
  return text;
}

std::string graphTitleLine(std::string_view headline) {
  // Together with the leading "--- " and the space this makes 78 characters, unless the headline
  // is longer than 73.
  int dashes = 73 - static_cast<int>(headline.size());
  return "--- " + std::string(headline) + " " + std::string(dashes > 0 ? dashes : 0, '-');
}

std::vector<std::string> barGraphRows(const BarGraphLayout& layout,
                                      std::span<const int32_t> values, int32_t peak,
                                      int height) {
  std::vector<std::string> rows;
  if (height < 1) return rows;
  // A peak of zero would otherwise lead to a division by zero below.
  const double p = peak < 1 ? 1.0 : static_cast<double>(peak);
  const double scale = height / p;
  const double unit = p / height;
  const int64_t average = layout.withAverage ? levelOf(layout.average) : 0;

  std::string row;
  for (int r = height; r >= 1; --r) {
    row.clear();
    // Labels the top, middle and bottom rows: 10, 5 and 1 at height 10. With a peak of 2 or less
    // the bottom one is left out, unless it is also the top or middle row.
    if (r == height || r == height / 2 || (r == 1 && p > 2)) {
      double x = r / scale;
      if (unit > 10) x = std::round(x);
      // Ten thousand and more in thousands: the label stays in its width
      // and the row's bars above their axis.
      row += inColumn(countText(x, size_t(layout.labelWidth)), layout.labelWidth);
    } else {
      row.append(static_cast<size_t>(layout.labelWidth), ' ');
    }
    row += layout.vertLine;

    const int64_t level = levelOf(r / scale);
    const int64_t levelBelow = r == 1 ? 0 : levelOf((r - 1) / scale);
    const bool counted = layout.countsInBottomRow && r == 1;
    for (int32_t v : values) {
      // The factor must equal kLevelScale, or values and levels would no longer be comparable.
      const int64_t value = static_cast<int64_t>(v) * 100000;
      if (counted && value >= level) {
        row += " " + countInBar(intText(v), layout.fullBlock);
      } else {
        row += cellFor(layout.column, value, level, levelBelow);
      }
    }
    if (layout.withAverage) {
      if (counted && average >= level) {
        row += " " + countInBar(averageInBar(layout.average), layout.fullBlock);
      } else if (average >= level) {
        row += layout.averageCell.full;
      } else if (average > levelBelow) {
        row += layout.averageCell.half;
      }
    }
    if (row.size() > kMaxGraphRow) row.resize(kMaxGraphRow);
    rows.push_back(trimRight(row));
  }
  return rows;
}

}  // namespace norvek
