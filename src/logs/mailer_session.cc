#include "logs/mailer_session.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "logs/field_values.h"
#include "msd/log_words.h"
#include "support/dates.h"
#include "support/numbers.h"
#include "support/text.h"

namespace norvek {

// One thing a line of an open session may tell: the sign that shows it,
// the field it stands in and the field read where the first gives nothing
// (nullptr: none), what it sets, and the trace text the value follows.
struct SessionField {
  enum class Gets : uint8_t {
    InCall, OutCall, Task, BbsUser, Fax, Speed, Duration, CostOwn, CostOther,
    BytesIn, BytesOut, Aka, SystemName, SysopName, Failed, Ok, Reason, CalledAka, FileIn,
    FileOut,
  };
  SignRule MsdDefinition::*sign;
  std::optional<FieldSpec> MsdDefinition::*field;
  std::optional<FieldSpec> MsdDefinition::*second;
  Gets target;
  std::string_view trace;
};

namespace {

using D = MsdDefinition;
using Gets = SessionField::Gets;

// In the order they are taken from one line: a BBS or fax line names the
// session before an address of the same line could, and the direction a
// line tells decides which cost it gives.
constexpr std::array kSessionFields{
    SessionField{&D::indicateInCall, nullptr, nullptr, Gets::InCall, "incoming call!"},
    SessionField{&D::indicateOutCall, nullptr, nullptr, Gets::OutCall, "outgoing call!"},
    SessionField{&D::mailerTaskSign, &D::mailerTask, nullptr, Gets::Task, "got tasknr: "},
    SessionField{&D::onlineUser, nullptr, nullptr, Gets::BbsUser, "got BBS-User."},
    SessionField{&D::connectFaxCall, nullptr, nullptr, Gets::Fax, "got FAX."},
    SessionField{&D::speedSign, &D::speed, &D::speed2, Gets::Speed, "got Speed/1000: "},
    SessionField{&D::durationSign, &D::duration, &D::duration2, Gets::Duration, "got Duration: "},
    SessionField{&D::costOwnSign, &D::costOwn, nullptr, Gets::CostOwn, "got own Costs: "},
    SessionField{&D::costOtherSign, &D::costOther, nullptr, Gets::CostOther,
                 "got others Costs: "},
    SessionField{&D::fileInSizeSign, &D::fileInSize, &D::fileInSize2, Gets::BytesIn,
                 "got filesize (in)+: "},
    SessionField{&D::fileOutSizeSign, &D::fileOutSize, &D::fileOutSize2, Gets::BytesOut,
                 "got filesize (out)+: "},
    SessionField{&D::akaSign, &D::aka, &D::aka2, Gets::Aka, "got aka: "},
    SessionField{&D::systemNameSign, &D::systemName, nullptr, Gets::SystemName,
                 "got system name: "},
    SessionField{&D::sysopNameSign, &D::sysopName, &D::sysopName2, Gets::SysopName,
                 "got user name: "},
    SessionField{&D::fileInCountSign, nullptr, nullptr, Gets::FileIn, "got file (in)+: "},
    SessionField{&D::fileOutCountSign, nullptr, nullptr, Gets::FileOut, "got file (out)+: "},
    SessionField{&D::calledAkaSign, &D::calledAka, nullptr, Gets::CalledAka, "got called aka: "},
    SessionField{&D::failReasonSign, &D::failReason, nullptr, Gets::Reason, "got reason: "},
    // Where one line marks both, the later mark wins: failed.
    SessionField{&D::sessionOk, nullptr, nullptr, Gets::Ok, "session ok!"},
    SessionField{&D::sessionFailed, nullptr, nullptr, Gets::Failed, "session failed!"},
};


std::string stampText(const SessionStamp& s) { return dateText(s.date) + " " + timeText(s.time); }

std::string_view cutAtDomain(std::string_view address) {
  return address.substr(0, address.find('@'));
}

// Seconds from `a` to `b`. A date the calendar does not know (no date line
// read yet) adds no days.
int64_t secondsFromTo(const SessionStamp& a, const SessionStamp& b) {
  // Most sessions end on the day they began: no days to count then.
  int64_t days = a.date == b.date                            ? 0
                 : validDate(a.date) && validDate(b.date) ? dayNumber(b.date) - dayNumber(a.date)
                                                          : 0;
  auto secondsOfDay = [](const TimeOfDay& t) { return int64_t{t.hour} * 3600 + t.minute * 60 + t.second; };
  return days * 86400 + secondsOfDay(b.time) - secondsOfDay(a.time);
}

enum class ConnectKind { None, In, Out, StartIn, StartOut, Fax };

std::string_view kindText(ConnectKind kind) {
  switch (kind) {
    case ConnectKind::In: return "Connect (in)";
    case ConnectKind::Out: return "Connect (out)";
    case ConnectKind::StartIn: return "StartInCall";
    case ConnectKind::StartOut: return "StartOutCall";
    case ConnectKind::Fax: return "Fax";
    case ConnectKind::None: break;
  }
  return "---";
}

class SilentWarnings : public LineWarnings {
 public:
  void lineWarning(std::string_view) override {}
};

}  // namespace

void MailerSessions::beginLog(int tasknr) {
  sessions_.clear();
  byId_.clear();
  lastSeq_ = kNoSeq;
  frontSeq_ = 0;
  boundarySeq_ = SIZE_MAX;
  openCount_ = 0;
  dropped_ = 0;
  undated_ = 0;
  tasknr_ = tasknr;
  fieldSignsTried_ = nullptr;  // the next log may read through another MSD
  calls_.clear();
  const MsdDefinition& msd = *state_.msd;
  connectGate_ = SignGate{&msd.connectInCall, &msd.connectOutCall, &msd.startInCall,
                          &msd.startOutCall, &msd.connectFaxCall};
  lineEndGate_ =
      SignGate{&msd.endOfSession, &msd.callSign, &msd.callFailedSign, &msd.programRestart};
  sessionNumber_ = SessionNumberRule(msd.sessionId ? &*msd.sessionId : nullptr);
  oneLine_.io = kIoNone;
  oneLine_.tasknr = tasknr;
  if (state_.msd->connectInEachLine) {
    // One-line sessions never give names; what a log read before left in
    // the record must not become their key.
    oneLine_.systemName.clear();
    oneLine_.sysopName.clear();
    oneLine_.notMailer = false;
  }
}

MailerSessions::Open* MailerSessions::openSession(int32_t id) {
  if (lastSeq_ != kNoSeq && id == lastId_) return &sessions_[lastSeq_ - frontSeq_];
  auto it = byId_.find(id);
  if (it == byId_.end()) return nullptr;
  lastId_ = id;
  lastSeq_ = it->second;
  return &sessions_[lastSeq_ - frontSeq_];
}

bool MailerSessions::openUpTo(const Date& date) const {
  for (const auto& [id, seq] : byId_) {
    const Open& s = sessions_[seq - frontSeq_];
    if (!(date < s.start.date)) return true;
  }
  return false;
}

SessionNumberRule::SessionNumberRule(const FieldSpec* spec) : spec_(spec) {
  if (!spec) return;
  const FieldHalf& a = spec->start;
  const FieldHalf& b = spec->end;
  byMarks_ = a.text.size() == 1 && b.text.size() == 1 && a.occurrence == 1 && b.occurrence == 1;
  if (!byMarks_) return;
  open_ = a.text[0];
  close_ = b.text[0];
  openOffset_ = a.offset;
  closeOffset_ = b.offset;
}

int32_t SessionNumberRule::read(std::string_view line) {
  if (!byMarks_) return spec_ ? valInt(extractField(line, *spec_)) : 0;
  const char* begin = line.data();
  const size_t size = line.size();
  // Where each mark first stands: a mailer writes both near the line's
  // start, where one look at its first 32 bytes finds them; else memchr.
  uint32_t opens = 0, closes = 0;
  size_t searched = 0;
#ifdef __SSE2__
  if (size >= 32) {
    const __m128i open = _mm_set1_epi8(open_), close = _mm_set1_epi8(close_);
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + 16));
    opens = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, open))) |
            static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, open))) << 16;
    closes = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, close))) |
             static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, close))) << 16;
    searched = 32;
  }
