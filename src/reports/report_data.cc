/*
 * Turns the statistic being built into plain summary pairs and table rows, free of any layout.
 * reportDataOf fills the head of a ReportData and passes it to one function chosen by the mode,
 * which appends its own pairs and tables. The small helpers at the top decide how a number becomes
 * a cell, so that money, averages and byte counts are rounded the same way across the modes. The
 * writers put pairs and tables out in the order they were appended. Cells meet their column names
 * by position alone, so a row and its column list have to change together.
 */
#include "reports/report_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "config/statistic_defs.h"
#include "reports/frequest_statistic.h"
#include "reports/health_statistic.h"
#include "reports/last_caller_statistic.h"
#include "reports/mailer_statistic.h"
#include "reports/rank_statistic.h"
#include "reports/report_frame.h"
#include "reports/slot_table.h"
#include "support/dates.h"
#include "support/numbers.h"

namespace norvek {
namespace {

using Row = std::vector<DataCell>;

// The int64_t parameter widens narrower counters first, so the variant ends up with its whole
// number alternative whatever the counter's type.
DataCell whole(int64_t n) { return DataCell(n); }
// Hundredths of money as the amount: two decimals at most.
DataCell money(int64_t hundredths) { return DataCell(static_cast<double>(hundredths) / 100); }
// An average to two decimals, as the text shows it.
DataCell average(double value) {
  // A ratio that is infinite or not a number becomes 0. Otherwise 2.3456 goes to 234.56, rounds to
  // 235 and ends as 2.35.
  return DataCell(std::isfinite(value) ? std::round(value * 100) / 100 : 0.0);
}
// Rounds to the nearest whole number, halves away from zero. lastCallData uses it for speeds too.
DataCell bytes(long double amount) { return DataCell(static_cast<int64_t>(std::llroundl(amount))); }

// Codes other than 0 and 1 give "unknown", so an unexpected value still yields a word.
std::string_view directionWord(int direction) {
  return direction == 0 ? "in" : direction == 1 ? "out" : "unknown";
}

// Works out the first and last day the statistic covers. Calendar windows are derived from the day
// of the run; LastN and All take the dates found in the log, which are kept apart for file
// requests and for mailer sessions.
void setWindow(ReportContext& ctx, ReportData& data) {
  const Statistic& st = ctx.current();
  const RunSettings& s = ctx.settings;
  // Both ends start at the day of the run, which is why the Day case has nothing left to do.
  Date first{s.day, s.month, s.year}, last = first;
  switch (st.art.time) {
    case StatTime::Day:
      break;
    case StatTime::Week:
      first = s.weekTable[0];
      last = s.weekTable[6];
      break;
    case StatTime::Month:
      first = Date{1, s.month, s.year};
      last = Date{daysInMonth(s.month, s.year), s.month, s.year};
      break;
    case StatTime::Year:
      first = Date{1, 1, s.year};
      last = Date{31, 12, s.year};
      break;
    case StatTime::LastN:
    case StatTime::All: {
      const bool freq = st.art.modus == StatModus::Freq;
      first = freq ? s.requestFirstDate : s.mailerFirstDate;
      last = freq ? s.requestLastDate : s.mailerLastDate;
      break;
    }
  }
  // A LastN window with a count of 20 is named "last 20"; the other windows take their fixed name
  // from timeName.
  data.window = st.art.time == StatTime::LastN ? "last " + intText(st.lastCount)
                                               : std::string(timeName(st.art.time));
  // A year or month of 0 stands for no date, and the string stays empty. jsonOf then writes null,
  // and htmlOf leaves out the range when the first date is empty.
  if (first.year > 0 && first.month >= 1) data.firstDate = isoDate(first);
  if (last.year > 0 && last.month >= 1) data.lastDate = isoDate(last);
}

// Connects, data, time and costs of the statistic's counters.
void addCounterSummary(ReportData& data, const StatCounters& c) {
  // The divisor is a double, so averages keep their fraction until llround, and each division is
  // skipped at 0 connects. A speed sum of 28.8 over 2 connects gives 14.4, and times 1000 that is
  // 14400.
  const double n = c.connects;
  data.summary.emplace_back("speed_bps", whole(c.connects == 0 ? 0 : std::llround(c.spdSum / n * 1000)));
  data.summary.emplace_back("duration_seconds", whole(c.secSum));
  data.summary.emplace_back("average_duration_seconds",
                            whole(c.connects == 0 ? 0 : std::llround(c.secSum / n)));
  data.summary.emplace_back("cost_own", money(c.costOwnSum));
  data.summary.emplace_back("cost_other", money(c.costOSum));
  data.summary.emplace_back("bytes_sent", whole(c.sntSum));
  data.summary.emplace_back("bytes_received", whole(c.rcvdSum));
  data.summary.emplace_back("average_bytes_sent",
                            whole(c.connects == 0 ? 0 : std::llround(c.sntSum / n)));
  data.summary.emplace_back("average_bytes_received",
                            whole(c.connects == 0 ? 0 : std::llround(c.rcvdSum / n)));
  // What the FA, TP and FI lines show when switched on.
  data.summary.emplace_back("failed_sessions", whole(c.failedTotal()));
  data.summary.emplace_back("failed_calls", whole(c.failedCalls));
  // 90000 bytes in 60 timed seconds give 1500. Without timed seconds the value is 0 here, while
  // healthNumbers leaves the cell empty.
  data.summary.emplace_back(
      "throughput_bytes_per_second",
      whole(c.timedSeconds <= 0 ? 0
                                : std::llround(static_cast<double>(c.timedBytes) /
                                               static_cast<double>(c.timedSeconds))));
  data.summary.emplace_back("files_in", whole(c.filesIn));
  data.summary.emplace_back("files_out", whole(c.filesOut));
}

// The last two values make it a bar chart: column 0 labels the bars and column 1 sets their
// lengths. Rows start empty and are pushed by the caller as slot and count.
DataTable countTable(std::string name, std::string title, std::string slot) {
  DataTable t{std::move(name), std::move(title), {std::move(slot), "connects"}, {}, 0, 1};
  return t;
}

// Summary first, then one table per time unit that makes sense for the window. A Day gets hours, a
// Week weekdays and hours, a Month days and hours, Year and All months, days and hours, and LastN
// none of these.
void mailerData(ReportContext& ctx, ReportData& data) {
  const Statistic& st = ctx.current();
  const StatCounters& c = st.counters;
  // This total heads the summary and is the base of the link group percentages. The averages in
  // addCounterSummary divide by c.connects instead.
  const int32_t total = windowTotal(st, ctx.settings);
  data.summary.emplace_back("connects", whole(total));
  data.summary.emplace_back("connects_per_hour", average(c.avgHour));
  // A one-day window has no separate daily average, since it would repeat the total.
  if (st.art.time != StatTime::Day) data.summary.emplace_back("connects_per_day", average(c.avgDay));
  if (st.art.time == StatTime::Year) {
    data.summary.emplace_back("connects_per_month", average(c.avgMonth));
  }
  addCounterSummary(data, c);
  data.summaryInCsv = true;

  const StatTime time = st.art.time;
  if (time == StatTime::Year || time == StatTime::All) {
    DataTable months = countTable("months", "Connects per month", "month");
    // Months count from 1 in the array as in the calendar, so element 0 is not read.
    for (int m = 1; m <= 12; ++m) months.rows.push_back({whole(m), whole(c.monthConnects[size_t(m)])});
    data.tables.push_back(std::move(months));
  }
  if (time == StatTime::Week) {
    DataTable days = countTable("weekdays", "Connects per day", "date");
    // For a week the day counters are numbered 1 to 7 by position in the week, while weekTable
    // starts at 0: the date in weekTable[0] belongs to dayConnects[1].
    for (int i = 0; i < 7; ++i) {
      days.rows.push_back({isoDate(ctx.settings.weekTable[size_t(i)]),
                           whole(c.dayConnects[size_t(i + 1)])});
    }
    data.tables.push_back(std::move(days));
  }
  if (time == StatTime::Month || time == StatTime::Year || time == StatTime::All) {
    // Here the same counters are indexed by day of the month. A month window stops at its real
    // length, 30 rows for April; Year and All add up several months and so need all 31.
    const int n = time == StatTime::Month ? daysInMonth(ctx.settings.month, ctx.settings.year) : 31;
    DataTable days = countTable("days", "Connects per day of the month", "day");
    for (int d = 1; d <= n; ++d) days.rows.push_back({whole(d), whole(c.dayConnects[size_t(d)])});
    data.tables.push_back(std::move(days));
  }
  if (time != StatTime::LastN) {
    DataTable hours = countTable("hours", "Connects per hour", "hour");
    // Hours count from 0, unlike months and days, so the index is the hour itself.
    for (int h = 0; h < 24; ++h) hours.rows.push_back({whole(h), whole(c.hourConnects[size_t(h)])});
    data.tables.push_back(std::move(hours));
  }
  if (ctx.switchOn(swLinkGroups)) {
    DataTable groups{"link_groups", "Link groups", {"group", "connects", "percent"}, {}, 0, 1};
    // Groups are numbered from 1. The configuration may define more than the statistic has room to
    // count, so the smaller number ends the loop.
    const int n = std::min(ctx.linkGroups.count(), Statistic::kMaxLinkGroups);
    for (int k = 1; k <= n; ++k) {
      const int32_t connects = st.linkConnects[size_t(k)];
      groups.rows.push_back({ctx.linkGroups.group(k).description, whole(connects),
                             whole(linkPercent(connects, total))});
    }
    data.tables.push_back(std::move(groups));
  }
}

// Serves the Line, Link and System modes, which share one row layout and differ in their names, in
// how a row is labelled and in how a slot is marked.
void systemTableData(ReportContext& ctx, ReportData& data) {
  const Statistic& st = ctx.current();
  const bool line = st.art.modus == StatModus::Line;
  const bool link = st.art.modus == StatModus::Link;
  data.summary.emplace_back("connects", whole(st.counters.connects));
  data.summary.emplace_back(line ? "lines" : link ? "sessions" : "systems",
                            whole(static_cast<int64_t>(st.systems.size())));
  addCounterSummary(data, st.counters);
  // No chart is drawn. The final 1 makes "slots" the marks column, which htmlTable sets in a
  // fixed-width font so that the slots of different rows line up.
  DataTable rows{line ? "lines" : link ? "sessions" : "systems",
                 line ? "Lines" : link ? "Sessions" : "Systems",
                 {line ? "line" : "system", "slots", "connects", "bytes_received", "bytes_sent",
                  "duration_seconds", "cost"},
                 {},
                 -1,
                 -1,
                 1};
  // The marks of the text's time columns, from the window's first slot.
  const SlotAxis axis = slotAxisOf(st.art.time == StatTime::All ? StatTime::Year : st.art.time);
  // Marks tell the directions apart only if the statistic covers both and the cells do not show
  // counts.
  const bool directionStates = !ctx.chars.countMode && st.art.dir == StatDir::InOut;
  for (const SystemEntry& entry : st.systems) {
    // In a line statistic the entry's name is the line number as text; it is parsed and looked up
    // to get the configured name.
    DataCell name = line ? DataCell(ctx.lineNames.lineName(valInt(entry.name))) : DataCell(entry.name);
    std::string marks;
    for (int slot = axis.first; slot <= axis.last; ++slot) {
      marks += slotCellText(ctx, entry.slots[size_t(slot)], directionStates, link);
    }
    rows.rows.push_back({name, marks, whole(entry.connects), bytes(entry.received),
                         bytes(entry.sent), whole(entry.duration), money(entry.cost)});
  }
  data.tables.push_back(std::move(rows));
}

// Walks the ranking once, numbering the rows and adding up the amounts. The summary has to wait
// for the end of the loop, because both of its leading values come from it.
void rankData(ReportContext& ctx, ReportData& data) {
  const Statistic& st = ctx.current();
  const bool byCost = st.art.modus == StatModus::Cost;
  int64_t sum = 0;
  DataTable ranking{"ranking", byCost ? "Costs per system" : "Connects per system",
                    {"rank", "system", byCost ? "cost" : "connects"}, {}, 1, 2};
  int64_t rank = 0;
  // Amounts are hundredths of money or plain connects, depending on byCost. The sum stays whole
  // until the end: costs of 150 and 275 add up to 425 and show as 4.25.
  for (const RankElement& e : rankingOf(st.systems, byCost)) {
    ranking.rows.push_back({whole(++rank), e.name, byCost ? money(e.amount) : whole(e.amount)});
    sum += e.amount;
  }
  // After the loop the last rank given is also the number of systems, 0 for an empty ranking.
  data.summary.emplace_back("systems", whole(rank));
  data.summary.emplace_back(byCost ? "cost" : "connects", byCost ? money(sum) : whole(sum));
  addCounterSummary(data, st.counters);
  data.tables.push_back(std::move(ranking));
}

// Lists single calls and counts them afresh, so that the summary describes just the rows shown and
// not what else the statistic has counted.
void lastCallData(ReportContext& ctx, ReportData& data) {
  const Statistic& st = ctx.current();
  DataTable calls{"calls", "Calls",
                  {"time", "direction", "system", "bytes_received", "bytes_sent",
                   "duration_seconds", "cost", "speed_bps"},
                  {},
                  -1,
                  -1};
  // A local set of counters, filled in the loop and passed to addCounterSummary in place of the
  // statistic's own.
  StatCounters c;
  // Failed calls are not listed: the window's count is the statistic's.
  c.failedCalls = st.counters.failedCalls;
  int64_t in = 0, out = 0;
  for (const LastCallEntry* listed : listedCalls(st, ctx.cfg.ascendingLastCallStats)) {
    const LastCallEntry& call = *listed;
    // The cells follow the column list above. A speed of 33.6 is multiplied by 1000 and written as
    // 33600.
    calls.rows.push_back({isoDateTime(Date{call.day, call.month, call.year},
                                      TimeOfDay{call.hour, call.minute, call.second}),
                          std::string(directionWord(call.direction)), call.name,
                          bytes(call.received), bytes(call.sent), whole(call.duration),
                          money(call.cost), bytes(call.speed * 1000)});
    // Each listed call feeds the same counters that the other modes bring along ready made. Its
    // cost goes to the own sum for direction 1 and to the other sum for direction 0; direction 2
    // adds no cost.
    ++c.connects;
    c.spdSum += static_cast<double>(call.speed);
    c.secSum += call.duration;
    (call.direction == 1 ? c.costOwnSum : c.costOSum) += call.direction == 2 ? 0 : call.cost;
    // Rounded call by call, as the row's cell is, so that the total equals the sum of the column.
    // Two calls of 10.5 bytes show as 11 each and total 22, not 21.
    c.sntSum += static_cast<int64_t>(std::llroundl(call.sent));
    c.rcvdSum += static_cast<int64_t>(std::llroundl(call.received));
    (call.failed ? c.failedSessions : c.okSessions)[call.direction < 3 ? call.direction : 2] += 1;
    c.filesIn += call.filesIn;
    c.filesOut += call.filesOut;
    // A call without duration has no rate, so neither its bytes nor its seconds enter the
    // throughput.
    if (call.duration > 0) {
      c.timedBytes += static_cast<int64_t>(std::llroundl(call.received + call.sent));
      c.timedSeconds += call.duration;
    }
    in += call.direction == 0;
    out += call.direction == 1;
  }
  data.summary.emplace_back("connects", whole(c.connects));
  // Calls of unknown direction count in "connects" alone, so in and out together can be less than
  // the total.
  data.summary.emplace_back("connects_in", whole(in));
  data.summary.emplace_back("connects_out", whole(out));
  addCounterSummary(data, c);
  data.tables.push_back(std::move(calls));
}

// Reads the request counters and not the session counters, which is why it writes its own speed
// and bytes and does not call addCounterSummary.
void frequestData(ReportContext& ctx, ReportData& data) {
  const RequestData& r = ctx.current().requests;
  data.summary.emplace_back("request_connects", whole(r.requestConnects));
  data.summary.emplace_back("requested_files", whole(r.requestedFiles));
  data.summary.emplace_back(
      "speed_bps",
      whole(r.requestConnects == 0 ? 0 : std::llround(r.speedSum * 1000 / r.requestConnects)));
  data.summary.emplace_back("bytes_sent", whole(r.bytesSent));
  DataTable top{"most_requested", "Most requested files", {"rank", "file", "requests", "percent"},
                {}, 1, 2};
  int64_t rank = 0;
  const double files = r.requestedFiles;
  for (const RankedFile& f : mostRequested(r, ctx.cfg.freqTopNumber)) {
    // The product is 0 when no files were requested, which keeps the division from running on 0.
    // With 8 files requested, one asked for 3 times gets 37.5.
    const double percent = files * f.count == 0 ? 0.0 : f.count * 100.0 / files;
    top.rows.push_back({whole(++rank), f.name, whole(f.count), average(percent)});
  }
  data.tables.push_back(std::move(top));
  DataTable last{"last_requested", "Last requested files", {"time", "file"}, {}, -1, -1};
  // The setting is a ceiling: fewer stored requests shorten the list. Entries skipped below still
  // use up a place, so 10 with one blank name give 9 rows.
  const int shown = std::min(ctx.cfg.freqLastNumber, static_cast<int>(r.lastRequests.size()));
  for (int i = 0; i < shown; ++i) {
    const LastRequest& e = r.lastRequests[size_t(i)];
    if (e.name.empty()) continue;  // as the text report skips it
    // These entries are read to the minute, so the seconds are written as 00.
    last.rows.push_back({isoDateTime(Date{e.day, e.month, e.year}, TimeOfDay{e.hour, e.minute, 0}),
                         e.name});
  }
  data.tables.push_back(std::move(last));
}

// The numbers of a health row, in the order of kHealthNumbers; nothing
// where the text shows "-".
constexpr const char* kHealthNumbers[] = {
    "sessions_in", "sessions_out", "ok",       "failed",    "failed_calls",
    "ok_percent",  "bytes_received", "bytes_sent", "files_in", "files_out",
    "throughput_bytes_per_second"};

// Used for the rows and for the total, so both follow one order. A value added here needs its name
// at the same place in kHealthNumbers.
Row healthNumbers(const HealthEntry& e) {
  // Widened before the addition so that the sum cannot overflow 32 bits. With 8 sessions, 7 of
  // them ok, and 1 failed call there are 9 tries: 7000 / 9 rounds to 778, shown as 77.8.
  const int64_t tries = int64_t{e.sessions()} + e.failedCalls;
  // One decimal, as the text shows the share.
  const DataCell okPercent =
      tries == 0 ? DataCell() : DataCell(std::round(static_cast<double>(e.ok) * 1000 / tries) / 10);
  const DataCell throughput =
      e.timedSeconds <= 0 ? DataCell()
                          : whole(std::llround(static_cast<double>(e.timedBytes) /
                                               static_cast<double>(e.timedSeconds)));
  return {whole(e.sessionsIn), whole(e.sessionsOut), whole(e.ok),       whole(e.failed),
          whole(e.failedCalls), okPercent,           whole(e.received), whole(e.sent),
          whole(e.filesIn),    whole(e.filesOut),    throughput};
}

// A system without a result gets an empty cell, which is null in JSON and blank in CSV and HTML.
DataCell resultWord(HealthResult result) {
  switch (result) {
    case HealthResult::Ok: return std::string("ok");
    case HealthResult::Failed: return std::string("failed");
    case HealthResult::CallFailed: return std::string("call_failed");
    case HealthResult::None: break;
  }
  return DataCell();
}

// Orders its tables by urgency: members not seen, systems worst first, then the reasons added up
// over the systems.
void healthData(ReportContext& ctx, ReportData& data) {
  const Statistic& st = ctx.current();
  const std::vector<const HealthEntry*> entries = st.health.worstFirst();
  const int64_t failing = std::count_if(entries.begin(), entries.end(),
                                        [](const HealthEntry* e) { return e->failing(); });
  data.summary.emplace_back("systems", whole(static_cast<int64_t>(entries.size())));
  data.summary.emplace_back("failing", whole(failing));
  const Row total = healthNumbers(healthTotal(st.health));
  // Pairs the total with the column names by index, so the two lists must have the same length.
  for (size_t i = 0; i < total.size(); ++i) data.summary.emplace_back(kHealthNumbers[i], total[i]);
  data.summaryInCsv = true;

  // The table of silent members needs a list of who was expected, so it is built only for a
  // statistic tied to a link group. A member with day 0 has no known last date and gets an empty
  // cell.
  if (st.linkGroup != 0) {
    DataTable silent{"not_seen", "Members not seen", {"system", "last_seen"}, {}, -1, -1};
    for (const NotSeenMember& m : notSeenMembers(ctx, st)) {
      silent.rows.push_back(
          {m.name, m.lastSeen.day >= 1 ? DataCell(isoDate(m.lastSeen)) : DataCell()});
    }
    data.summary.emplace_back("not_seen", whole(static_cast<int64_t>(silent.rows.size())));
    data.tables.push_back(std::move(silent));
  }

  DataTable rows{"systems", "Systems", {"system", "status"}, {}, -1, -1};
  // Columns are put together in the same three steps as the rows below: two leading names, the
  // health numbers, then four trailing ones.
  rows.columns.insert(rows.columns.end(), std::begin(kHealthNumbers), std::end(kHealthNumbers));
  for (const char* column : {"last_ok", "last_result", "top_reason", "top_reason_count"}) {
    rows.columns.push_back(column);
  }
  // Column 1 is "status". The word has to match the one written into the row below and the
  // tr.failing rules in the page's style.
  rows.alertColumn = 1;
  rows.alertValue = "failing";
  for (const HealthEntry* e : entries) {
    Row row{e->name, std::string(e->failing() ? "failing" : "ok")};
    Row numbers = healthNumbers(*e);
    row.insert(row.end(), numbers.begin(), numbers.end());
    row.push_back(e->lastOk.known ? DataCell(isoDateTime(e->lastOk.date, e->lastOk.time))
                                  : DataCell());
    row.push_back(resultWord(e->lastResult));
    const std::string_view reason = e->topReason();
    row.push_back(reason.empty() ? DataCell() : DataCell(std::string(reason)));
    // The find result is used directly, which relies on topReason returning a key of the reasons
    // map whenever it is not empty.
    row.push_back(reason.empty() ? DataCell() : whole(e->reasons.find(reason)->second));
    rows.rows.push_back(std::move(row));
  }
  data.tables.push_back(std::move(rows));

  DataTable reasons{"reasons", "Failure reasons", {"reason", "count"}, {}, 0, 1};
  for (const auto& [reason, count] : st.health.reasonsByCount()) {
    reasons.rows.push_back({std::string(reason), whole(count)});
  }
  data.tables.push_back(std::move(reasons));
}

}  // namespace

// Fields are padded with zeros, so March 7 gives "03-07" and dates with four-digit years sort as
// text.
std::string isoDate(const Date& d) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

std::string isoDateTime(const Date& d, const TimeOfDay& t) {
  char text[24];
  std::snprintf(text, sizeof text, "T%02d:%02d:%02d", t.hour, t.minute, t.second);
  return isoDate(d) + text;
}

std::string isoStamp(const DateTime& t) {
  const int offset = t.utcOffsetSeconds;
  // The sign is set apart first, because a negative remainder would print a second minus. An
  // offset of -12600 seconds becomes 210 minutes, then 3 and 30, and ends as "-03:30".
  const int minutes = (offset < 0 ? -offset : offset) / 60;
  char zone[16];
  std::snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60 % 100,
                minutes % 60);
  return isoDateTime(Date{t.day, t.month, t.year}, TimeOfDay{t.hour, t.minute, t.second}) + zone;
}

// The context's statistic must be set before the call, as current() dereferences it at once.
ReportData reportDataOf(ReportContext& ctx) {
  const Statistic& st = ctx.current();
  ReportData data;
  data.title = headline(ctx);
  data.mode = modusName(st.art.modus);
  if (st.art.modus != StatModus::Freq) {
    // The words of the configuration, not the progress line's "inOut".
    data.direction = st.art.dir == StatDir::InOut ? "inout" : std::string(dirName(st.art.dir));
  }
  setWindow(ctx, data);
  data.generated = isoStamp(ctx.rep.platform().now());
  // Each mode has its own case and there is no default, so a compiler that checks enum switches
  // can point out a new mode without one.
  switch (st.art.modus) {
    case StatModus::Mailer:
      mailerData(ctx, data);
      break;
    case StatModus::Line:
    case StatModus::System:
    case StatModus::Link:
      systemTableData(ctx, data);
      break;
    case StatModus::Top:
    case StatModus::Cost:
      rankData(ctx, data);
      break;
    case StatModus::Last:
      lastCallData(ctx, data);
      break;
    case StatModus::Freq:
      frequestData(ctx, data);
      break;
    case StatModus::Health:
      healthData(ctx, data);
      break;
  }
  return data;
}

}  // namespace norvek
