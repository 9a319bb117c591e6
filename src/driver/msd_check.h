// The definition check (--check-msd): reads one log through one MSD file
// with the real mailer reader and tells a sysop what the definition makes
// of it -- lines and dates read, lines per sign keyword, sessions found,
// sessions that never ended, and lines that look like a session's start
// or end but matched no sign -- without a configuration, a report or an
// index.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "driver/run.h"
#include "logs/read_observer.h"
#include "logs/session_sink.h"
#include "msd/msd_keywords.h"

namespace norvek {

// What the reader showed the check, and the text made of it.
class MsdCheck : public ReadObserver, public SessionSink {
 public:
  // Sessions without an end and unmatched lines listed at most.
  static constexpr size_t kListed = 10;

  explicit MsdCheck(const MsdDefinition& msd);

  void lineRead(int64_t number, std::string_view line, DateLine kind, const Date& date) override;
  void sessionLostEnd(int64_t startLine, const SessionStamp& start) override;
  void sessionCredited(const SessionRecord& session, const Date& date,
                       const TimeOfDay& time) override;

  int64_t sessions() const { return in_ + out_ + fax_; }
  // The lines of the text, each at most 79 columns; `linesRead` counts
  // empty lines too, as the reader does.
  std::vector<std::string> text(std::string_view msdName, std::string_view logName,
                                int64_t linesRead) const;

 private:
  struct Listed {
    int64_t line;
    std::string text;
  };

  const MsdDefinition& msd_;
  std::vector<GivenSignKeyword> keywords_;
  std::vector<int64_t> matched_;  // per keyword
  int64_t dateLines_ = 0;
  Date first_ = kLaterThanAnyDate;
  Date last_{0, 0, 0};
  int64_t in_ = 0, out_ = 0, fax_ = 0, ok_ = 0, failed_ = 0;
  int64_t lostEnds_ = 0;
  std::vector<Listed> lost_;
  int64_t unmatched_ = 0;
  std::vector<Listed> unmatchedLines_;
};

// Whether a line holds one of the words mailers write where a session
// starts or ends ("session", "connect", "done", "call", "failed"), as a
// whole word in any case.
bool looksLikeSessionLine(std::string_view line);

// Runs the check the command line asked for; returns the exit code: 0
// when the definition found sessions in the log, 1 when it found none or
// the log could not be read, 255 after an error.
int checkDefinition(Run& run);

}  // namespace norvek
