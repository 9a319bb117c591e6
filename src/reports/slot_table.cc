/*
 * Draws the current statistic as a framed table and reports it line by line: axis labels, head
 * rule, a row per system entry, foot rule, then totals. writeSlotTable builds a SlotTable for one
 * call; its constructor settles window, widths and cell style, and the line builders only read
 * them. slotAxisOf sets the slots and bars of a row, while the axis labels and both rules spell
 * out the same columns by hand, so a change to one has to be carried through the others.
 */
#include "reports/slot_table.h"

#include <iterator>

#include "reports/mailer_statistic.h"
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

class SlotTable {
 public:
  // Members are initialized in the order of their declaration, and axis_ needs time_ as nameWidth_
  // needs withCosts_, so keep that order. The cost column takes 6 characters, which the name
  // column gives up (22 to 16), so the row keeps its width.
  explicit SlotTable(ReportContext& ctx)
      : ctx_(ctx),
        st_(ctx.current()),
        time_(st_.art.time == StatTime::All ? StatTime::Year : st_.art.time),
        axis_(slotAxisOf(time_)),
        withCosts_(ctx.switchOn(swCostsInLineStat)),
        nameWidth_(withCosts_ ? 16 : 22),
        linkMode_(st_.art.modus == StatModus::Link),
        directionStates_(!ctx.chars.countMode && st_.art.dir == StatDir::InOut),
        markFailed_(ctx.switchOn(swFailures)) {}

  void write() {
    ctx_.reportLine(axisLine());
    ctx_.reportLine(headRule());
    for (const SystemEntry& entry : st_.systems) ctx_.reportLine(row(entry));
    ctx_.reportLine(footRule());
    writeLineBeforeTotals(ctx_);
    if (ctx_.switchOn(swTotalConnects)) {
      ctx_.reportLine(valueLine(ctx_, fitLeft(ctx_.text(K::TOTALCONNECTS), 28),
                                intText(st_.counters.connects)));
    }
    if (ctx_.switchOn(swAvgConnects)) writeConnectAverages(ctx_);
    writeSummaryLines(ctx_, 0);
  }

 private:
  std::string blanks(int n) const { return std::string(size_t(n < 0 ? 0 : n), ' '); }
  std::string rule(G entry, int n) const { return ctx_.glyphs(entry, n); }
  std::string glyph(G entry) const { return ctx_.glyph(entry); }

  std::string axisLine() const {
    switch (time_) {
      case StatTime::Day:
        return blanks(nameWidth_) + "0  2  4  6  8 10 12 14 16 18 20 22 24";
      case StatTime::Week: {
        std::string line = blanks(nameWidth_ - 1);
        for (const Date& date : ctx_.settings.weekTable) {
          // Five characters per day match a bar and four slots, with the two letters over the
          // middle slots.
          line += "   " + ctx_.lang.dayName(dayOfWeek(date)).substr(0, 2);
        }
        return line;
      }
      case StatTime::Month:
        return blanks(nameWidth_ + 2) + "2   6  10 12  16  20 22  26  30 31";
      default:
        // A month's number ends over the bar that closes its two slots: the first bar is at
        // nameWidth_, so the 1 stands 3 further on.
        return blanks(nameWidth_ + 3) + "1  2  3  4  5  6  7  8  9 10 11 12";
    }
  }

  std::string headRule() const {
    const std::string h = glyph(G::HORIZLINE);
    std::string line = glyph(G::EDGETOPLEFT) + rule(G::HORIZLINE, nameWidth_ - 1);
    switch (time_) {
      case StatTime::Week:
        for (int i = 0; i < 7; ++i) line += glyph(G::CROSSTOP) + rule(G::HORIZLINE, 4);
        line += glyph(G::CROSSTOP) + h;
        break;
      case StatTime::Month: {
        const std::string cross = glyph(G::CROSSMIDDLE) + h;
        // Crosses mark the even days. This first one covers the opening bar and day 1; each round
        // below covers days 2 to 10 of its ten, the bar after them and the next day.
        line += cross;
        for (int i = 0; i < 3; ++i) {
          for (int j = 0; j < 4; ++j) line += cross;
          line += glyph(G::CROSSMIDDLE) + glyph(G::CROSSTOP) + h;
        }
        line += glyph(G::CROSSMIDDLE) + rule(G::HORIZLINE, 2);
        break;
      }
      default:
        for (int i = 0; i < 12; ++i) line += glyph(G::CROSSTOP) + rule(G::HORIZLINE, 2);
        line += glyph(G::CROSSTOP) + h;
        break;
    }
    if (linkMode_) {
      // Link rows leave the connects column blank, so plain rule replaces the heading and its
      // separator.
      line += rule(G::HORIZLINE, 4);
    } else {
      line += fitRightWith(ctx_.text(K::STATHEADERSES), 3, h) + h;
    }
    return line + tableHeads(ctx_, withCosts_);
  }

