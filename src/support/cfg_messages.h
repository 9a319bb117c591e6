// The configuration forms of error and warning messages: the text followed
// by " (<file>,<line>)." for the line being read. Readers of configuration
// and definition lines report through this interface.
#pragma once

#include <string_view>

namespace norvek {

class CfgMessages {
 public:
  virtual ~CfgMessages() = default;
  virtual void cfgError(std::string_view text) = 0;
  virtual void cfgWarning(std::string_view text) = 0;
};

}  // namespace norvek