#endif
  auto firstPlace = [&](char byte, uint32_t seen) -> int64_t {
    if (seen != 0) return __builtin_ctz(seen);
    const void* hit = std::memchr(begin + searched, byte, size - searched);
    return hit ? static_cast<const char*>(hit) - begin : -1;
  };
  const int64_t open = firstPlace(open_, opens);
  if (open < 0) return 0;
  const int64_t close = firstPlace(close_, closes);
  if (close <= 0) return 0;
  // The field rule's positions, 1-based and on 8 bits, as extractField
  // computes them.
  const int s = (static_cast<int>(open) + 1 + openOffset_) & 0xFF;
  const int e = (static_cast<int>(close) + closeOffset_) & 0xFF;
  if (e < s) return 0;
  const size_t from = s == 0 ? 0 : static_cast<size_t>(s) - 1;
  if (from >= line.size()) return 0;
  const std::string_view field = line.substr(from, static_cast<size_t>(e - s + 1));
  if (field.empty() || field.size() > 9) return valInt(field);
  // A session's lines come in runs: the field read last, compared as one
  // word, spares reading the digits again.
  uint64_t word = 0;
  const bool asWord = field.size() <= 8 && from + 8 <= line.size();
  if (asWord) {
    std::memcpy(&word, field.data(), 8);
    const unsigned cut = static_cast<unsigned>(64 - 8 * field.size());
    word &= std::endian::native == std::endian::little ? ~uint64_t{0} >> cut : ~uint64_t{0} << cut;
    if (field.size() == lastLength_ && word == lastWord_) return lastValue_;
  }
  int32_t value = 0;
  for (const char* p = field.data(), *end = p + field.size(); p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned('0');
    if (digit > 9) {
      value = valInt(field);
      break;
    }
    value = value * 10 + static_cast<int32_t>(digit);
  }
  if (asWord) {
    lastLength_ = field.size();
    lastWord_ = word;
    lastValue_ = value;
  }
  return value;
}

