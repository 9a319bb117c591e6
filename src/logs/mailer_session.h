// Session handling of the mailer log reader: which lines open a session,
// what the lines of an open session tell about it, where it ends, and the
// lines of the one-line format that are whole sessions.
//
// Mailers that write several sessions into one log at once mark each line
// with a session number. All their open sessions are followed at once, in
// one pass over the log, so a log that cannot seek reads as well as a file
// and a session that never ends costs nothing beyond its own lines. Ended
// sessions are still credited in the order their connect lines stand in
// the log: a session that ends early waits for the ones that began before
// it, so last-N windows and lists see the sessions in log order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/cfg_settings.h"
#include "logs/crediting.h"
#include "logs/log_clock.h"
#include "logs/read_observer.h"
#include "logs/session_record.h"
#include "msd/msd_definition.h"
#include "support/debug_log.h"
#include "support/reuse_queue.h"

namespace norvek {

struct SessionField;  // a row of the table in mailer_session.cc

// The log being read, as the reader and session handling share it.
struct MailerLogState {
  const MsdDefinition* msd = nullptr;
  LogClock clock;
  int64_t lineNumber = 0;  // of the current line
  int clockYear = 0;       // the computer's year, for two-digit years
  bool trace = false;      // the debug log takes level 4
};

// Sets each statistic's wanted flag for a session's date and time; true
// when any statistic wants it. The reader owns the windows.
class SessionWindows {
 public:
  virtual ~SessionWindows() = default;
  virtual bool markWantedAt(const Date& date, const TimeOfDay& time) = 0;
  // A last-N window may want a session that was not wanted when it began.
  virtual bool windowsMayChange() const = 0;
};

// The session number a line gives by a field rule: the number read from
// the field (0 when it has none, or without a rule). The usual rule, one
// byte on either side (binkd's "[" and "]"), finds both in the line's
// first 32 bytes at once (else by memchr) and reads the digits where they
// stand, unless they repeat the field read last; the tests hold it against
// the field rule read plainly.
class SessionNumberRule {
 public:
  SessionNumberRule() = default;
  // The rule must outlive this.
  explicit SessionNumberRule(const FieldSpec* spec);
  int32_t read(std::string_view line);

 private:
  const FieldSpec* spec_ = nullptr;
  bool byMarks_ = false;
  char open_ = 0;
  char close_ = 0;
  int openOffset_ = 0;
  int closeOffset_ = 0;
  // The field read last, as one word of its bytes, and its number.
  size_t lastLength_ = 0;  // 0: none yet
  uint64_t lastWord_ = 0;
  int32_t lastValue_ = 0;
};

class MailerSessions {
 public:
  // A session that has shown no line for this many days has lost its end
  // (a crash, a log level that does not write it) and is given up.
  static constexpr int kStaleDays = 2;

  MailerSessions(MailerLogState& state, Crediting& crediting, const CfgSettings& cfg,
                 LineWarnings& warnings, SessionWindows& windows, DebugLog& log)
      : state_(state), crediting_(crediting), cfg_(cfg), warnings_(warnings), windows_(windows),
        log_(log) {}

  // Told of every session that lost its end; nullptr for none.
  void setObserver(ReadObserver* observer) { observer_ = observer; }
  // A log begins with no session open; `tasknr` is its declared line.
  void beginLog(int tasknr);
  bool inSession() const { return openCount_ > 0; }
  // A session dated no later than `date` is still open.
  bool openUpTo(const Date& date) const;
  // Reading up to where an earlier reading of the log began: no session
  // begun from here on is credited, nor is a failed call, since that
  // reading took them; nor is a session of them that has no end counted.
  void creditNothingNew() { boundarySeq_ = frontSeq_ + sessions_.size(); }
  // A session begun before creditNothingNew() is still open.
  bool openBeforeBoundary() const;

  // Multi-line format, any line, after the date rule: connect test, fields,
  // end test, restart.
  void handleLine(std::string_view line);
  // One-line format, a wanted line: the line is a whole session.
  void oneLineSession(std::string_view line);
  // The reader's date moved on: sessions silent for kStaleDays are given
  // up.
  void dateMoved();
  // A session whose last line is less than this before the log's last
  // line is still running when the log is read.
  static constexpr int64_t kInProgressSeconds = 3600;

  // The log ended: sessions still open are dropped uncredited. Returns how
  // many sessions of this log were dropped for having no end. Given the
  // log's last line (the newest log, read to its end), a session that
  // showed a line within kInProgressSeconds of it is still in progress:
  // it is not counted among them, and the debug log names it.
  int64_t endOfLog(const std::string_view* logLastLine = nullptr);
  // Sessions of this log not credited because the log had told no date
  // before them.
  int64_t undatedSessions() const { return undated_; }

  // The record the one-line format fills; the last one credited.
  const SessionRecord& session() const { return oneLine_; }

