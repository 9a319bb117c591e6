// Feeds arbitrary heights, peaks, counts and cells to the graph rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "reports/bar_graph.h"

namespace {

template <class T>
T take(const uint8_t*& data, size_t& size) {
  T value{};
  if (size >= sizeof(T)) {
    std::memcpy(&value, data, sizeof(T));
    data += sizeof(T);
    size -= sizeof(T);
  }
  return value;
}

std::string takeText(const uint8_t*& data, size_t& size) {
  size_t n = take<uint8_t>(data, size) % 8;
  if (n > size) n = size;
  std::string text(reinterpret_cast<const char*>(data), n);
  data += n;
  size -= n;
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace norvek;
  const int height = 1 + take<uint8_t>(data, size) % 200;
  const int32_t peak = take<int32_t>(data, size);
  BarGraphLayout layout;
  layout.labelWidth = take<uint8_t>(data, size) % 8;
  layout.vertLine = takeText(data, size);
  layout.column = BarCells{takeText(data, size), takeText(data, size), takeText(data, size)};
  layout.withAverage = take<uint8_t>(data, size) & 1;
  layout.average = take<double>(data, size);
  layout.averageCell = BarCells{takeText(data, size), takeText(data, size), ""};
  layout.countsInBottomRow = take<uint8_t>(data, size) & 1;
  layout.fullBlock = takeText(data, size);
  std::vector<int32_t> values;
  while (size >= sizeof(int32_t) && values.size() < 31) values.push_back(take<int32_t>(data, size));

  const std::vector<std::string> rows = barGraphRows(layout, values, peak, height);
  if (rows.size() != static_cast<size_t>(height)) std::abort();
  for (const std::string& row : rows) {
    if (row.size() > kMaxGraphRow) std::abort();
  }
  return 0;
}