bool MailerSessions::openBeforeBoundary() const {
  for (const auto& [id, seq] : byId_) {
    if (seq < boundarySeq_) return true;
  }
  return false;
}

void MailerSessions::handleLine(std::string_view text) {
  const MsdDefinition& msd = *state_.msd;
  // Every sign of the MSD is looked for once; the tests below read the
  // answers.
  const ScannedLine line = msd.signScanner.scan(text);
  const bool valid = msd.identValidLine.admits(line);
  const bool lineEnd = lineEndGate_.mayMatch(line);
  if (valid) {
    int32_t id = sessionNumber_.read(line);
    Open* target = openSession(id);
    // The dates seen by all windows are those of the sessions' lines.
    if (target) {
      windows_.markWantedAt(target->start.date, target->start.time);
    } else {
      windows_.markWantedAt(state_.clock.curDate, state_.clock.curtime);
    }
    // The connect test leaves its trace on every line.
    if ((state_.trace || connectGate_.mayMatch(line)) && check4Connect(line, id, target)) {
      item("x!start");
      startSession(line, id);
      target = &sessions_.back();
    }
    if (target) {
      target->lastDate = state_.clock.curDate;
      if (target->collect) {
        collectFields(line, target->record);
        if (msd.calculateDuration) {
          target->lastClock = state_.clock;
          target->lastLine.assign(text.begin(), text.end());
        }
      }
      if (lineEnd && msd.endOfSession.matches(line)) {
        item("x!ende1");
        finish(*target, &text);
      }
    } else if (lineEnd) {
      if (msd.callSign.matches(line)) rememberCall(line, id);
      if (msd.callFailedSign.matches(line)) failedCall(line, id);
    }
  }
  if (lineEnd && msd.programRestart.matches(line)) {
    // Sessions cut off by a restart end at their own last lines.
    while (!byId_.empty()) finish(sessions_[byId_.begin()->second - frontSeq_], nullptr);
    item("PROGRAM RESTART.");
  }
}

