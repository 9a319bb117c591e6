// The common algorithm of the vertical connect graphs: a fixed number of
// rows, full and half cells compared in hundred-thousandths, a labelled
// value axis and an optional average column. The four graphs differ only
// in the layout handed in here.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace norvek {

struct BarCells {
  std::string full, half, empty;
};

struct BarGraphLayout {
  int labelWidth = 4;        // W: the axis label before VERTLINE
  std::string vertLine;      // the axis
  BarCells column;           // one per value
  bool withAverage = false;  // an extra column after the values
  double average = 0;
  BarCells averageCell;      // its empty cell is not drawn
  // The weekday graph with CONNECTSINWEEKGRAPH: full cells of the bottom
  // row show their count, widened with fullBlock.
  bool countsInBottomRow = false;
  std::string fullBlock;
};

// A row is never longer than this; the rest is cut.
inline constexpr size_t kMaxGraphRow = 80;

// The rows from the top row (r = height) down to row 1, each with its
// trailing blanks removed. A peak below 1 counts as 1.
std::vector<std::string> barGraphRows(const BarGraphLayout& layout,
                                      std::span<const int32_t> values, int32_t peak,
                                      int height);

// "--- <headline> ---…": 78 characters for headlines up to 73.
std::string graphTitleLine(std::string_view headline);

// The number widened to six characters with the full block, the odd fills
// in front and the even ones behind: "5" -> "███5██".
std::string countInBar(std::string_view number, std::string_view fullBlock);

// The average shown inside a weekday bar: one decimal, or none when that
// text is longer than six characters.
std::string averageInBar(double average);

}  // namespace norvek
