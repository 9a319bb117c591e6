/*
 * Turns the counters of the current statistic into lines of label, colon and value, and supplies
 * the text helpers that other report bodies use for the same layout. writeSummaryLines goes
 * through the switches in a fixed order and reports a line or two for each one that is on. Labels
 * are brought to 28 characters so that the colons stand in one column. Averages per session divide
 * by the connects, and each has its own answer for a statistic without any.
 */
#include "reports/summary_lines.h"

#include <cmath>

#include "support/numbers.h"
#include "support/text.h"
#include "support/units.h"

namespace norvek {
namespace {

using G = GraphicChar;
using K = LangKey;

// The cost label by direction: what a session of that direction costs whom.
std::string costLabelText(const ReportContext& ctx, StatDir dir) {
  const std::string& costs = ctx.text(K::COSTS);
  // InOut leaves the switch and takes the return below, which names both sides in the order in
  // which costValues prints them.
  switch (dir) {
    case StatDir::In:
      return costs + " (" + ctx.text(K::OTHER) + ") ";
    case StatDir::Out:
      return costs + " (" + ctx.text(K::OWN) + ") ";
    case StatDir::InOut:
      break;
  }
  return costs + " (" + ctx.text(K::OWN) + "/" + ctx.text(K::OTHER) + ") ";
}

// The cost values by direction; `perSession` divides each sum by C.
std::string costValues(const ReportContext& ctx, const StatCounters& c, StatDir dir,
                       bool perSession) {
  const std::string& currency = ctx.text(K::CURRENCY);
  // Sums are in hundredths and are divided as doubles, so 1236 over 4 sessions gives 309 and
  // prints as 3.09. Without sessions the average is a bare 0 with no decimals, unlike a total of
  // 0.00.
  const auto money = [&](int64_t sum) {
    if (!perSession) return moneyText(static_cast<double>(sum), currency);
    if (c.connects == 0) return "0" + currency;
    return moneyText(static_cast<double>(sum) / c.connects, currency);
  };
  switch (dir) {
    case StatDir::In:
      return money(c.costOSum);
    case StatDir::Out:
      return money(c.costOwnSum);
    case StatDir::InOut:
      break;
  }
  return money(c.costOwnSum) + " / " + money(c.costOSum);
}

}  // namespace

// Days are put in front only from 86400 seconds on, and the hours then wrap at 24. 360244 seconds
// hold 100 hours: 4 days and 4 hours, with 4 minutes and 4 seconds over, hence "04d 04:04:04".
std::string elapsedTimeText(int64_t s) {
  std::string text;
  if (s / 86400 > 0) text = twoDigits(static_cast<int>(s / 86400)) + "d ";
  text += twoDigits(static_cast<int>(s / 3600 % 24)) + ":" +
          twoDigits(static_cast<int>(s / 60 % 60)) + ":" + twoDigits(static_cast<int>(s % 60));
  return text;
}

std::string moneyText(double hundredths, std::string_view currency) {
  return realText2(hundredths / 100) + std::string(currency);
}

// 25 characters and a bracketed sign of one character make 28, the width that the labels of totals
// are fitted to.
std::string averageLabel(const ReportContext& ctx, std::string_view text) {
  return fitLeft(text, 25) + "(" + ctx.glyph(G::AVERAGE) + ")";
}

std::string valueLine(const ReportContext& ctx, std::string_view label, std::string_view value) {
  return std::string(label) + ctx.glyph(G::COLON) + " " + std::string(value);
}

void writeSummaryLines(ReportContext& ctx, int indent) {
  const StatCounters& c = ctx.counters();
  const StatDir dir = ctx.current().art.dir;
  const int64_t n = c.connects;
  // A negative indent counts as 0, and of larger ones only the low eight bits are used, so 256
  // gives no blanks.
  const std::string pad(static_cast<size_t>(indent < 0 ? 0 : indent & 0xFF), ' ');
  const auto line = [&](std::string_view label, std::string_view value) {
    ctx.reportLine(pad + valueLine(ctx, label, value));
  };

  if (ctx.switchOn(swAvgConnects)) {
    line(averageLabel(ctx, ctx.text(K::CONNECTS) + " " + ctx.text(K::PER) + " " + ctx.text(K::HOUR)),
         realText2(c.avgHour));
  }
  if (ctx.switchOn(swAvgSpeed)) {
    // spdSum adds up speeds in thousands of bits per second: 134.4 over 4 sessions is 33.6,
    // printed as 33600bps. A sum that is not finite prints as 0.
    const double bps = n == 0 ? 0 : std::round(c.spdSum / n * 1000);
    line(averageLabel(ctx, ctx.text(K::SPEED)),
         (std::isfinite(bps) ? fixedText(bps, 0) : std::string("0")) + "bps");
  }
  if (ctx.switchOn(swTotalDuration)) {
    // "(total)" ends where "(/)" ends in the other labels.
    const std::string& total = ctx.text(K::TOTAL);
    // The brackets bring 26 to the usual 28: "total" leaves 21 for the text. A word longer than 26
    // leaves none and pushes the colon to the right.
    const int width = 26 - static_cast<int>(total.size());
    line(fitLeft(ctx.text(K::DURATION), width > 0 ? width : 0) + "(" + total + ")",
         elapsedTimeText(c.secSum));
  }
  if (ctx.switchOn(swAvgDuration)) {
    // Rounded to the nearest second rather than cut.
    const int64_t avg = n == 0 ? 0 : std::llround(static_cast<double>(c.secSum) / n);
    line(averageLabel(ctx, ctx.text(K::DURATION)), elapsedTimeText(avg));
  }
  if (ctx.switchOn(swTotalCosts)) {
    line(fitLeft(costLabelText(ctx, dir), 28), costValues(ctx, c, dir, false));
  }
  if (ctx.switchOn(swAvgCosts)) {
    line(averageLabel(ctx, costLabelText(ctx, dir)), costValues(ctx, c, dir, true));
  }
  // Built outside the switches because the totals, the averages and the files line all use it.
  // Sent stands first, so each value pair below starts with the outgoing side.
  const std::string data = ctx.text(K::SENT) + "/" + ctx.text(K::RECEIVED);
  const bool kOnly = ctx.cfg.kbyteOnly;
  if (ctx.switchOn(swTotalData)) {
    line(fitLeft(data, 28), sizeTextFine(static_cast<double>(c.sntSum), kOnly) + " / " +
                                sizeTextFine(static_cast<double>(c.rcvdSum), kOnly));
  }
  if (ctx.switchOn(swAvgData)) {
    // Dividing zero sums by zero sessions would give NaN, so this case has a fixed text.
    line(averageLabel(ctx, data),
         n == 0 ? std::string("0b / 0b")
                : sizeTextFine(static_cast<double>(c.sntSum) / n, kOnly) + " / " +
                      sizeTextFine(static_cast<double>(c.rcvdSum) / n, kOnly));
  }
  if (ctx.switchOn(swFailures)) {
    const int32_t failed = c.failedTotal();
    // The percentage is taken of the connects; failed calls are a count of their own without a
    // share.
    line(fitLeft(ctx.text(K::FAILEDSESSIONS), 28),
         intText(failed) + " (" + percentText(failed, n) + "%)");
    line(fitLeft(ctx.text(K::FAILEDCALLS), 28), intText(c.failedCalls));
  }
  if (ctx.switchOn(swThroughput)) {
    line(averageLabel(ctx, ctx.text(K::THROUGHPUT)), throughputText(c, kOnly, true));
  }
  if (ctx.switchOn(swFiles)) {
    line(fitLeft(ctx.text(K::FILES) + " " + data, 28),
         intText(c.filesOut) + " / " + intText(c.filesIn));
  }
}

std::string percentText(int64_t part, int64_t whole) {
  // The product is formed in double, so a large part cannot overflow 64 bits when multiplied by
  // 100.
  return fixedText(whole == 0 ? 0.0 : static_cast<double>(part) * 100 / static_cast<double>(whole), 1);
}

std::string throughputText(int64_t bytes, int64_t seconds, bool kbyteOnly, bool fine) {
  const double perSecond =
      seconds <= 0 ? 0.0 : static_cast<double>(bytes) / static_cast<double>(seconds);
  return (fine ? sizeTextFine(perSecond, kbyteOnly) : sizeText(perSecond, kbyteOnly)) + "/s";
}

std::string throughputText(const StatCounters& c, bool kbyteOnly, bool fine) {
  // Uses the counters' own pair of timed bytes and seconds, not the data sums and secSum of the
  // lines above.
  return throughputText(c.timedBytes, c.timedSeconds, kbyteOnly, fine);
}

}  // namespace norvek