bool MailerSessions::check4Connect(const ScannedLine& line, int32_t id, Open*& target) {
  const MsdDefinition& msd = *state_.msd;
  if (state_.trace) log_.writeLog(4, lkEnter, "check4Connect:");
  ConnectKind kind = ConnectKind::None;
  if (msd.connectInCall.matches(line) && (msd.startInCall.signs.empty() || lastStartIncoming_)) {
    kind = ConnectKind::In;
  } else if (msd.connectOutCall.matches(line) &&
             (msd.startOutCall.signs.empty() || !lastStartIncoming_)) {
    kind = ConnectKind::Out;
  } else if (msd.startInCall.matches(line)) {
    lastStartIncoming_ = true;
    kind = ConnectKind::StartIn;
  } else if (msd.startOutCall.matches(line)) {
    lastStartIncoming_ = false;
    kind = ConnectKind::StartOut;
  } else if (msd.connectFaxCall.matches(line)) {
    lastStartIncoming_ = true;
    kind = ConnectKind::Fax;
  }

  bool connect = kind == ConnectKind::In || kind == ConnectKind::Out || kind == ConnectKind::Fax;
  if (connect && target) {
    // The session this connect cuts short ran to its own last line.
    std::string aka = target->record.aka;
    finish(*target, nullptr);
    target = nullptr;
    if (state_.trace) item("x!ende2: (curaka:" + aka + ")");
  }
  if (state_.trace) log_.writeLog(4, lkLeave, kindText(kind));
  if (connect && msd.sessionId && id == 0 &&
      !tryLong(extractField(line, *msd.sessionId), id)) {
    warnings_.lineWarning("Could not resolv binkd session ID!!");
  }
  if (connect) ioOfConnect_ = kind == ConnectKind::Out ? kIoOut : kIoIn;
  return connect;
}

void MailerSessions::rememberCall(const ScannedLine& line, int32_t id) {
  // Calls whose process went on without a word of them (a log level that
  // drops the line) would pile up; past the limit they are all forgotten,
  // which costs at most the address of a failure that names none.
  if (calls_.size() >= kMaxCalls) calls_.clear();
  calls_[id].assign(cutAtDomain(extractField(line, state_.msd->callAka)));
}

void MailerSessions::failedCall(const ScannedLine& line, int32_t id) {
  const MsdDefinition& msd = *state_.msd;
  std::string aka(cutAtDomain(extractField(line, msd.callFailedAka)));
  auto called = calls_.find(id);
  if (called != calls_.end()) {
    if (aka.empty()) aka = std::move(called->second);
    calls_.erase(called);
  }
  std::string_view reason = extractField(line, msd.callFailedReason);
  reason = reason.substr(0, kReasonLength);
  if (state_.trace) item("failed call: " + aka + " (" + std::string(reason) + ")");
  // A call at a time the day does not have is counted nowhere, as a
  // session there would not be.
  if (!state_.clock.applyTimeRule(line, clockContext())) return;
  const Date& date = state_.clock.curDate;
  if (date.day < 1 || date.month < 1) return;
  if (boundarySeq_ != SIZE_MAX || !windows_.markWantedAt(date, state_.clock.curtime)) return;
  crediting_.creditFailedCall(aka, reason, date, state_.clock.curtime);
}

