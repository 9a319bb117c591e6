/*
 * Prints the listed calls as a centred table with a block for each day, and rebuilds the
 * statistic's counters from those same calls on the way. listedCalls picks the calls;
 * LastCallerList::write walks them once, opens a block when the date changes and closes it with
 * writeSubtotal. The subtotal moves the day's connects and bytes into the counters, while the
 * other sums are added call by call. Averages and totals come last because they read the finished
 * counters, and writeSummaryLines reports from them too.
 */
#include "reports/last_caller_statistic.h"

#include <cstdint>
#include <string>

#include "reports/summary_lines.h"
#include "reports/table_columns.h"
#include "support/dates.h"
#include "support/numbers.h"
#include "support/text.h"

namespace norvek {
namespace {

using G = GraphicChar;
using K = LangKey;

constexpr int kPageWidth = 79;
constexpr int kNameWidth = 30;

// "1/0= -" when nothing went out; a day or a run without outgoing calls
// has no ratio.
std::string ratioText(int64_t in, int64_t out) {
  // The caller has to rule out an out count of 0 and print "-" itself; the division here would
  // give infinity or not-a-number.
  return realText2(static_cast<double>(in) / static_cast<double>(out));
}

// Holds the running sums of one report. They start at zero and write() does not reset them all, so
// an object serves for a single call of write().
class LastCallerList {
 public:
  explicit LastCallerList(ReportContext& ctx)
      : ctx_(ctx),
        st_(ctx.current()),
        withCosts_(ctx.switchOn(swCostsInLineStat)),
        bothWays_(st_.art.dir == StatDir::InOut),
        markFailed_(ctx.switchOn(swFailures)),
        fill_(withCosts_ ? 22 : 16) {}

  void write() {
    StatCounters& c = st_.counters;
    // Crediting gave this mode nothing; what follows counts the listed calls.
    c.connects = 0;
    // The resets cover each counter that the loop and writeSubtotal add to. One added there needs
    // its reset here, or whatever it held before is counted in.
    c.spdSum = 0;
    c.secSum = 0;
    c.costOwnSum = c.costOSum = 0;
    c.sntSum = c.rcvdSum = 0;
    // Indexed by direction: 0 incoming, 1 outgoing, and slot 2 for anything else, so a direction
    // above 2 can't write past the array.
    c.okSessions.fill(0);
    c.failedSessions.fill(0);
    c.filesIn = c.filesOut = 0;
    c.timedBytes = c.timedSeconds = 0;

    tableLine(headRule());
    for (const LastCallEntry* listed : listedCalls(st_, ctx_.cfg.ascendingLastCallStats)) {
      const LastCallEntry& call = *listed;
      ++calls_;
      // group_ starts as 0.0.0, so the first call opens a block as well. Blocks follow changes of
      // date, not distinct dates: calls of one day have to stand together in the list or the day
      // appears twice.
      if (call.day != group_.day || call.month != group_.month || call.year != group_.year) {
        // calls_ already includes this call, so a value above 1 means that an earlier block is
        // still open. The subtotal must be written before the day sums are cleared below.
        if (calls_ > 1) writeSubtotal();
        tableLine(dayHeader(call));
        group_ = Date{call.day, call.month, call.year};
        dayCalls_ = 0;
        dayRcvd_ = daySnt_ = 0;
        daySec_ = dayCost_ = 0;
      }
      // The cost of an incoming call goes to the other side's sum, that of an outgoing call to our
      // own. A call of unknown direction enters neither, though its cost still shows in the day's
      // subtotal.
      if (call.direction == 0) {
        ++inTotal_;
        ++dayIn_;
        c.costOSum += call.cost;
      } else if (call.direction == 1) {
        ++outTotal_;
        ++dayOut_;
        c.costOwnSum += call.cost;
      }
      tableLine(callLine(call));
      ++dayCalls_;
      dayRcvd_ += call.received;
      daySnt_ += call.sent;
      dayCost_ += call.cost;
      daySec_ += call.duration;
      c.spdSum += static_cast<double>(call.speed);
      c.secSum += call.duration;
      (call.failed ? c.failedSessions : c.okSessions)[call.direction < 3 ? call.direction : 2] += 1;
      c.filesIn += call.filesIn;
      c.filesOut += call.filesOut;
      // Calls without a duration add neither bytes nor seconds, so that bytes without time can't
      // raise the throughput.
      if (call.duration > 0) {
        addBytes(c.timedBytes, call.received + call.sent);
        c.timedSeconds += call.duration;
      }
    }
    // Also for an empty list: the table then shows one subtotal of nothing.
    writeSubtotal();
    tableLine(glyph(G::EDGEBOTTOMLEFT) + rule(37) + glyph(G::CROSSBOTTOM) + rule(fill_) +
              glyph(G::EDGEBOTTOMRIGHT));

    // days_ counts the subtotals written, that is the days with calls and not the days of the
    // window: 5 calls on 3 such days give 1.67. An empty list has one subtotal and gives 0.
    c.avgDay = days_ == 0 ? 0 : static_cast<double>(calls_) / static_cast<double>(days_);
    c.avgHour = c.avgDay / 24;
    writeTotals();
  }