  std::string rowName(const SystemEntry& entry) const {
    std::string name = entry.name;
    if (st_.art.modus == StatModus::Line) {
      name = ctx_.lineNames.lineName(valInt(entry.name));
    }
    // Without names the addresses are shown whole, even when they push
    // their row out of the frame.
    if (ctx_.cfg.useNames == UseNames::No) return padRight(name, nameWidth_);
    return fitLeft(name, nameWidth_);
  }

  std::string row(const SystemEntry& entry) const {
    std::string line = rowName(entry);
    const std::string& bar = glyph(G::VERTLINE);
    for (int slot = axis_.first; slot <= axis_.last; ++slot) {
      if ((slot - axis_.first) % axis_.groupSize == 0) line += bar;
      // FA: a slot a failed session covered says so instead.
      if (markFailed_ && slot >= 0 && slot < kSystemSlots && (entry.failedSlots >> slot & 1u)) {
        line += "!";
      } else {
        line += slotCellText(ctx_, entry.slots[size_t(slot)], directionStates_, linkMode_);
      }
    }
    line += bar;
    // 31 days with their bars take 36 characters against 37 for a day or a year, so connects get
    // the spare one and the rows stay equally wide.
    const int width = time_ == StatTime::Month ? 5 : 4;
    line += linkMode_ ? blanks(width) : inColumn(countText(entry.connects, width), width);
    return line + tableValues(ctx_, entry.received, entry.sent, entry.duration, entry.cost,
                              withCosts_);
  }

  std::string footRule() const {
    const std::string h = glyph(G::HORIZLINE);
    const std::string bottom = glyph(G::CROSSBOTTOM);
    std::string line = glyph(G::EDGEBOTTOMLEFT) + rule(G::HORIZLINE, nameWidth_ - 1);
    // The rest of the row without the corner. By day, 13 pieces of three characters reach two into
    // the connects column; its other 2 and 16 for the values make 18, hence 17 and the corner.
    int tail = 0;
    switch (time_) {
      case StatTime::Week:
        for (int i = 0; i < 7; ++i) line += bottom + rule(G::HORIZLINE, 4);
        line += bottom;
        tail = 19;
        break;
      case StatTime::Month:
        for (int i = 0; i < 3; ++i) {
          for (int j = 0; j < 5; ++j) line += bottom + h;
          line += bottom;
        }
        line += bottom + h + bottom;
        tail = 20;
        break;
      default:
        for (int i = 0; i < 13; ++i) line += bottom + rule(G::HORIZLINE, 2);
        tail = 17;
        break;
    }
    if (withCosts_) tail += 6;
    return line + rule(G::HORIZLINE, tail) + glyph(G::EDGEBOTTOMRIGHT);
  }

  ReportContext& ctx_;
  const Statistic& st_;
  // Line, system and link statistics have no window all; should one come
  // here, its half-month slots are those of a year.
  const StatTime time_;
  const SlotAxis axis_;
  const bool withCosts_;
  const int nameWidth_;
  const bool linkMode_;
  const bool directionStates_;
  const bool markFailed_;  // FA
};

}  // namespace

// Crediting numbers the slots; slot 24 of a day (a session past midnight)
// has no column.
SlotAxis slotAxisOf(StatTime time) {
  // groupSize decides how many groups the rules must frame: 12 by day and year, 7 by week, 4 by
  // month, where day 31 stands alone in the last.
  switch (time) {
    case StatTime::Day: return {0, 23, 2};
    case StatTime::Week: return {1, 28, 4};
    case StatTime::Month: return {1, 31, 10};
    default: return {1, 24, 2};  // year and all: two half months per month
  }
}

std::string slotCellText(const ReportContext& ctx, uint8_t mark, bool directionStates,
                         bool linkMode) {
  if (mark == 0) return " ";
  if (directionStates) {
    // Index 0 is answered above and only keeps mark and index equal. Direction states come before
    // linkMode, so a link statistic of both directions shows letters unless counts are chosen.
    static constexpr const char* kStates[] = {" ", "i", "I", "o", "O", "X"};
    return mark < std::size(kStates) ? kStates[mark] : "X";
  }
  if (linkMode) return ctx.glyph(GraphicChar::FULLBLOCK);
  return mark < kSlotCountLimit ? std::string(1, char('0' + mark)) : "X";
}

void writeSlotTable(ReportContext& ctx) { SlotTable(ctx).write(); }

}  // namespace norvek
