// Feeds arbitrary heights, peaks, counts and cells to the graph rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fuzz_input.h"
#include "reports/bar_graph.h"

// The input is consumed in a fixed order, so moving one take() or text() call changes what a
// stored input means.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace norvek;
  FuzzInput in{data, size};
  // The remainder is 0 to 199, so heights run from 1 to 200; the peak below stays unrestricted,
  // zero and negative included.
  const int height = 1 + in.take<uint8_t>() % 200;
  const int32_t peak = in.take<int32_t>();
  BarGraphLayout layout;
  layout.labelWidth = in.take<uint8_t>() % 8;
  layout.vertLine = in.text(7);
  // Braced initializers are evaluated left to right, which fixes which text becomes which cell.
  layout.column = BarCells{in.text(7), in.text(7), in.text(7)};
  layout.withAverage = in.take<uint8_t>() & 1;
  layout.average = in.take<double>();
  layout.averageCell = BarCells{in.text(7), in.text(7), ""};
  layout.countsInBottomRow = in.take<uint8_t>() & 1;
  layout.fullBlock = in.text(7);
  std::vector<int32_t> values;
  while (in.size >= sizeof(int32_t) && values.size() < 31) values.push_back(in.take<int32_t>());

  const std::vector<std::string> rows = barGraphRows(layout, values, peak, height);
  if (rows.size() != static_cast<size_t>(height)) std::abort();
  for (const std::string& row : rows) {
    if (row.size() > kMaxGraphRow) std::abort();
  }
  return 0;
}