void MailerSessions::startSession(std::string_view line, int32_t id) {
  calls_.erase(id);
  // A connect at a time the day does not have is followed, never counted.
  const bool timeRead = state_.clock.applyTimeRule(line, clockContext());
  // Mostly the slot of a session credited before: every part is set anew,
  // only the room of its texts and last line is kept.
  Open& s = sessions_.emplace_back();
  static_cast<OpenState&>(s) = OpenState{};
  s.lastLine.clear();  // no line of its own yet
  size_t seq = frontSeq_ + sessions_.size() - 1;
  byId_[id] = seq;
  lastId_ = id;
  lastSeq_ = seq;
  ++openCount_;
  s.id = id;
  s.seq = seq;
  s.start = SessionStamp{state_.clock.curDate, state_.clock.curtime};
  s.startLine = state_.lineNumber;
  s.lastDate = s.start.date;
  // Fields are gathered only for a session some window may take; which
  // sessions are followed does not depend on that.
  s.collect = timeRead && seq < boundarySeq_ && (windows_.windowsMayChange() ||
                           windows_.markWantedAt(s.start.date, s.start.time));
  s.record.io = ioOfConnect_;
  s.record.tasknr = tasknr_;
  s.record.sessionStart = s.start;
  if (state_.msd->calculateDuration && state_.trace) {
    item("calced duration /start: " + stampText(s.start));
  }
  s.record.start(state_.msd->speedFix);
  if (state_.trace && state_.msd->sessionId) {
    item("[binkd] session " + intText(id) + " opened, line " + intText(state_.lineNumber));
  }
}

// Inline: asked for most rows a line names, and cheaper than a call.
inline bool MailerSessions::takes(const SessionField& f, const SessionRecord& s) const {
  switch (f.target) {
    case Gets::CostOwn: return s.io == kIoOut;
    case Gets::CostOther: return s.io == kIoIn;
    // The first address of a session is the one it is filed under.
    case Gets::Aka: return !s.notMailer && s.aka == kIncomplete;
    case Gets::SystemName:
    case Gets::SysopName: return cfg_.useNames != UseNames::No && !s.notMailer;
    default: return true;
  }
}

void MailerSessions::collectFields(const ScannedLine& line, SessionRecord& s) {
  const MsdDefinition& msd = *state_.msd;
  if (state_.trace) log_.writeLog(4, lkEnter, "Parsing");
  static_assert(kSessionFields.size() <= 64, "a bit per field row");
  if (fieldSignsTried_ != &msd) {
    fieldSignsTried_ = &msd;
    fieldSignsOf_ = &msd;
    fieldsOfSign_.fill(0);
    vetoedFields_ = 0;
    for (size_t i = 0; i < kSessionFields.size(); ++i) {
      const SignRule& rule = msd.*kSessionFields[i].sign;
      if (!rule.indexed) fieldSignsOf_ = nullptr;
      if (!rule.notSigns.empty()) vetoedFields_ |= uint64_t{1} << i;
      for (size_t n = 0; n < SignBits::kMax; ++n) {
        if (rule.signBits.test(n)) fieldsOfSign_[n] |= uint64_t{1} << i;
      }
    }
  }
  if (fieldSignsOf_ == &msd) {
    // An indexed rule matches only a line holding one of its signs: the
    // rows named by the line's signs, in the table's order.
    uint64_t rows = 0;
    line.found.forEach([&](size_t n) { rows |= fieldsOfSign_[n]; });
    while (rows != 0) {
      const size_t i = static_cast<size_t>(__builtin_ctzll(rows));
      rows &= rows - 1;
      const SessionField& f = kSessionFields[i];
      // One of the row's own signs named it: only a K_NOT sign can still
      // keep the rule from matching.
      if (((vetoedFields_ >> i) & 1) != 0 && !(msd.*f.sign).matches(line)) continue;
      if (takes(f, s)) takeField(f, line, s);
    }
  } else {
    for (const SessionField& f : kSessionFields) {
      // The sign first: reading it off the scanned line is cheaper than
      // the record's tests, and most lines carry none of these signs.
      if ((msd.*f.sign).matches(line) && takes(f, s)) takeField(f, line, s);
    }
  }
  if (state_.trace) log_.writeLog(4, lkLeave, "end");
}