 private:
  // What a session sets anew when it takes a slot, all of it at once.
  struct OpenState {
    SessionStamp start;  // the connect line's date and time: its date
    int64_t startLine = 0;  // the connect line's number in the log
    int32_t id = 0;
    size_t seq = 0;  // its place in connect order
    bool collect = false;  // fields are gathered: it may be credited
    bool ended = false;
    bool dropped = false;
    Date lastDate;  // of its last line
    // Where the log stood at its last line, kept every line: the clock's
    // state without its date shortcut, a quarter of the bytes.
    ClockState lastClock;
  };
  // A session open in the multi-line format. A slot taken again keeps the
  // room of its record's texts and of its last line.
  struct Open : OpenState {
    SessionRecord record;
    // Its last line, for a duration that must end there when something
    // else ends the session. Kept every line: a vector's assign copies
    // into the room it has without the string's general replace.
    std::vector<char> lastLine;
  };

  ClockContext clockContext() const {
    return ClockContext{*state_.msd, state_.clockYear, warnings_, log_, state_.trace};
  }
  void item(std::string_view text) {
    if (state_.trace) log_.writeLog(4, lkItem, text);
  }
  Open* openSession(int32_t id);
  // The connect test: whether the line begins a session. A session of the
  // same number still open is ended first. Named as the trace shows it.
  bool check4Connect(const ScannedLine& line, int32_t id, Open*& target);
  void startSession(std::string_view line, int32_t id);
  // A line that names the system a call goes to, and one that tells the
  // call failed before it became a session.
  void rememberCall(const ScannedLine& line, int32_t id);
  void failedCall(const ScannedLine& line, int32_t id);
  // Applies the table of session fields to one line.
  void collectFields(const ScannedLine& line, SessionRecord& s);
  // Whether the session still takes the row's value.
  bool takes(const SessionField& f, const SessionRecord& s) const;
  // Takes the value of a row whose sign the line shows.
  void takeField(const SessionField& f, std::string_view line, SessionRecord& s);
  // Ends an open session at `line` (its end line) or, with no line, at its
  // own last line; credits it once every earlier session is done.
  void finish(Open& s, const std::string_view* endLine);
  void drop(Open& s);
  // Whether the session's last line lies within kInProgressSeconds of
  // the log's end, `end` (the clock with the log's last line's time).
  bool stillRunning(const Open& s, const LogClock& end) const;
  void close(Open& s);
  // Credits the sessions at the front that are done, in connect order.
  void creditReady();
  void credit(SessionRecord& s, const SessionStamp& start, bool multiLine);
  void endStamp(Open& s, const std::string_view* endLine);

  MailerLogState& state_;
  Crediting& crediting_;
  const CfgSettings& cfg_;
  LineWarnings& warnings_;
  SessionWindows& windows_;
  DebugLog& log_;
  ReadObserver* observer_ = nullptr;

  // Open and ended sessions in connect order; the front is the oldest one
  // not yet credited. A new session takes the place of a credited one, with
  // the room its last line and texts had: no allocation per session once
  // the log's widest overlap of sessions has been met.
  ReuseQueue<Open> sessions_;
  // Open sessions by number (one number, 0, without session numbers).
  std::unordered_map<int32_t, size_t> byId_;  // -> sequence number
  size_t frontSeq_ = 0;                       // sequence number of sessions_.front()
  size_t boundarySeq_ = SIZE_MAX;             // the first session not credited
  // The entry of byId_ looked up last: a session's lines mostly come in
  // runs, and most lines ask for the session of the line before.
  static constexpr size_t kNoSeq = static_cast<size_t>(-1);
  int32_t lastId_ = 0;
  size_t lastSeq_ = kNoSeq;
  int64_t openCount_ = 0;
  int64_t dropped_ = 0;
  int64_t undated_ = 0;
  int32_t tasknr_ = 0;  // carries over from one session to the next
  bool lastStartIncoming_ = true;  // kept across logs
  uint8_t ioOfConnect_ = kIoNone;
  // For the MSD named, per sign number the session fields (a bit per row of
  // the field table) whose rule has that sign: a line's signs name the only
  // rules that can match it. Not kept (nullptr) while some field's rule is
  // decided by searching the line.
  const MsdDefinition* fieldSignsOf_ = nullptr;
  const MsdDefinition* fieldSignsTried_ = nullptr;
  std::array<uint64_t, SignBits::kMax> fieldsOfSign_{};
  uint64_t vetoedFields_ = 0;  // the rows whose rule has K_NOT signs
  // The connect test's rules, and those tested after it on every line: a
  // line with none of their signs skips them.
  SignGate connectGate_;
  SignGate lineEndGate_;
  SessionNumberRule sessionNumber_;
  // The system each process last called and has not reached yet.
  static constexpr size_t kMaxCalls = 4096;
  std::unordered_map<int32_t, std::string> calls_;
  SessionRecord oneLine_;
  std::string text_;  // trace lines are built here
};

}  // namespace norvek