 private:
  std::string glyph(G entry) const { return ctx_.glyph(entry); }
  std::string rule(int n) const { return ctx_.glyphs(G::HORIZLINE, n); }
  // Every table line is centred as built; the pieces before the first
  // bar have fixed widths, so the bars stand in one column.
  void tableLine(const std::string& text) { ctx_.reportLine(centerText(text, kPageWidth)); }

  // The single rule character and the column heads together fill the same width as fill_, so the
  // corner stands above the one at the bottom.
  std::string headRule() const {
    return glyph(G::EDGETOPLEFT) + rule(37) + glyph(G::CROSSMIDDLE) + glyph(G::HORIZLINE) +
           tableHeads(ctx_, withCosts_) + glyph(G::EDGETOPRIGHT);
  }

  std::string dayHeader(const LastCallEntry& call) const {
    const std::string date = " " +
                             ctx_.lang.dayName(dayOfWeek(call.day, call.month, call.year)).substr(0, 3) +
                             ", " + dateText(Date{call.day, call.month, call.year}) + " " +
                             glyph(G::CROSSMIDDLE);
    // The date text already ends with the cross, hence 38 and not 37: " mon, 06.03.2000 " and the
    // cross take 18, which leaves a rule of 20 and the cross in the bars' column.
    return glyph(G::CROSSLEFT) + rule(38 - static_cast<int>(date.size())) + date + rule(fill_) +
           glyph(G::CROSSRIGHT);
  }

  std::string callLine(const LastCallEntry& call) const {
    std::string name;
    if (bothWays_) {
      name = glyph(call.direction == 0   ? G::LASTCALLINSIGN
                   : call.direction == 1 ? G::LASTCALLOUTSIGN
                                         : G::LASTCALLUNKNOWNSIGN);
    }
    name += call.name;
    // Without names an address is shown whole, even when it pushes the
    // rest of its line to the right.
    name = ctx_.cfg.useNames == UseNames::No ? padRight(name, kNameWidth)
                                             : fitLeft(name, kNameWidth);
    // A failed session is marked in the blank before the bar, so that the
    // columns stay where they are.
    const char* mark = markFailed_ && call.failed ? "!" : " ";
    // 30 for the name, a blank, 5 for the time and the mark make the 37 characters that the rules
    // span before the bar. The direction sign counts towards the name's 30.
    return name + " " + twoDigits(call.hour) + ":" + twoDigits(call.minute) + mark +
           glyph(G::VERTLINE) +
           tableValues(ctx_, call.received, call.sent, call.duration, call.cost, withCosts_);
  }

  // Runs once for each day block. A second call for the same block would add its connects and
  // bytes to the counters again and raise days_.
  void writeSubtotal() {
    StatCounters& c = st_.counters;
    ++days_;
    c.connects = static_cast<int32_t>(c.connects + dayCalls_);
    addBytes(c.sntSum, daySnt_);
    addBytes(c.rcvdSum, dayRcvd_);
    const std::string& total = ctx_.text(K::TOTAL);
    const std::string bar = " " + glyph(G::VERTLINE);
    tableLine(total +
              fitRight(intText(dayCalls_) + " " + ctx_.text(K::CONNECTS),
                       36 - static_cast<int>(total.size())) +
              bar + tableValues(ctx_, dayRcvd_, daySnt_, daySec_, dayCost_, withCosts_));
    if (bothWays_) {
      std::string ratio =
          ctx_.text(K::COMPAREINOUT) + ": " + intText(dayIn_) + "/" + intText(dayOut_) + "=";
      ratio += dayOut_ == 0 ? std::string(" -") : ratioText(dayIn_, dayOut_);
      tableLine(fitRight(ratio, 36) + bar + std::string(size_t(fill_), ' '));
    }
    // Cleared here and not with the other day sums at the next header, after the ratio line has
    // used them.
    dayIn_ = dayOut_ = 0;
  }

