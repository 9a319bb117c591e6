// The body of the frequest statistic: the request totals, the most
// requested files and the last requested files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/request_data.h"
#include "reports/report_context.h"

namespace norvek {

void writeFrequestStatistic(ReportContext& ctx);

struct RankedFile {
  std::string name;
  uint32_t count = 0;
};

// The `limit` most requested files, most requested first; equal counts in
// byte order of their names.
std::vector<RankedFile> mostRequested(const RequestData& data, int limit);

}  // namespace norvek
