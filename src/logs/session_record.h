// The one session the mailer log reader assembles at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/date.h"

namespace norvek {

inline constexpr std::string_view kIncomplete = "Incomplete";
inline constexpr std::string_view kBbsUser = "BBS-User";
inline constexpr std::string_view kFax = "FAX";
// A failure reason is kept to this many characters.
inline constexpr size_t kReasonLength = 60;

// Session directions as `io` holds them: plain byte values, as the trace
// prints them ("I/O:0").
enum : uint8_t { kIoIn = 0, kIoOut = 1, kIoNone = 2 };

// What the lines of a session said of its outcome.
enum class SessionMark : uint8_t { None, Ok, Failed };

// A moment of the log: where a session began or ended.
struct SessionStamp {
  Date date;
  TimeOfDay time;
};

// The short names rcvd, snt, sec, costO, spd are those of the session's
// trace line ("aka:...,I/O:...,costO:...,rcvd:...,snt:...sec:...,spd:...").
struct SessionRecord {
  std::string aka;         // up to the first "@"
  std::string systemName;
  std::string sysopName;
  // 64-bit: a session that moves more than 2 GiB is no longer unusual.
  int64_t rcvd = 0;
  int64_t snt = 0;
  int32_t sec = 0;         // duration in seconds
  int32_t costOwn = 0;     // hundredths
  int32_t costO = 0;       // hundredths, the other side's
  int32_t tasknr = 0;      // line number of the mailer; carries over sessions
  double spd = 0;          // connect speed / 1000
  uint8_t io = kIoNone;
  bool notMailer = false;  // online user or fax, not a mailer session
  SessionStamp sessionStart, sessionEnd;
  // Outcome, files and the called address: read only where the MSD file
  // has their keywords.
  SessionMark mark = SessionMark::None;
  bool failed = false;     // the outcome, settled when the session is credited
  std::string reason;      // the last failure reason the session told
  std::string calledAka;   // the address an outgoing call was made to
  int32_t filesIn = 0;
  int32_t filesOut = 0;

  // Clears what a new multi-line session must not inherit. `io` and
  // `tasknr` stay: the connect line set the one, the other carries over.
  void start(int32_t speedFix);
};

}  // namespace norvek
