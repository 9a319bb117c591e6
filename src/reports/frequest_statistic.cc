/*
 * Writes the body of the request report in up to three parts: totals, a ranking by count and the
 * latest requests. writeFrequestStatistic takes the data of the current statistic and hands it to
 * one writer per part. The totals are controlled line by line through switches, the two lists by
 * their configured lengths, where 0 leaves a list out. mostRequested does the ranking apart from
 * the output, so that it can be called by itself.
 */
#include "reports/frequest_statistic.h"

#include <algorithm>
#include <cmath>

#include "support/numbers.h"
#include "support/text.h"
#include "support/units.h"

namespace norvek {
namespace {

using G = GraphicChar;
using K = LangKey;

constexpr int kLabelWidth = 23;
// The average sign in its brackets takes the three columns missing to kLabelWidth, so the colons
// of both kinds of label line up. The two widths have to change together.
constexpr int kAverageWidth = 20;
constexpr int kRuleWidth = 37;

void writeTotals(ReportContext& ctx, const RequestData& data) {
  const int32_t connects = data.requestConnects;
  const int32_t files = data.requestedFiles;
  const bool kOnly = ctx.cfg.kbyteOnly;
  const std::string& colon = ctx.glyph(G::COLON);
  const std::string average = "(" + ctx.glyph(G::AVERAGE) + ")";
  const auto label = [&](K key) { return fitLeft(ctx.text(key), kLabelWidth) + colon + " "; };
  const auto averageLabel = [&](K key) {
    return fitLeft(ctx.text(key), kAverageWidth) + average + colon + " ";
  };

  if (ctx.switchOn(swTotalConnects)) {
    ctx.reportLine(label(K::FRQ_REQUESTCONNECTS) + intText(connects));
  }
  if (ctx.switchOn(swTotalData)) {
    // Without a connect there is nothing to divide by, and the line shows zero. The cast keeps the
    // fraction: 7 files in 2 connects are 3.5.
    const double perConnect = connects == 0 ? 0.0 : static_cast<double>(files) / connects;
    ctx.reportLine(label(K::FRQ_REQUESTFILES) + numTextLeft(files, 5) + " (" +
                   realText2(perConnect) + " " + ctx.text(K::FRQ_FILES) + "/" +
                   ctx.text(K::FRQ_CONNECTS) + ")");
  }
  if (ctx.switchOn(swAvgSpeed)) {
    // Shown as computed: today's connects are far beyond 65535 bps.
    const int64_t bps =
        connects == 0 ? 0 : std::llround(data.speedSum * 1000 / connects);
    ctx.reportLine(averageLabel(K::SPEED) + intText(bps) + "bps");
  }
  if (ctx.switchOn(swTotalData)) {
    ctx.reportLine(label(K::SENT) + sizeTextFine(static_cast<double>(data.bytesSent), kOnly));
  }
  if (ctx.switchOn(swAvgData)) {
    ctx.reportLine(averageLabel(K::SENT) +
                   (connects == 0
                        ? std::string("0b")
                        : sizeTextFine(static_cast<double>(data.bytesSent) / connects, kOnly)));
  }
  // Written even when all the switches are off; it separates the totals from the list that
  // follows.
  ctx.reportLine("");
}

void writeMostRequested(ReportContext& ctx, const RequestData& data) {
  const int limit = ctx.cfg.freqTopNumber;
  // The heading names the configured length, not the number of entries found.
  ctx.reportLine(ctx.text(K::FRQ_MOSTHEADER1) + " " + intText(limit) + " " +
                 ctx.text(K::FRQ_MOSTHEADER2));
  ctx.reportLine(ctx.glyphs(G::HORIZLINE, kRuleWidth));
  const std::vector<RankedFile> ranking = mostRequested(data, limit);
  if (ranking.empty()) {
    ctx.reportLine(" -- " + ctx.text(K::FRQ_NOENTRY) + " --");
    return;
  }
  // The four blanks cover the rank, two digits with a point and a blank. The widths 12, 7 and 8
  // have to match the rows below, where the percentage takes 7 and its sign the eighth.
  ctx.reportLine("    " + fitRightWith(ctx.text(K::FRQ_FILENAME), 12, "-") + "  " +
                 fitRightWith(ctx.text(K::FRQ_FILENUMBER), 7, "-") + "  " +
                 fitRightWith(ctx.text(K::FRQ_PERCENT), 8, "-"));
  const double files = data.requestedFiles;
  int k = 0;
  for (const RankedFile& row : ranking) {
    // The ranking holds no zero counts, so the guard is for a total of 0 files. 5 requests out of
    // 40 give 12.5.
    const double percent = files * row.count == 0 ? 0.0 : row.count * 100.0 / files;
    ctx.reportLine(numText(++k, 2) + ". " + padRight(row.name, 12) + "  " +
                   numText(row.count, 7) + "  " + numText(percent, 7) + "%");
  }
}

void writeLastRequested(ReportContext& ctx, const RequestData& data) {
  const int limit = ctx.cfg.freqLastNumber;
  ctx.reportLine("");
  ctx.reportLine(ctx.text(K::FRQ_LASTHEADER1) + " " + intText(limit) + " " +
                 ctx.text(K::FRQ_LASTHEADER2));
  ctx.reportLine(ctx.glyphs(G::HORIZLINE, kRuleWidth));
  // An empty name marks an unused slot. The first slot alone decides whether the list counts as
  // empty, so entries have to be filled in from the front.
  if (data.lastRequests[0].name.empty()) {
    ctx.reportLine(" -- " + ctx.text(K::FRQ_NOENTRY) + " --");
    return;
  }
  ctx.reportLine("    " + fitRightWith(ctx.text(K::FRQ_FILENAME), 12, "-") + "  " +
                 fitRightWith(ctx.text(K::FRQ_DATE), 10, "-") + "  " +
                 fitRightWith(ctx.text(K::FRQ_TIME), 5, "-"));
  // The configured length may exceed the slots kept; the smaller number keeps the index below
  // within the container.
  const int shown = std::min(limit, static_cast<int>(data.lastRequests.size()));
  for (int i = 1; i <= shown; ++i) {
    const LastRequest& entry = data.lastRequests[static_cast<size_t>(i - 1)];
    // A skipped slot keeps its number, since i counts slots and not printed lines.
    if (entry.name.empty()) continue;
    ctx.reportLine(numText(i, 2) + ". " + padRight(entry.name, 12) + "  " +
                   twoDigits(entry.day) + "." + twoDigits(entry.month) + "." +
                   intText(entry.year) + "  " + twoDigits(entry.hour) + ctx.glyph(G::COLON) +
                   twoDigits(entry.minute));
  }
}

}  // namespace

std::vector<RankedFile> mostRequested(const RequestData& data, int limit) {
  std::vector<RankedFile> ranking;
  // Also keeps a negative limit from the casts below, where it would become a huge size and let
  // the whole ranking through.
  if (limit <= 0) return ranking;
  // The names come in byte order; a stable sort by count keeps that order
  // among equal counts.
  for (const auto& [name, count] : data.topFiles) {
    if (count != 0) ranking.push_back(RankedFile{name, count});
  }
  std::stable_sort(ranking.begin(), ranking.end(),
                   [](const RankedFile& a, const RankedFile& b) { return a.count > b.count; });
  // Cut only after sorting, so the dropped entries are the least requested. Among equal counts at
  // the limit, the names later in byte order go.
  if (ranking.size() > static_cast<size_t>(limit)) ranking.resize(static_cast<size_t>(limit));
  return ranking;
}

// The totals come first because their closing empty line also sets off the ranking, which writes
// none of its own; the last requests begin with one.
void writeFrequestStatistic(ReportContext& ctx) {
  const RequestData& data = ctx.current().requests;
  writeTotals(ctx, data);
  if (ctx.cfg.freqTopNumber != 0) writeMostRequested(ctx, data);
  if (ctx.cfg.freqLastNumber != 0) writeLastRequested(ctx, data);
}

}  // namespace norvek
