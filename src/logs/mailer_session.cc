#include "logs/mailer_session.h"

#include "logs/field_values.h"
#include "msd/log_words.h"
#include "support/dates.h"
#include "support/numbers.h"

namespace norvek {

namespace {

std::string stampText(const SessionStamp& s) { return dateText(s.date) + " " + timeText(s.time); }

std::string_view cutAtDomain(std::string_view address) {
  return address.substr(0, address.find('@'));
}

// Seconds from `a` to `b`. A date the calendar does not know (no date line
// read yet) adds no days.
int64_t secondsFromTo(const SessionStamp& a, const SessionStamp& b) {
  int64_t days = validDate(a.date) && validDate(b.date) ? dayNumber(b.date) - dayNumber(a.date) : 0;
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

}  // namespace

void MailerSessions::beginLog(int tasknr) {
  open_ = false;
  seekBackPending_ = false;
  session_.io = kIoNone;
  session_.tasknr = tasknr;
  if (state_.msd->connectInEachLine) {
    // One-line sessions never give names; what a multi-line log read
    // before left in the record must not become their key.
    session_.systemName.clear();
    session_.sysopName.clear();
    session_.notMailer = false;
  }
}

bool MailerSessions::validLine(std::string_view line) const {
  const MsdDefinition& msd = *state_.msd;
  if (open_ && msd.sessionId && valInt(extractField(line, *msd.sessionId)) != sessionNumber_) {
    return false;
  }
  if (!msd.identValidLine.signs.empty() && !signListMatch(line, msd.identValidLine.signs)) {
    return false;
  }
  return !signListMatch(line, msd.identValidLine.notSigns);
}

void MailerSessions::handleLine(std::string_view line) {
  if (check4Connect(line)) {
    item("x!start");
    open_ = true;
    startSession(line);
  }
  if (open_) collectFields(line);
  if (open_ && state_.msd->endOfSession.matches(line)) {
    item("x!ende1");
    endSession(line);
  }
}

void MailerSessions::checkRestart(std::string_view line) {
  if (!state_.msd->programRestart.matches(line)) return;
  if (open_) endSession(line);
  item("PROGRAM RESTART.");
}

bool MailerSessions::check4Connect(std::string_view line) {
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
  if (connect && open_) {
    endSession(line);
    // With session numbers this is the open session's own number used
    // again: the line is met anew after the seek back and starts then.
    if (msd.sessionId) {
      connect = false;
    } else if (state_.trace) {
      item("x!ende2: (curaka:" + session_.aka + ")");
    }
  }
  if (connect) session_.io = kind == ConnectKind::Out ? kIoOut : kIoIn;
  if (state_.trace) log_.writeLog(4, lkLeave, kindText(kind));

  if (connect && msd.sessionId) {
    savedOffset_ = state_.file->position();
    savedLineNumber_ = state_.lineNumber;
    seekBackPending_ = true;
    sessionNumber_ = 0;
    if (!tryLong(extractField(line, *msd.sessionId), sessionNumber_)) {
      warnings_.lineWarning("Could not resolv binkd session ID!!");
    }
    if (state_.trace) {
      item("[binkd] save offset " + intText(savedOffset_) + ", line " + intText(savedLineNumber_) +
           ", sessionID " + intText(sessionNumber_));
    }
  }
  return connect;
}

void MailerSessions::startSession(std::string_view line) {
  state_.clock.applyTimeRule(line, clockContext());
  if (state_.msd->calculateDuration) {
    session_.sessionStart = SessionStamp{state_.clock.curDate, state_.clock.curtime};
    if (state_.trace) item("calced duration /start: " + stampText(session_.sessionStart));
  }
  session_.start(state_.msd->speedFix);
}

void MailerSessions::collectFields(std::string_view line) {
  const MsdDefinition& msd = *state_.msd;
  SessionRecord& s = session_;
  const bool trace = state_.trace;
  if (trace) log_.writeLog(4, lkEnter, "Parsing");

  if (msd.indicateInCall.matches(line)) {
    s.io = kIoIn;
    item("incoming call!");
  }
  if (msd.indicateOutCall.matches(line)) {
    s.io = kIoOut;
    item("outgoing call!");
  }
  if (msd.mailerTaskSign.matches(line)) {
    int32_t task = valInt(extractField(line, msd.mailerTask));
    if (task > 0) s.tasknr = task;
    if (trace) item("got tasknr: " + intText(task));
  }
  if (msd.onlineUser.matches(line)) {
    s.aka.assign(kBbsUser);
    s.notMailer = true;
    item("got BBS-User.");
  }
  if (msd.connectFaxCall.matches(line)) {
    s.aka.assign(kFax);
    s.notMailer = true;
    item("got FAX.");
  }
  if (msd.speedSign.matches(line)) {
    s.spd = valInt(extractField(line, msd.speed)) / 1000.0;
    if (s.spd == 0) s.spd = valInt(extractField(line, msd.speed2)) / 1000.0;
    if (trace) item("got Speed/1000: " + realText2(s.spd));
  }
  if (msd.durationSign.matches(line)) {
    std::string_view text = extractField(line, msd.duration);
    if (text.empty()) text = extractField(line, msd.duration2);
    s.sec = parseDuration(text);
    if (trace) item("got Duration: " + intText(s.sec));
  }
  if (s.io == kIoOut && msd.costOwnSign.matches(line)) {
    s.costOwn = parseCost(extractField(line, msd.costOwn));
    if (trace) item("got own Costs: " + intText(s.costOwn));
  }
  if (s.io == kIoIn && msd.costOtherSign.matches(line)) {
    s.costO = parseCost(extractField(line, msd.costOther));
    if (trace) item("got others Costs: " + intText(s.costO));
  }
  if (msd.fileInSizeSign.matches(line)) {
    int64_t size = logNumber64(extractField(line, msd.fileInSize));
    if (size == 0) size = logNumber64(extractField(line, msd.fileInSize2));
    s.rcvd = addClamped(s.rcvd, mulClamped(size, msd.fileInSizeMult));
    if (trace) item("got filesize (in)+: " + intText(s.rcvd));
  }
  if (msd.fileOutSizeSign.matches(line)) {
    int64_t size = logNumber64(extractField(line, msd.fileOutSize));
    if (size == 0) size = logNumber64(extractField(line, msd.fileOutSize2));
    s.snt = addClamped(s.snt, mulClamped(size, msd.fileOutSizeMult));
    if (trace) item("got filesize (out)+: " + intText(s.snt));
  }
  // The first address of a session is the one it is filed under.
  if (!s.notMailer && s.aka == kIncomplete && msd.akaSign.matches(line)) {
    std::string_view aka = extractField(line, msd.aka);
    if (aka.empty()) aka = extractField(line, msd.aka2);
    s.aka.assign(cutAtDomain(aka));
    if (trace) item("got aka: " + s.aka);
  }
  if (cfg_.useNames != UseNames::No && !s.notMailer) {
    if (msd.systemNameSign.matches(line)) {
      std::string_view name = extractField(line, msd.systemName);
      if (!name.empty()) {
        s.systemName.assign(name);
        if (trace) item("got system name: " + s.systemName);
      }
    }
    if (msd.sysopNameSign.matches(line)) {
      std::string_view name = extractField(line, msd.sysopName);
      if (name.empty()) name = extractField(line, msd.sysopName2);
      if (!name.empty()) s.sysopName.assign(name);
      if (trace) item("got user name: " + s.sysopName);
    }
  }
  if (trace) log_.writeLog(4, lkLeave, "end");
}

void MailerSessions::endSession(std::string_view line) {
  const MsdDefinition& msd = *state_.msd;
  if (!crediting_.excluded(session_)) {
    Date date = state_.clock.curDate;
    TimeOfDay time = state_.clock.curtime;
    if (msd.correctTime && !msd.connectInEachLine && !msd.calculateDuration) {
      // The connect line's time stands for the session's end here. The
      // session is dated from its start; the reader's own position stays
      // where the log is, or the next line would look like a new day.
      LogClock start = state_.clock;
      start.correctTimeBackwards(session_.sec, clockContext());
      date = start.curDate;
      time = start.curtime;
    }
    crediting_.logAfterConnect(date, time);
    if (msd.calculateDuration && !msd.connectInEachLine) calculateDuration(line);
    crediting_.credit(session_, date, time);
  }
  open_ = false;
  if (seekBackPending_) seekBack("[binkd] seeked back to offset ");
  session_.io = kIoNone;
}

void MailerSessions::calculateDuration(std::string_view line) {
  if (state_.trace) item("calced duration /start: " + stampText(session_.sessionStart));
  // The end line's date and time, found as if the reader stood there; the
  // reader itself stays at the connect line's date and time.
  LogClock end = state_.clock;
  ClockContext ctx = clockContext();
  end.applyTimeRule(line, ctx);
  TimeOfDay endTime = end.curtime;
  // The date rule may move to the next day; the end keeps its own time
  // all the same (the rule's new day starts at 00:00:00 only for the
  // reader's position).
  end.applyDateRule(line, ctx);
  session_.sessionEnd = SessionStamp{end.curDate, endTime};
  if (state_.trace) item("calced duration /end: " + stampText(session_.sessionEnd));
  int64_t sec = secondsFromTo(session_.sessionStart, session_.sessionEnd);
  session_.sec = sec < 0 ? -1 : clampTo32(sec);
  if (state_.trace) item("calced duration: " + intText(session_.sec));
}

void MailerSessions::seekBack(std::string_view what) {
  seekBackPending_ = false;
  state_.file->seekLineFile(savedOffset_, 0);
  state_.lineNumber = savedLineNumber_;
  if (state_.trace) {
    item(std::string(what) + intText(savedOffset_) + ", line " + intText(savedLineNumber_));
  }
}

bool MailerSessions::endOfLog() {
  bool goOn = open_ && seekBackPending_;
  open_ = false;
  session_.io = kIoNone;
  if (goOn) seekBack("[binkd] session not ended, dropped; seeked back to offset ");
  return goOn;
}

void MailerSessions::oneLineSession(std::string_view line) {
  const MsdDefinition& msd = *state_.msd;
  if (!msd.connectLineSign.signs.empty() && !msd.connectLineSign.matches(line)) return;
  SessionRecord& s = session_;
  s.costOwn = valInt(wordText(line, msd.oneLineCostOwn));
  s.io = s.costOwn != 0 ? kIoOut : kIoIn;
  s.costO = valInt(wordText(line, msd.oneLineCostOther));
  s.aka.assign(cutAtDomain(wordText(line, msd.oneLineAka)));
  s.rcvd = mulClamped(logNumber64(wordText(line, msd.oneLineBytesReceived.wordNr)),
                      msd.oneLineBytesReceived.multiplier);
  s.snt = mulClamped(logNumber64(wordText(line, msd.oneLineBytesSent.wordNr)),
                     msd.oneLineBytesSent.multiplier);
  s.sec = valInt(wordText(line, msd.oneLineDuration));
  s.spd = valInt(wordText(line, msd.oneLineSpeed)) / 1000.0;
  // A log without a line word keeps the line its declaration names.
  int32_t task = valInt(wordText(line, msd.oneLineLine));
  if (task > 0) s.tasknr = task;
  state_.clock.applyTimeRule(line, clockContext());
  if (state_.trace) {
    item("aka:" + s.aka + ",I/O:" + intText(s.io) + ",costO:" + intText(s.costO) +
         ",costOwn:" + intText(s.costOwn) + ",rcvd:" + intText(s.rcvd) + ",snt:" + intText(s.snt) +
         "sec:" + intText(s.sec) + ",spd:" + realText2(s.spd) + ",line:" + intText(s.tasknr));
  }
  if (msd.correctTime) state_.clock.correctTimeBackwards(s.sec, clockContext());
  endSession(line);
}

}  // namespace norvek
