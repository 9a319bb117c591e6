// The checks made before the run writes anything: no output may be one of
// the inputs or another output, and every report must be creatable.
#pragma once

#include "driver/run.h"

namespace norvek {

// Every report, index file and the debug log against every input
// (configuration, include files, MSD files, mailer and request logs) and
// against each other. A clash is an error that ends the run even under
// -DONTSTOP, before anything is written: going on would destroy the file.
// Two statistics with one output file are only a warning (the later
// report wins). Then the debug log starts writing.
void checkOutputFiles(Run& run);

// That each report can be created, without touching an existing one.
void checkReportsCreatable(Run& run);

}  // namespace norvek
