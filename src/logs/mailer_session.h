// Session handling of the mailer log reader: which lines open a session,
// what the lines of an open session tell about it, where it ends, and the
// lines of the one-line format that are whole sessions.
//
// Mailers that write several sessions into one log at once mark each line
// with a session number. Their sessions are read one after the other: while
// one is open the lines of the others are passed over, and when it ends the
// reader goes back to the line after its connect line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/cfg_settings.h"
#include "logs/crediting.h"
#include "logs/log_clock.h"
#include "logs/session_record.h"
#include "msd/msd_definition.h"
#include "support/debug_log.h"
#include "support/line_file.h"

namespace norvek {

// The log being read, as the reader and session handling share it.
struct MailerLogState {
  LineFile* file = nullptr;
  const MsdDefinition* msd = nullptr;
  LogClock clock;
  int64_t lineNumber = 0;  // of the current line
  int clockYear = 0;       // the computer's year, for two-digit years
  bool trace = false;      // the debug log takes level 4
};

class MailerSessions {
 public:
  MailerSessions(MailerLogState& state, Crediting& crediting, const CfgSettings& cfg,
                 LineWarnings& warnings, DebugLog& log)
      : state_(state), crediting_(crediting), cfg_(cfg), warnings_(warnings), log_(log) {}

  // A log begins with no session open; `tasknr` is its declared line.
  void beginLog(int tasknr);
  bool inSession() const { return open_; }

  // Multi-line format: whether the line counts for session handling.
  bool validLine(std::string_view line) const;
  // Multi-line format, a valid and wanted line: connect test, fields, end.
  void handleLine(std::string_view line);
  // Multi-line format, any line: a PROGRAM_RESTART line ends an open
  // session.
  void checkRestart(std::string_view line);
  // One-line format, a wanted line: the line is a whole session.
  void oneLineSession(std::string_view line);
  // The log ended. A session still open is dropped uncredited. With session
  // numbers the lines passed over for it still hold other sessions, so
  // reading goes back to them: returns true when the reader must go on.
  bool endOfLog();

  const SessionRecord& session() const { return session_; }

  // The connect test: whether the line begins a session.
  bool check4Connect(std::string_view line);
  void startSession(std::string_view line);
  void collectFields(std::string_view line);
  // Credits the session (unless excluded) and closes it.
  void endSession(std::string_view line);

 private:
  ClockContext clockContext() const {
    return ClockContext{*state_.msd, state_.clockYear, warnings_, log_, state_.trace};
  }
  void item(std::string_view text) {
    if (state_.trace) log_.writeLog(4, lkItem, text);
  }
  void calculateDuration(std::string_view line);
  void seekBack(std::string_view what);

  MailerLogState& state_;
  Crediting& crediting_;
  const CfgSettings& cfg_;
  LineWarnings& warnings_;
  DebugLog& log_;

  SessionRecord session_;
  bool open_ = false;
  bool lastStartIncoming_ = true;  // kept across logs
  // Session numbers: where the open session's connect line was.
  int64_t savedOffset_ = 0;
  int64_t savedLineNumber_ = 0;
  int32_t sessionNumber_ = 0;
  bool seekBackPending_ = false;
  std::string text_;  // trace lines are built here
};

}  // namespace norvek
