/*
 * Books sessions and failed calls into the statistics they fit. credit first stores the date, time
 * and week position in members, because addCounters, listCredit and the health helpers read them
 * from there. It then sends the session on for each statistic: to healthCredit for health reports,
 * to linkGroupCount where link groups are counted, otherwise to the counters and lists. slotsOf
 * turns start and duration into the range of table slots a session covers. creditFailedCall goes
 * its own way with the date as an argument and leaves those members alone.
 */
#include "logs/crediting.h"

#include <algorithm>
#include <cstdio>

#include "config/statistic_defs.h"
#include "logs/field_values.h"
#include "platform/charset.h"
#include "support/dates.h"
#include "support/numbers.h"

namespace norvek {

namespace {

bool dirFits(StatDir dir, uint8_t io) {
  switch (dir) {
    case StatDir::InOut: return true;
    case StatDir::In: return io == kIoIn;
    case StatDir::Out: return io == kIoOut;
  }
  return false;
}

int32_t costFor(StatDir dir, const SessionRecord& s) {
  switch (dir) {
    case StatDir::In: return s.costO;
    case StatDir::Out: return s.costOwn;
    case StatDir::InOut: break;
  }
  // The sum is made in 64 bits, since two large 32-bit costs would overflow before the clamp could
  // act.
  return clampTo32(int64_t{s.costO} + s.costOwn);
}

// Tells how dayConnects is indexed: by place in the week, 1 to 7, when this is true, otherwise by
// day of the month.
bool weekWindowCounted(const Statistic& st) {
  return st.art.time == StatTime::Week &&
         (st.art.modus == StatModus::Mailer || st.art.modus == StatModus::Link);
}

}  // namespace

SlotRange slotsOf(StatTime window, const Date& date, const TimeOfDay& time, int32_t sec,
                  int weekPos) {
  // First above last makes an empty range, the answer whenever no slot can be named.
  constexpr SlotRange kNone{1, 0};
  const int h = time.hour, m = time.minute, d = date.day;
  // Minutes carried into the next hour by the duration's minutes.
  const int carryHour = (m + (sec % 3600) / 60) / 60;
  const bool dateKnown = date.day >= 1 && date.month >= 1;
  switch (window) {
    case StatTime::Day:
      // The hours are not wrapped at midnight: 23:50 plus 20 minutes gives slots 23 to 24.
      return {h, h + sec / 3600 + carryHour};
    case StatTime::Week: {
      if (weekPos < 1) return kNone;
      int base = 4 * (weekPos - 1);
      // Four slots of six hours a day, counted from 1. A session at 23:50 on the second day that
      // lasts 20 minutes starts in 4 + 3 + 1 = 8 and ends in 4 + 24 / 6 + 1 = 9, the first slot of
      // the third day.
      return {base + h / 6 + 1,
              4 * (weekPos - 1 + sec / 86400) + (h + (sec % 86400) / 3600 + carryHour) / 6 + 1};
    }
    case StatTime::Month:
      if (!dateKnown) return kNone;
      return {d, d + (h + (sec % 86400) / 3600 + carryHour) / 24};
    case StatTime::Year:
    case StatTime::All: {
      if (!dateKnown) return kNone;
      // Two slots a month, split after the 15th: 15 March gives 5 and 16 March gives 6. The
      // duration plays no part.
      int slot = 2 * date.month - 1 + d / 16;
      return {slot, slot};
    }
    case StatTime::LastN:
      break;
  }
  return kNone;
}

// credit does not make this check itself, whereas creditFailedCall does its own.
bool Crediting::excluded(const SessionRecord& session) {
  if (!patterns_.akaExcluded(session.aka)) return false;
  log_.writeLog(4, lkItem, "excluded!!");
  return true;
}

void Crediting::logAfterConnect(const Date& date, const TimeOfDay& time) {
  // Tested ahead of the call so that the text is not put together when it would not be written.
  if (log_.level() < 4 || !log_.logOpen()) return;
  log_.writeLog(4, lkItem,
                "afterConnect: " + dateText(date) + " " + timeText(time));
}

// The result may point into the session, the alias table or key_. The next call can overwrite
// key_, so the key has to be used before then.
std::string_view Crediting::systemKey(const SessionRecord& s, StatModus modus) {
  if (modus == StatModus::Line) {
    // A line statistic lists lines, so an alias never stands for one.
    key_ = intText(s.tasknr);
    return key_;
  }
  std::string_view key = s.aka;
  if (!s.notMailer) {
    // A placeholder or a name shorter than two characters is passed over, and the address stays
    // the key.
    auto usable = [](const std::string& name) { return name != kIncomplete && name.size() >= 2; };
    if (cfg_.useNames == UseNames::User && usable(s.sysopName)) key = s.sysopName;
    if (cfg_.useNames == UseNames::System && usable(s.systemName)) key = s.systemName;
    // A name beyond ASCII is kept one byte a character, so that columns
    // stay in place: in code page 437, and in a UTF-8 report with a slot
    // byte for what the code page lacks.
    const auto high = [](char c) { return (c & 0x80) != 0; };
    // The pointers differ only if a name was chosen above, so an address is not converted.
    if (key.data() != s.aka.data() && std::any_of(key.begin(), key.end(), high)) {
      if (cfg_.reportCharset == ReportCharset::Utf8) {
        key_ = toCp437(key, nameCharset,
                       [this](std::string_view c) { return graphicChars_.slotFor(c); });
      } else {
        key_ = toCp437(key, nameCharset);
      }
      key = key_;
    }
  }
  if (cfg_.aliasesDefined) {
    // Looked up last and by address, so an alias wins over a sysop or system name too.
    if (auto alias = aliases_.findAlias(s.aka)) key = *alias;
  }
  return key;
}

void Crediting::credit(const SessionRecord& session, const Date& date, const TimeOfDay& time) {
  ++credits_;
  date_ = date;
  time_ = time;
  dateKnown_ = date.day >= 1 && date.day <= 31 && date.month >= 1 && date.month <= 12;
  weekPos_ = 0;
  for (int i = 0; i < 7; ++i) {
    // 7 stands for the wanted date and 1 for six days before it; 0 remains when the date is
    // outside the week.
    if (settings_.weekTable[i] == date) weekPos_ = i + 1;
  }
  bool credited = false;
  for (auto& item : statistics_) {
    Statistic& st = *item;
    // Comes before the filters below, so a member counts as seen even if the session's direction
    // does not fit this statistic.
    if (st.art.modus == StatModus::Health && st.linkGroup != 0) noteMembersSeen(st, session);
    if (!st.wanted || st.art.modus == StatModus::Freq || !dirFits(st.art.dir, session.io)) continue;
    credited = true;
    StatModus modus = st.art.modus;
    if (modus == StatModus::Health) {
      healthCredit(st, session);
      continue;
    }
    // Link statistics are left out because linkGroupCount adds their counters once the group
    // matches. Last caller lists get none.
    if (modus != StatModus::Link && modus != StatModus::Last) addCounters(st, session);
    if (modus == StatModus::Link ||
        (modus == StatModus::Mailer && switchOn(st, cfg_, swLinkGroups))) {
      linkGroupCount(st, session);
    } else if (modus != StatModus::Mailer) {
      listCredit(st, session);
    }
  }
  // The sink hears of a session once, however many statistics took it, and may be absent.
  if (credited && sink_) sink_->sessionCredited(session, date, time);
}

void Crediting::addCounters(Statistic& st, const SessionRecord& s) {
  StatCounters& c = st.counters;
  // An hour outside 0 to 23 would index past the array.
  if (time_.hour >= 0 && time_.hour < 24) c.hourConnects[time_.hour] += 1;
  // A session whose date the log has not told yet (lines before the first
  // date line) is counted, but in no day or month slot.
  if (weekWindowCounted(st)) {
    if (weekPos_ >= 1) c.dayConnects[weekPos_] += 1;
    c.weekConnects += 1;
  } else if (dateKnown_) {
    c.dayConnects[date_.day] += 1;
  }
  c.spdSum += s.spd;
  c.secSum += s.sec;
  c.costOwnSum += s.costOwn;
  c.costOSum += s.costO;
  c.rcvdSum = addClamped(c.rcvdSum, s.rcvd);
  c.sntSum = addClamped(c.sntSum, s.snt);
  c.connects += 1;
  // Directions beyond 2 share the last place, which keeps the index inside the arrays.
  const size_t io = s.io < 3 ? s.io : 2;
  (s.failed ? c.failedSessions : c.okSessions)[io] += 1;
  c.filesIn += s.filesIn;
  c.filesOut += s.filesOut;
  // Bytes and seconds are summed over the same sessions. One without a duration would add bytes
  // but no time and raise the throughput.
  if (s.sec > 0) {
    c.timedBytes = addClamped(c.timedBytes, addClamped(s.rcvd, s.snt));
    c.timedSeconds += s.sec;
  }
  // Months of other years are kept out, except for an all-time statistic, which adds the same
  // month of all years together.
  if (dateKnown_ && (date_.year == settings_.year || st.art.time == StatTime::All)) {
    c.monthConnects[date_.month] += 1;
    c.yearConnects += 1;
  }
}

void Crediting::listCredit(Statistic& st, const SessionRecord& s) {
  std::string_view key = systemKey(s, st.art.modus);
  int32_t cost = costFor(st.art.dir, s);
  // A last caller list stores the call itself and needs no slots. Only the LastN window limits its
  // length, to lastCount.
  if (st.art.modus == StatModus::Last) {
    st.lastCalls.addLastCall(LastCall{.name = key,
                                      .received = static_cast<long double>(s.rcvd),
                                      .sent = static_cast<long double>(s.snt),
                                      .seconds = s.sec,
                                      .cost = cost,
                                      .date = date_,
                                      .time = time_,
                                      .speed = s.spd,
                                      .direction = s.io,
                                      .failed = s.failed,
                                      .filesIn = s.filesIn,
                                      .filesOut = s.filesOut},
                             cfg_.ascendingLastCallStats,
                             st.art.time == StatTime::LastN ? st.lastCount
                                                            : LastCallList::kKeepAll);
    return;
  }
  // Relies on the date, time and week position that credit has just set.
  SlotRange slots = slotsOf(st.art.time, date_, time_, s.sec, weekPos_);
  st.systems.addSystemEntry(key, slots.first, slots.last, s.rcvd, s.snt, s.sec, cost, s.io,
                            slotRulesFor(st, graphicChars_.countMode), s.failed);
}

// Sessions and failed calls both get their row name here, from the address alone, so that they
// meet in the same row. An empty address goes under the placeholder.
std::string_view Crediting::healthKey(std::string_view aka) {
  if (cfg_.aliasesDefined) {
    if (auto alias = aliases_.findAlias(aka)) return *alias;
  }
  return aka.empty() ? kIncomplete : aka;
}

bool Crediting::inGroup(int group, std::string_view aka, int32_t tasknr) const {
  if (group < 1 || group > linkGroups_.count()) return false;
  const LinkGroup& g = linkGroups_.group(group);
  for (int k = 0; k < g.memberCount; ++k) {
    const LinkMember& member = g.members[k];
    if (member.type == MemberType::Line) {
      // A negative number means the line is not known, as for a failed call; line members then
      // cannot match.
      if (tasknr >= 0 && member.matches(intText(tasknr))) return true;
    } else if (member.matches(aka)) {
      return true;
    }
  }
  return false;
}

void Crediting::noteMembersSeen(Statistic& st, const SessionRecord& s) {
  if (!dateKnown_ || st.linkGroup > linkGroups_.count()) return;
  const LinkGroup& g = linkGroups_.group(st.linkGroup);
  for (int k = 0; k < g.memberCount; ++k) {
    const LinkMember& member = g.members[k];
    if (member.type == MemberType::Aka && member.matches(s.aka)) {
      // Filed under the member's pattern, not the session's address, so one session can mark
      // several members that match it.
      st.health.memberSeen(member.pattern, date_);
    }
  }
}

void Crediting::noteMembersInWindow(Statistic& st, std::string_view aka) {
  // The group number is not checked here: callers come only after inGroup has accepted it.
  const LinkGroup& g = linkGroups_.group(st.linkGroup);
  for (int k = 0; k < g.memberCount; ++k) {
    const LinkMember& member = g.members[k];
    if (member.type == MemberType::Aka && member.matches(aka)) {
      st.health.memberInWindow(member.pattern);
    }
  }
}

void Crediting::healthCredit(Statistic& st, const SessionRecord& s) {
  if (st.linkGroup != 0) {
    // Left before any counter is touched, so that the totals cover the same sessions as the rows.
    // Group 0 takes every session.
    if (!inGroup(st.linkGroup, s.aka, s.tasknr)) return;
    noteMembersInWindow(st, s.aka);
  }
  addCounters(st, s);
  st.health.addSession(healthKey(s.aka),
                       HealthSession{.outgoing = s.io == kIoOut,
                                     .failed = s.failed,
                                     .reason = s.reason,
                                     .received = s.rcvd,
                                     .sent = s.snt,
                                     .filesIn = s.filesIn,
                                     .filesOut = s.filesOut,
                                     .seconds = s.sec,
                                     .at = HealthStamp{date_, time_, true}});
}

void Crediting::creditFailedCall(std::string_view aka, std::string_view reason, const Date& date,
                                 const TimeOfDay& time) {
  if (patterns_.akaExcluded(aka)) {
    log_.writeLog(4, lkItem, "excluded!!");
    return;
  }
  for (auto& item : statistics_) {
    Statistic& st = *item;
    // A failed call is an outgoing one, so statistics for incoming sessions pass it over.
    if (!st.wanted || st.art.modus == StatModus::Freq || st.art.dir == StatDir::In) continue;
    const bool grouped = st.art.modus == StatModus::Link ||
                         (st.art.modus == StatModus::Health && st.linkGroup != 0);
    if (grouped && !inGroup(st.linkGroup, aka, -1)) continue;
    st.counters.failedCalls += 1;
    if (st.art.modus == StatModus::Health) {
      // A member that was called is not silent: it has its row.
      if (st.linkGroup != 0) noteMembersInWindow(st, aka);
      st.health.addFailedCall(healthKey(aka), reason, HealthStamp{date, time, true});
    }
  }
}

void Crediting::linkGroupCount(Statistic& st, const SessionRecord& s) {
  // Room for the longest 32-bit number, "-2147483648", and its closing zero.
  char lineText[12];
  std::string_view line;
  bool lineDone = false;
  for (int i = 1; i <= linkGroups_.count(); ++i) {
    const LinkGroup& group = linkGroups_.group(i);
    for (int k = 0; k < group.memberCount; ++k) {
      const LinkMember& member = group.members[k];
      std::string_view value = s.aka;
      if (member.type == MemberType::Line) {
        // The line number is the same for all members, so it is turned into text at most once, and
        // only if a line member turns up.
        if (!lineDone) {
          line = std::string_view(lineText, std::snprintf(lineText, sizeof lineText, "%d", s.tasknr));
          lineDone = true;
        }
        value = line;
      }
      if (!member.matches(value)) continue;
      st.linkConnects[i] += 1;
      // Other groups only have their connects counted; the list and counters belong to the group
      // this statistic was defined for.
      if (st.art.modus == StatModus::Link && st.linkGroup == i) {
        listCredit(st, s);
        addCounters(st, s);
        // Ends this group at the first match, so a session that fits two of its members is listed
        // and totalled once. The remaining groups are still tried.
        break;
      }
    }
  }
}

}  // namespace norvek
