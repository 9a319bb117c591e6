// What a frequest statistic collects from the request logs.
#pragma once

namespace norvek {

// Filled by the request log reader; empty until it exists.
struct RequestData {};

}  // namespace norvek
