// Random request logs read in the maxfreq layout; see request_fuzz_world.h.
#include "logs/request_fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return norvek::fuzz::fuzzRequestLog(norvek::RequestLogType::MaxFreq, data, size);
}
