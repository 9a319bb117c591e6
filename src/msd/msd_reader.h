// Reading an MSD file into its definition.
#pragma once

#include "msd/msd_definition.h"
#include "support/reporter.h"

namespace norvek::msd {

// Reads the file named in def.fileName into `def`, starting from the
// defaults. Every fault is an error naming the file (and line): the run
// ends unless dontStop is set, and then the faulty value stays as read.
void read(MsdDefinition& def, Reporter& reporter);

}  // namespace norvek::msd
