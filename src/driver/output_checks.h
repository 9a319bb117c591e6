// The checks made before the run writes anything: no output may be one of
// the inputs or another output, and every report must be creatable.
#pragma once

#include "driver/run.h"

namespace norvek {

// Tells the clash checks which reports and index files the run writes, as
// far as they are known: a run that ends early (an error in the
// configuration) still may not start its debug log over one of them.
void noteOutputs(Run& run);

// Every report, index file and the debug log against every input
// (configuration, include files, MSD files, mailer and request logs) and
// against each other, and that each may be written at all (no FIFO, no
// link planted in a shared folder). A clash is an error that ends the run
// even under -DONTSTOP, before anything is written: going on would destroy
// the file. Two statistics with one output file are only a warning (the
// later report wins). Then the debug log starts writing.
void checkOutputFiles(Run& run);

// That each report can be created, without touching an existing one.
void checkReportsCreatable(Run& run);

// Locks every folder the run writes into against other runs (waiting for
// them, or giving up at once with -NOWAIT), then removes what runs that
// are gone left there.
void lockOutputFolders(Run& run);

}  // namespace norvek
