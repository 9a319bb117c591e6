/*
 * Builds the option summary as a new list of lines on each call, with the program's name put into
 * the first line and the limit on statistics into the -STAT line; the rest is fixed text.
 */
#include "driver/help_text.h"

namespace norvek {

// The \xB3 bars and \xC0 corners lead from the parts of the -STAT line down to their explanations.
// They stand in columns 6, 15, 21, 28 and 34, counted from 0, so a change to that line has to move
// them too. The literals are closed right after these bytes because a hex escape takes in every
// hex digit that follows it.
std::vector<std::string> helpText(std::string_view program, int maxStatistics) {
  return {
      "Syntax: " + std::string(program) + " [options]",
      "where [options] might be:",
      "-CFG:other.cfg: use this cfgfile (from the current folder), see below.",
      "-STAT=<mode>,(<dir>),<time>,<file>[,output]: define a statistic (up to " +
          std::to_string(maxStatistics) + ").",
      "      \xB3""        \xB3""     \xB3""      \xB3""     \xC0""> (optional) output parameters (as used",
      "      \xB3""        \xB3""     \xB3""      \xB3""        in norvek.cfg keyword OUTPUT) separated",
      "      \xB3""        \xB3""     \xB3""      \xB3""        with comma",
      "      \xB3""        \xB3""     \xB3""      \xC0""> output file",
      "      \xB3""        \xB3""     \xC0""> day, week, month, year, all or <nr> (for <mode>=Last)",
      "      \xB3""        \xC0""> in, out or inout (not for <mode>=freq)",
      "      \xC0""> mailer, line, system, top, cost, link:<id>, last or freq",
      "-DAY:x        : use day xx for the statistic(s).",
      "-MONTH:x      : use month xx for the statistic(s).",
      "-YEAR:x       : use year xx for the statistic(s).",
      "-YESTERDAY    : make statistic(s) for yesterday.",
      "-LOGAPPEND:x  : append to logfile x directly after startup (with DebugLevel).",
      "-LOGNEW:x     : (re)create logfile x directly after startup (with DebugLevel).",
      "-NOWAIT       : give up at once when another run writes into the same folders.",
      "-SESSIONS:x   : list the credited sessions in file x (CSV; .jsonl: JSON lines).",
      "-CHECKMSD:m l : show what MSD file m reads in log l (also --check-msd m l).",
  };
}

}  // namespace norvek
