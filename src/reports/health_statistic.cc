/*
 * Builds the link health table from the current statistic's health list and sends it line by line
 * through ctx.reportLine. The order is fixed: heads, group members not seen, two lines per system
 * with the worst first, the total, and the reasons. The total is summed into an ordinary
 * HealthEntry, so it passes through the same row builder as a system and gets the same columns and
 * ratios. Text of free length is cut so that it stays on the page, and the statistic itself is
 * only read.
 */
#include "reports/health_statistic.h"

#include <iterator>
#include <string>

#include "reports/summary_lines.h"
#include "reports/table_columns.h"
#include "support/dates.h"
#include "support/numbers.h"
#include "support/text.h"
#include "support/units.h"

namespace norvek {
namespace {

using G = GraphicChar;
using K = LangKey;

// The sum the column widths have to keep: 17 for the name, five times 5, then 6, 7, 7, 9 and 8
// make 79. Widening one column means narrowing another.
constexpr int kPageWidth = 79;
constexpr int kNameWidth = 17;

// The columns after the name, each right-aligned in its width with a blank
// before its value; the widths add up to the page with the name's.
struct Column {
  K head;
  int width;
};
// The order is shared with the values array in rowText, which is read by the same index. A column
// added here needs its value at the same place there, or the loop reads past the end of that
// array.
constexpr Column kColumns[] = {
    {K::HEALTHIN, 5},    {K::HEALTHOUT, 5},      {K::HEALTHOK, 5},    {K::HEALTHFAILED, 5},
    {K::HEALTHCALLS, 5}, {K::HEALTHRATIO, 6},    {K::STATHEADERRCVD, 7}, {K::STATHEADERSENT, 7},
    {K::HEALTHFILES, 9}, {K::HEALTHTHROUGHPUT, 8},
};

std::string cutToPage(std::string text) { return cutTo(std::move(text), size_t(kPageWidth)); }

// What a row shows: a system's entry or the total of all.
std::string rowText(const ReportContext& ctx, std::string_view name, const HealthEntry& e) {
  const bool kOnly = ctx.cfg.kbyteOnly;
  // Failed calls count as attempts although no session came of them: 3 good sessions, 1 failed one
  // and 1 failed call give 3 of 5, or 60%. Without any attempt there is no ratio, and the row
  // shows "-" instead of dividing by zero.
  const int64_t tries = int64_t{e.sessions()} + e.failedCalls;
  // The lengths passed on stay one below the column width, which leaves the blank in front. The
  // files column fits the same way: 4 + 1 + 3 = 8 characters in a width of 9.
  const auto count = [](int64_t n, size_t length) { return countText(static_cast<double>(n), length); };
  const std::string values[] = {
      count(e.sessionsIn, 4),
      count(e.sessionsOut, 4),
      count(e.ok, 4),
      count(e.failed, 4),
      count(e.failedCalls, 4),
      tries == 0 ? std::string("-") : percentText(e.ok, tries),
      sizeText(static_cast<double>(e.received), kOnly, 6),
      sizeText(static_cast<double>(e.sent), kOnly, 6),
      count(e.filesIn, 4) + "/" + count(e.filesOut, 3),
      e.timedSeconds <= 0
          ? std::string("-")
          : sizeText(static_cast<double>(e.timedBytes) / static_cast<double>(e.timedSeconds),
                     kOnly, 5) + "/s",
  };
  // Cut to 16 characters plus a blank, so that a long name can't run into the first number.
  std::string line = fitLeft(name, kNameWidth - 1) + " ";
  for (size_t i = 0; i < std::size(kColumns); ++i) line += inColumn(values[i], kColumns[i].width);
  return line;
}

std::string stampText(const ReportContext& ctx, const HealthStamp& at) {
  return at.known ? dateText(at.date) + " " + timeText(at.time) : ctx.text(K::HEALTHNEVER);
}

// The switch has no default: a result without a case of its own ends up as "-", like None.
std::string resultText(const ReportContext& ctx, HealthResult result) {
  switch (result) {
    case HealthResult::Ok: return ctx.text(K::RESULTOK);
    case HealthResult::Failed: return ctx.text(K::RESULTFAILED);
    case HealthResult::CallFailed: return ctx.text(K::RESULTCALLFAILED);
    case HealthResult::None: break;
  }
  return "-";
}

// The line under a row: last OK session, last result, most frequent reason
// with its count, the reason cut so that the count stays on the page.
std::string historyText(const ReportContext& ctx, const HealthEntry& e) {
  const std::string& colon = ctx.glyph(G::COLON);
  std::string line = "   " + ctx.text(K::HEALTHLASTOK) + colon + " " + stampText(ctx, e.lastOk) +
                     ", " + ctx.text(K::HEALTHLAST) + colon + " " + resultText(ctx, e.lastResult);
  // An empty reason means none was recorded. Any other must be a key of e.reasons, because the
  // count is fetched below without checking the result of find.
  std::string_view reason = e.topReason();
  if (!reason.empty()) {
    const std::string label = ", " + ctx.text(K::HEALTHREASON) + colon + " ";
    const std::string count = " (" + intText(e.reasons.find(reason)->second) + ")";
    // The count is reserved before the reason is cut. With 50 characters in the line, a label of
    // 10 and " (3)", 79 - 64 leaves 15 for the reason. With no room left, label, reason and count
    // are dropped together.
    const int room = kPageWidth - static_cast<int>(line.size() + label.size() + count.size());
    if (room > 0) line += label + std::string(reason.substr(0, size_t(room))) + count;
  }
  return cutToPage(line);
}

// Members of the reported group that had no session in the window.
void writeNotSeen(ReportContext& ctx, const Statistic& st) {
  for (const NotSeenMember& member : notSeenMembers(ctx, st)) {
    // A default Date, whose day is below 1, stands for a member without any session read.
    const std::string when =
        member.lastSeen.day >= 1 ? dateText(member.lastSeen) : ctx.text(K::HEALTHNEVER);
    ctx.reportLine(cutToPage(fitLeft(member.name, kNameWidth - 1) + " " +
                             ctx.text(K::HEALTHNOTSEEN) + ", " + ctx.text(K::HEALTHLASTSEEN) +
                             " " + when));
  }
}

void writeReasons(ReportContext& ctx, const HealthList& health) {
  ctx.reportLine(ctx.text(K::HEALTHREASONS));
  const auto reasons = health.reasonsByCount();
  // Eight blanks put the "none" text where the reasons start: a count of 6 characters and two
  // blanks.
  if (reasons.empty()) ctx.reportLine(std::string(8, ' ') + ctx.text(K::HEALTHNONE));
  for (const auto& [reason, count] : reasons) {
    ctx.reportLine(cutToPage(fitRight(intText(count), 6) + "  " + std::string(reason)));
  }
}

}  // namespace

std::vector<NotSeenMember> notSeenMembers(const ReportContext& ctx, const Statistic& st) {
  std::vector<NotSeenMember> list;
  // Groups are numbered from 1. A statistic without a valid group gives an empty list, so
  // writeNotSeen prints nothing and group() is not asked for a number out of range.
  if (st.linkGroup < 1 || st.linkGroup > ctx.linkGroups.count()) return list;
  const LinkGroup& group = ctx.linkGroups.group(st.linkGroup);
  for (int k = 0; k < group.memberCount; ++k) {
    const LinkMember& member = group.members[k];
    // Both lookups in the health list take the pattern as configured, including a final '|'. Only
    // the name to be shown loses it, so stripping the pattern earlier would change what is looked
    // up.
    if (member.type != MemberType::Aka || st.health.memberWasInWindow(member.pattern)) continue;
    std::string_view name = member.pattern;
    if (name.ends_with('|')) name.remove_suffix(1);
    list.push_back({std::string(name), st.health.lastSeen(member.pattern)});
  }
  return list;
}

// Bytes and seconds are summed apart, so the total's throughput is weighted by time: 1000 bytes in
// 10 s and 100 bytes in 100 s give 1100 / 110 = 10 a second, not the mean of 100 and 1. Name,
// stamps and reasons stay empty, which is why the total row gets no history line.
HealthEntry healthTotal(const HealthList& health) {
  HealthEntry total;
  for (const HealthEntry* e : health.worstFirst()) {
    total.sessionsIn += e->sessionsIn;
    total.sessionsOut += e->sessionsOut;
    total.ok += e->ok;
    total.failed += e->failed;
    total.failedCalls += e->failedCalls;
    total.received += e->received;
    total.sent += e->sent;
    total.filesIn += e->filesIn;
    total.filesOut += e->filesOut;
    total.timedBytes += e->timedBytes;
    total.timedSeconds += e->timedSeconds;
  }
  return total;
}

void writeHealthStatistic(ReportContext& ctx) {
  const Statistic& st = ctx.current();
  const std::string rule = ctx.glyphs(G::HORIZLINE, kPageWidth);

  std::string heads = fitLeft(ctx.text(K::HEALTHSYSTEM), kNameWidth);
  for (const Column& column : kColumns) heads += fitRight(ctx.text(column.head), column.width);
  ctx.reportLine(heads);
  ctx.reportLine(rule);

  writeNotSeen(ctx, st);
  for (const HealthEntry* e : st.health.worstFirst()) {
    ctx.reportLine(rowText(ctx, e->name, *e));
    ctx.reportLine(historyText(ctx, *e));
  }
  ctx.reportLine(rule);
  ctx.reportLine(rowText(ctx, ctx.text(K::TOTAL), healthTotal(st.health)));
  ctx.reportLine("");
  writeReasons(ctx, st.health);
}

}  // namespace norvek
