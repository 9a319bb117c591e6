// A log name whose last part is a pattern stands for a set of files, as a
// rotation leaves them (binkd, binkd.1, binkd.2.gz ...): before the logs
// are read, each declaration learns its files, oldest first.
#pragma once

#include "config/config.h"
#include "support/reporter.h"

namespace norvek {

// Fills the members of every mailer and request log declaration. A
// pattern that matches nothing is warned about; the files it matched are
// inputs as the declared logs are.
void findLogSets(Config& config, Reporter& rep);

}  // namespace norvek