  void writeTotals() {
    const StatCounters& c = st_.counters;
    // The same left edge that centring gives the call lines: they are 54 wide, or 60 with costs,
    // and (79 - 54) / 2 is 12, (79 - 60) / 2 is 9.
    const int indent = withCosts_ ? 9 : 12;
    const std::string pad(size_t(indent), ' ');
    if (ctx_.switchOn(swTotalConnects)) {
      ctx_.reportLine(pad + valueLine(ctx_, fitLeft(ctx_.text(K::TOTALCONNECTS), 28),
                                      intText(c.connects)));
    }
    // Not tied to a switch. Calls of unknown direction are in neither number, so the two can add
    // up to less than the total connects.
    if (bothWays_) {
      ctx_.reportLine(
          pad + valueLine(ctx_,
                          fitLeft(ctx_.text(K::STATMODEIN) + "/" + ctx_.text(K::STATMODEOUT), 28),
                          intText(inTotal_) + "/" + intText(outTotal_) + " (" +
                              (outTotal_ == 0 ? "-" : ratioText(inTotal_, outTotal_)) + ")"));
    }
    // Over a single day the average would only repeat the total.
    if (ctx_.switchOn(swAvgConnects) && st_.art.time != StatTime::Day) {
      ctx_.reportLine(pad + valueLine(ctx_,
                                      averageLabel(ctx_, ctx_.text(K::CONNECTS) + " " +
                                                             ctx_.text(K::PER) + " " +
                                                             ctx_.text(K::DAY)),
                                      realText2(c.avgDay)));
    }
    writeSummaryLines(ctx_, indent);
  }

  // Members are initialised in the order declared here: st_ has to come before bothWays_ and
  // withCosts_ before fill_, which are computed from them.
  ReportContext& ctx_;
  Statistic& st_;
  const bool withCosts_;
  const bool bothWays_;  // direction inout: signs and ratio lines
  const bool markFailed_;  // FA: a failed session's line says so
  const int fill_;       // the width right of the date column's bar

  int64_t calls_ = 0, days_ = 0, inTotal_ = 0, outTotal_ = 0;
  Date group_{0, 0, 0};
  int64_t dayCalls_ = 0, dayIn_ = 0, dayOut_ = 0;
  long double dayRcvd_ = 0, daySnt_ = 0;
  int64_t daySec_ = 0, dayCost_ = 0;
};

}  // namespace

std::vector<const LastCallEntry*> listedCalls(const Statistic& st, bool ascending) {
  // "The last N" are the latest N, shown oldest first when the list is.
  size_t skip = 0;
  const bool lastN = st.art.time == StatTime::LastN;
  // An ascending list has its newest calls at the end, so the older ones are passed over: of 5
  // calls with N = 2 the first 3. A descending list needs no skip, as the break below ends it
  // after N. The test for a negative count comes before the cast, which would turn it into a huge
  // number.
  if (lastN && ascending && st.lastCount >= 0 &&
      st.lastCalls.size() > static_cast<size_t>(st.lastCount)) {
    skip = st.lastCalls.size() - static_cast<size_t>(st.lastCount);
  }
  // The pointers lead into st.lastCalls and hold only as long as that list is left unchanged.
  std::vector<const LastCallEntry*> listed;
  for (const LastCallEntry& call : st.lastCalls) {
    if (skip > 0) {
      --skip;
      continue;
    }
    if (lastN && static_cast<int64_t>(listed.size()) >= st.lastCount) break;
    listed.push_back(&call);
  }
  return listed;
}

void writeLastCallerStatistic(ReportContext& ctx) { LastCallerList(ctx).write(); }

}  // namespace norvek
