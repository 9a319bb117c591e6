// Crediting a finished session to every statistic whose window and
// direction it fits: counters, system and last-call lists, link groups.
#pragma once

#include <string>
#include <string_view>

#include "config/config.h"
#include "logs/session_record.h"
#include "logs/session_sink.h"
#include "platform/charset.h"
#include "support/date.h"
#include "support/debug_log.h"

namespace norvek {

// The time axis part a session covered, as the system list marks it.
// first > last marks nothing (a session whose date is not known).
struct SlotRange {
  int first = 0;
  int last = 0;
};

// Slots of a session starting at `date` `time` lasting `sec` seconds, for
// a statistic with window `window`; `weekPos` is the date's position 1..7
// in the week table (0 when it is not there).
SlotRange slotsOf(StatTime window, const Date& date, const TimeOfDay& time, int32_t sec,
                  int weekPos);

class Crediting {
 public:
  Crediting(StatisticList& statistics, const CfgSettings& cfg, const RunSettings& settings,
            const LinkGroups& linkGroups, const Aliases& aliases, const PatternTrees& patterns,
            const GraphicChars& graphicChars, DebugLog& log)
      : statistics_(statistics), cfg_(cfg), settings_(settings), linkGroups_(linkGroups),
        aliases_(aliases), patterns_(patterns), graphicChars_(graphicChars), log_(log) {}
  Crediting(Config& config, DebugLog& log)
      : Crediting(config.statistics, config.cfg, config.settings, config.linkGroups,
                  config.aliases, config.patterns, config.graphicChars, log) {}

  // EXCLUDE_AKA without INCLUDE_AKA matches: the session is not counted.
  // Logs "excluded!!".
  bool excluded(const SessionRecord& session);
  // The "afterConnect: " trace line with the session's date and time.
  void logAfterConnect(const Date& date, const TimeOfDay& time);
  // Credits the session, dated `date` `time`, to the statistics whose
  // `wanted` flag is set and whose direction fits.
  void credit(const SessionRecord& session, const Date& date, const TimeOfDay& time);

  // A call to `aka` that never became a session, dated `date` `time`:
  // counted for the statistics whose `wanted` flag is set and that count
  // outgoing calls; never as a connect.
  void creditFailedCall(std::string_view aka, std::string_view reason, const Date& date,
                        const TimeOfDay& time);

  // Every session credited to a statistic goes to `sink` too; nullptr
  // for none.
  void setSessionSink(SessionSink* sink) { sink_ = sink; }

  // Sessions credited so far; a last-N window may change with each.
  int64_t credits() const { return credits_; }

  // The name a list files the session under, for a statistic of `modus`.
  std::string_view systemKey(const SessionRecord& session, StatModus modus);

  // The character set of the names in the log being read (its CHARSET=).
  TextCharset nameCharset = TextCharset::Auto;

 private:
  void addCounters(Statistic& statistic, const SessionRecord& session);
  void listCredit(Statistic& statistic, const SessionRecord& session);
  void linkGroupCount(Statistic& statistic, const SessionRecord& session);
  void healthCredit(Statistic& statistic, const SessionRecord& session);
  // A link health statistic of a group notes when each member was last
  // seen, whatever its own window.
  void noteMembersSeen(Statistic& statistic, const SessionRecord& session);
  // The members of the statistic's group that `aka` is, as active in its
  // window.
  void noteMembersInWindow(Statistic& statistic, std::string_view aka);
  // Whether a session of `aka` on line `tasknr` belongs to link group
  // `group`; a failed call (tasknr < 0) matches address members only.
  bool inGroup(int group, std::string_view aka, int32_t tasknr) const;
  // The name a health list files a system under: its address, or its
  // alias. Names are not used, so that calls and sessions meet in a row.
  std::string_view healthKey(std::string_view aka);

  StatisticList& statistics_;
  const CfgSettings& cfg_;
  const RunSettings& settings_;
  const LinkGroups& linkGroups_;
  const Aliases& aliases_;
  const PatternTrees& patterns_;
  const GraphicChars& graphicChars_;  // COUNTMODE; slot bytes of names
  DebugLog& log_;

  // The session being credited.
  Date date_;
  TimeOfDay time_;
  int weekPos_ = 0;  // position of date_ in the week table, 0: not there
  bool dateKnown_ = false;
  std::string key_;  // reused for every key
  int64_t credits_ = 0;
  SessionSink* sink_ = nullptr;
};

}  // namespace norvek