void MailerSessions::takeField(const SessionField& f, std::string_view line, SessionRecord& s) {
  const MsdDefinition& msd = *state_.msd;
  const bool trace = state_.trace;
  std::string_view text = f.field ? extractField(line, msd.*f.field) : std::string_view();
  auto second = [&] { return f.second ? extractField(line, msd.*f.second) : std::string_view(); };
  auto tell = [&](std::string_view value) { item(std::string(f.trace) + std::string(value)); };
  switch (f.target) {
    case Gets::InCall:
      s.io = kIoIn;
      break;
    case Gets::OutCall:
      s.io = kIoOut;
      break;
    case Gets::BbsUser:
      s.aka.assign(kBbsUser);
      s.notMailer = true;
      break;
    case Gets::Fax:
      s.aka.assign(kFax);
      s.notMailer = true;
      break;
    case Gets::Task: {
      int32_t task = valInt(text);
      if (task > 0) s.tasknr = tasknr_ = task;
      if (trace) tell(intText(task));
      return;
    }
    case Gets::Speed:
      s.spd = valInt(text) / 1000.0;
      if (s.spd == 0) s.spd = valInt(second()) / 1000.0;
      if (trace) tell(realText2(s.spd));
      return;
    case Gets::Duration:
      if (text.empty()) text = second();
      s.sec = parseDuration(text);
      if (trace) tell(intText(s.sec));
      return;
    case Gets::CostOwn:
      s.costOwn = parseCost(text);
      if (trace) tell(intText(s.costOwn));
      return;
    case Gets::CostOther:
      s.costO = parseCost(text);
      if (trace) tell(intText(s.costO));
      return;
    case Gets::BytesIn:
    case Gets::BytesOut: {
      const bool in = f.target == Gets::BytesIn;
      int64_t size = msdSize(msd, text);
      if (size == 0) size = msdSize(msd, second());
      int64_t& sum = in ? s.rcvd : s.snt;
      sum = addClamped(sum, mulClamped(size, in ? msd.fileInSizeMult : msd.fileOutSizeMult));
      if (trace) tell(intText(sum));
      return;
    }
    case Gets::Aka:
      if (text.empty()) text = second();
      assignVisible(s.aka, cutAtDomain(text));
      if (trace) tell(s.aka);
      return;
    case Gets::SystemName:
      if (text.empty()) return;
      assignVisible(s.systemName, text);
      if (trace) tell(s.systemName);
      return;
    case Gets::SysopName:
      if (text.empty()) text = second();
      if (!text.empty()) assignVisible(s.sysopName, text);
      if (trace) tell(s.sysopName);
      return;
    case Gets::FileIn:
    case Gets::FileOut: {
      int32_t& files = f.target == Gets::FileIn ? s.filesIn : s.filesOut;
      if (files < INT32_MAX) ++files;
      if (trace) tell(intText(files));
      return;
    }
    case Gets::CalledAka:
      if (text.empty()) return;
      s.calledAka.assign(cutAtDomain(text));
      if (trace) tell(s.calledAka);
      return;
    case Gets::Reason:
      // The last reason told is the one that ended the session.
      if (text.empty()) return;
      s.reason.assign(text.substr(0, kReasonLength));
      if (trace) tell(s.reason);
      return;
    case Gets::Ok:
      s.mark = SessionMark::Ok;
      break;
    case Gets::Failed:
      s.mark = SessionMark::Failed;
      break;
  }
  // The sign alone tells: the trace has no value to add.
  item(f.trace);
}

void MailerSessions::close(Open& s) {
  auto it = byId_.find(s.id);
  if (it != byId_.end() && it->second == s.seq) byId_.erase(it);
  if (lastId_ == s.id) lastSeq_ = kNoSeq;
  --openCount_;
}

