/*
 * Builds one report from start to end: it makes the chosen statistic current in the context, opens
 * its output file, and then either hands over to the machine-format writer or writes a framed text
 * header followed by the body for the statistic's mode. The helpers take the statistic, run
 * settings and language texts from the shared ReportContext, so the current statistic and the
 * output must be set there before a writer runs. The same title pieces serve every mode, and the
 * mode decides which of them appear.
 */
#include "reports/report_frame.h"

#include "config/statistic_defs.h"
#include "logs/stat_closing.h"
#include "reports/frequest_statistic.h"
#include "reports/health_statistic.h"
#include "reports/last_caller_statistic.h"
#include "reports/mailer_statistic.h"
#include "reports/rank_statistic.h"
#include "reports/report_formats.h"
#include "reports/slot_table.h"
#include "support/dates.h"
#include "support/numbers.h"
#include "support/text.h"

namespace norvek {
namespace {

using G = GraphicChar;
using K = LangKey;

constexpr int kReportWidth = 79;

// InOut leaves the switch and shares the last return, which also catches a value outside the enum.
// An empty language text makes headline drop the parentheses too.
std::string directionNote(const ReportContext& ctx, StatDir dir) {
  switch (dir) {
    case StatDir::In:
      return ctx.text(K::STATMODEIN);
    case StatDir::Out:
      return ctx.text(K::STATMODEOUT);
    case StatDir::InOut:
      break;
  }
  return ctx.text(K::STATMODEINOUT);
}

// Each result brings its own leading blank, because headline appends it directly to the title.
// Only All leaves the switch, and then the range comes from the first and last dates recorded in
// the settings.
std::string datePart(ReportContext& ctx, const Statistic& st) {
  const RunSettings& s = ctx.settings;
  switch (st.art.time) {
    case StatTime::LastN:
      return " (" + ctx.text(K::THELAST) + " " + intText(st.lastCount) + ")";
    case StatTime::Day: {
      // A PREDAY text that starts with a comma must sit right against the day name: ", the" gives
      // "Monday, the", while "the" gets a blank and gives "Monday the".
      const std::string& preDay = ctx.text(K::PREDAY);
      return " " + ctx.text(K::FOR) + " " + ctx.lang.dayName(dayOfWeek(s.day, s.month, s.year)) +
             (preDay.starts_with(',') ? "" : " ") + preDay + " " + dateTextLong(s.wanted());
    }
    case StatTime::Week:
      return " " + ctx.text(K::FROMDATE) + " " + dateTextLong(s.weekTable[0]) + " " +
             ctx.text(K::TODATE) + " " + dateTextLong(s.weekTable[6]);
    case StatTime::Month:
      return " " + ctx.text(K::FOR) + " " + ctx.lang.monthName(s.month) + " " + intText(s.year);
    case StatTime::Year:
      return " " + ctx.text(K::FORTHEYEAR) + " " + intText(s.year);
    case StatTime::All:
      break;
  }
  // Request reports keep their own date range, apart from the one all other modes use.
  const bool freq = st.art.modus == StatModus::Freq;
  const Date& first = freq ? s.requestFirstDate : s.mailerFirstDate;
  const Date& last = freq ? s.requestLastDate : s.mailerLastDate;
  // One day is "1 day": the count includes both ends, so it is never 0
  // for a window that saw a date.
  const int days = dayCountBetween(first, last);
  return " " + ctx.text(K::FROMDATE) + " " + dateTextLong(first) + " " + ctx.text(K::TODATE) + " " +
         dateTextLong(last) + " (" + intText(days) + " " + ctx.text(days == 1 ? K::DAY : K::DAYS) +
         ")";
}

// The empty line under the header is left out only for a mailer report
// that shows nothing but value lines. The later switches (FA TP FI) only
// add value lines, so they leave the frame as it was.
bool emptyLineAfterHeader(const ReportContext& ctx, const Statistic& st) {
  if (st.art.modus != StatModus::Mailer) return true;
  // This relies on the enum order: a switch placed between these two ends counts as more than a
  // value line and brings the empty line back.
  for (int sw = swTotalDuration; sw <= swGraph; ++sw) {
    if (ctx.cfg.outputSwitches[static_cast<size_t>(sw)]) return true;
  }
  return false;
}

// There is no default case, so a mode added to the enum without a case here would give a header
// with no body.
void writeBody(ReportContext& ctx) {
  switch (ctx.current().art.modus) {
    case StatModus::Mailer:
      writeMailerStatistic(ctx);
      break;
    case StatModus::Line:
    case StatModus::System:
    case StatModus::Link:
      writeSlotTable(ctx);
      break;
    case StatModus::Top:
    case StatModus::Cost:
      writeRankStatistic(ctx);
      break;
    case StatModus::Last:
      writeLastCallerStatistic(ctx);
      break;
    case StatModus::Freq:
      writeFrequestStatistic(ctx);
      break;
    case StatModus::Health:
      writeHealthStatistic(ctx);
      break;
  }
}

}  // namespace

// Only the counters go back to their initial values; the statistic's configuration stays.
void clearStatisticCounters(Statistic& statistic) { statistic.counters = StatCounters{}; }

std::string progressLine(const Statistic& st, int index, int count, int maxOutputNameLength) {
  // The last entry, where index equals count, gets the closing glyph. The prefix must stay two
  // bytes long, since buildStatistic cuts it off with substr(2) for the log.
  std::string line = index < count ? "\xC3 " : "\xC0 ";
  line += st.outputName;
  // Signed on purpose: a name longer than the maximum gives a negative fill and no padding, where
  // an unsigned difference would wrap to a huge count.
  const int fill = maxOutputNameLength - static_cast<int>(st.outputName.size());
  if (fill > 0) line.append(static_cast<size_t>(fill), ' ');
  line += " (";
  line += modusName(st.art.modus);
  if (st.art.modus != StatModus::Freq) {
    line += ",";
    line += dirName(st.art.dir);
  }
  line += ",";
  line += timeName(st.art.time);
  line += ")";
  return line;
}

std::string headline(ReportContext& ctx) {
  const Statistic& st = ctx.current();
  std::string text = ctx.lang.statModeName(static_cast<int>(st.art.modus));
  if (st.art.modus != StatModus::Freq) {
    const std::string note = directionNote(ctx, st.art.dir);
    if (!note.empty()) text += " (" + note + ")";
  }
  // Group numbers start at 1; zero or a number past the count adds no brackets and is never looked
  // up.
  if ((st.art.modus == StatModus::Link || st.art.modus == StatModus::Health) &&
      st.linkGroup >= 1 &&
      st.linkGroup <= ctx.linkGroups.count()) {
    text += " [" + ctx.linkGroups.group(st.linkGroup).description + "]";
  }
  return text + datePart(ctx, st);
}

void writeReportHeader(ReportContext& ctx) {
  std::string title = headline(ctx);
  if (title.size() > size_t(kReportWidth)) {
    ctx.rep.showWarning("generated headline too big, will be shortened:");
    ctx.rep.showWarning(title);
    // The cut is made at the front, so the window's dates at the end survive: a title of 85
    // characters loses its first 6.
    title.erase(0, title.size() - size_t(kReportWidth));
  }
  const std::string creator =
      "created by " + std::string(ctx.flavour.name) + " v" + std::string(kVersion);
  // With a stamp of 19 characters the line is 29 + 1 + 19 + 1 + 29 = 79, the full report width.
  const std::string rule = ctx.glyphs(G::HORIZLINE, 29);
  ctx.reportLine(ctx.glyphs(G::HORIZLINE, kReportWidth));
  ctx.reportLine(centerText(title, kReportWidth + 1));
  ctx.reportLine(centerText(creator, kReportWidth + 1));
  ctx.reportLine(rule + "[" + stampLong(ctx.rep.platform().now()) + "]" + rule);
  if (emptyLineAfterHeader(ctx, ctx.current())) ctx.reportLine("");
}

void buildStatistic(ReportContext& ctx, int index) {
  Statistic& st = ctx.statistics.at(index);
  ctx.statistic = &st;
  ctx.index = index;
  const std::string progress =
      progressLine(st, index, ctx.statistics.count(), ctx.settings.maxOutputNameLength);
  ctx.rep.writeMsg(7, progress);
  ctx.rep.writeLog(2, lkEnter, "build statistic (" + progress.substr(2) + ")");

  // Declared before the guard below: locals are destroyed in reverse order, so ctx.out is cleared
  // while the file still exists and never dangles.
  ReportFile file;
  // The report lives only for this build, also when a write error ends it.
  struct Detach {
    ReportContext& ctx;
    ~Detach() { ctx.out = nullptr; }
  } detach{ctx};
  if (int rc = file.open(ctx.rep.platform().files(), st.outputName); rc != 0) {
    // A failed open is only reported; control still reaches the closing log entry, so enter and
    // leave stay paired.
    ctx.rep.showError("Could not create outfile '" + st.outputName + "'.. (" + errorText(rc) + ")");
  } else if (st.format != ReportFormat::Text) {
    // No conversion is turned on here, because the machine writers already produce UTF-8 and a
    // second pass would garble it.
    ctx.out = &file;
    ctx.spinner.step();
    writeMachineReport(ctx, st.format);
  } else {
    // A report on standard output is read where the console is.
    if (ctx.cfg.reportCharset == ReportCharset::Utf8 ||
        (st.outputName.empty() && ctx.rep.platform().console().showsUtf8())) {
      // Set before the first line is written, so that the header's rules are converted like the
      // body.
      file.convertToUtf8(ctx.chars);
    }
    ctx.out = &file;
    writeReportHeader(ctx);
    ctx.spinner.step();
    writeBody(ctx);
  }
  ctx.rep.writeLog(2, lkLeave, "done with statistic #" + intText(index));
  if (file.isOpen()) {
    // Only text reports end with an empty line; in a CSV it would be an extra record.
    if (st.format == ReportFormat::Text) file.reportLine("");
    file.close(ctx.pending);
  }
}

}  // namespace norvek
