// The keyword table of MSD files: which keyword fills which part of the
// definition, in which argument language.
#pragma once

#include <string_view>
#include <vector>

#include "msd/msd_definition.h"
#include "support/cfg_messages.h"

namespace norvek {

// Reads one MSD line's argument into the part its keyword names (letters
// of the keyword compared without case). False for an unknown keyword;
// faults of the argument go to `messages`.
bool applyMsdKeyword(MsdDefinition& def, std::string_view keyword, std::string_view arg,
                     CfgMessages& messages);

// A sign keyword the file gives and the rule it fills.
struct GivenSignKeyword {
  std::string_view name;
  const SignRule* rule;
};
// The sign keywords of the definition in the order the file gives them.
std::vector<GivenSignKeyword> givenSignKeywords(const MsdDefinition& def);

// Numbers the signs of every sign keyword in the definition's scanner, once
// all its lines are read.
void indexSigns(MsdDefinition& def);

}  // namespace norvek