void MailerSessions::finish(Open& s, const std::string_view* endLine) {
  close(s);
  s.ended = true;
  if (s.collect && state_.msd->calculateDuration) endStamp(s, endLine);
  creditReady();
}

void MailerSessions::drop(Open& s) {
  close(s);
  s.dropped = true;
  // One begun where an earlier reading of the log went on was told there.
  if (s.seq < boundarySeq_) {
    ++dropped_;
    if (observer_) observer_->sessionLostEnd(s.startLine, s.start);
  }
  if (state_.trace) item("session " + intText(s.id) + " not ended, dropped");
  creditReady();
}

void MailerSessions::endStamp(Open& s, const std::string_view* endLine) {
  // The end's date and time, found as if the reader stood at the end line
  // or, for a session something else cut short, at its own last line.
  // The date rule already warned about these lines.
  SilentWarnings silent;
  ClockContext quiet{*state_.msd, state_.clockYear, silent, log_, false};
  LogClock end = endLine ? state_.clock : LogClock(s.lastClock);
  std::string_view line = endLine ? *endLine : std::string_view(s.lastLine.data(), s.lastLine.size());
  end.applyTimeRule(line, endLine ? clockContext() : quiet);
  TimeOfDay endTime = end.curtime;
  // The date rule may move to the next day; the end keeps its own time
  // all the same (the rule's new day starts at 00:00:00 only for the
  // reader's position).
  end.applyDateRule(line, quiet);
  s.record.sessionEnd = SessionStamp{end.curDate, endTime};
}

void MailerSessions::creditReady() {
  while (!sessions_.empty() && (sessions_.front().ended || sessions_.front().dropped)) {
    Open& s = sessions_.front();
    if (s.ended && s.collect) credit(s.record, s.start, true);
    sessions_.pop_front();
    ++frontSeq_;
  }
}

void MailerSessions::dateMoved() {
  if (byId_.empty() || !validDate(state_.clock.curDate)) return;
  int64_t today = dayNumber(state_.clock.curDate);
  for (auto it = byId_.begin(); it != byId_.end();) {
    Open& s = sessions_[it->second - frontSeq_];
    ++it;  // drop() erases the entry
    if (validDate(s.lastDate) && today - dayNumber(s.lastDate) >= kStaleDays) drop(s);
  }
}

int64_t MailerSessions::endOfLog(const std::string_view* logLastLine) {
  LogClock end = state_.clock;
  if (logLastLine) {
    SilentWarnings silent;
    end.applyTimeRule(*logLastLine, ClockContext{*state_.msd, state_.clockYear, silent, log_, false});
  }
  while (!byId_.empty()) {
    Open& s = sessions_[byId_.begin()->second - frontSeq_];
    if (logLastLine && stillRunning(s, end)) {
      close(s);
      s.dropped = true;
      log_.writeLog(2, lkItem,
                    "session " + intText(s.id) + " of " + dateTextLong(s.start.date) + " " +
                        timeText(s.start.time) + " still in progress at the log's end, not counted");
      continue;
    }
    drop(s);
  }
  creditReady();
  return dropped_;
}

bool MailerSessions::stillRunning(const Open& s, const LogClock& end) const {
  // Only a session whose lines are followed keeps its last line; for any
  // other its start stands for its last line, which may make a long
  // session look older than it is, never a dead one look alive.
  int64_t at = secondsOf(s.start.date, s.start.time);
  if (!s.lastLine.empty()) {
    SilentWarnings silent;
    ClockContext quiet{*state_.msd, state_.clockYear, silent, log_, false};
    LogClock last(s.lastClock);
    last.applyTimeRule(std::string_view(s.lastLine.data(), s.lastLine.size()), quiet);
    at = std::max(at, secondsOf(last.curDate, last.curtime));
  }
  const int64_t logEnd = secondsOf(end.curDate, end.curtime);
  return at >= 0 && logEnd >= 0 && logEnd - at < kInProgressSeconds;
}

void MailerSessions::credit(SessionRecord& s, const SessionStamp& start, bool multiLine) {
  const MsdDefinition& msd = *state_.msd;
  // A session the log gave no date for has no day or month to be counted
  // in; it is counted in no figure rather than in some.
  if (start.date.day < 1 || start.date.month < 1) {
    ++undated_;
    item("session before the log's first date, not counted");
    return;
  }
  if (!windows_.markWantedAt(start.date, start.time)) return;
  // The system called is the one an outgoing session counts for, whatever
  // address the other side presented first.
  if (s.io == kIoOut && !s.notMailer && !s.calledAka.empty()) s.aka = s.calledAka;
  s.failed = s.mark == SessionMark::Failed ||
             (s.mark == SessionMark::None && msd.unmarkedSessionFailed);
  if (crediting_.excluded(s)) return;
  Date date = start.date;
  TimeOfDay time = start.time;
  if (multiLine && msd.correctTime && !msd.calculateDuration) {
    // The connect line's time stands for the session's end here; the
    // session is dated from its start.
    LogClock at = state_.clock;
    at.curDate = date;
    at.curtime = time;
    at.correctTimeBackwards(s.sec, clockContext());
    date = at.curDate;
    time = at.curtime;
  }
  crediting_.logAfterConnect(date, time);
  if (multiLine && msd.calculateDuration) {
    if (state_.trace) {
      item("calced duration /start: " + stampText(s.sessionStart));
      item("calced duration /end: " + stampText(s.sessionEnd));
    }
    int64_t sec = secondsFromTo(s.sessionStart, s.sessionEnd);
    s.sec = sec < 0 ? -1 : clampTo32(sec);
    if (state_.trace) item("calced duration: " + intText(s.sec));
  }
  crediting_.credit(s, date, time);
}

void MailerSessions::oneLineSession(std::string_view line) {
  const MsdDefinition& msd = *state_.msd;
  if (!msd.connectLineSign.signs.empty() && !msd.connectLineSign.matches(line)) return;
  // A session at a time the day does not have is counted nowhere, and
  // leaves nothing to the sessions after it.
  if (!state_.clock.applyTimeRule(line, clockContext())) return;
  SessionRecord& s = oneLine_;
  s.costOwn = valInt(wordText(line, msd.oneLineCostOwn));
  s.io = s.costOwn != 0 ? kIoOut : kIoIn;
  s.costO = valInt(wordText(line, msd.oneLineCostOther));
  assignVisible(s.aka, cutAtDomain(wordText(line, msd.oneLineAka)));
  s.rcvd = mulClamped(logFileSize(wordText(line, msd.oneLineBytesReceived.wordNr)),
                      msd.oneLineBytesReceived.multiplier);
  s.snt = mulClamped(logFileSize(wordText(line, msd.oneLineBytesSent.wordNr)),
                     msd.oneLineBytesSent.multiplier);
  s.sec = valInt(wordText(line, msd.oneLineDuration));
  s.spd = valInt(wordText(line, msd.oneLineSpeed)) / 1000.0;
  // A log without a line word keeps the line its declaration names.
  int32_t task = valInt(wordText(line, msd.oneLineLine));
  if (task > 0) s.tasknr = task;
  if (state_.trace) {
    item("aka:" + s.aka + ",I/O:" + intText(s.io) + ",costO:" + intText(s.costO) +
         ",costOwn:" + intText(s.costOwn) + ",rcvd:" + intText(s.rcvd) + ",snt:" + intText(s.snt) +
         "sec:" + intText(s.sec) + ",spd:" + realText2(s.spd) + ",line:" + intText(s.tasknr));
  }
  if (msd.correctTime) state_.clock.correctTimeBackwards(s.sec, clockContext());
  credit(s, SessionStamp{state_.clock.curDate, state_.clock.curtime}, false);
  s.io = kIoNone;
}

}  // namespace norvek
