// Where a mailer log stands in time: the date and time of the current
// position, kept up by the date rule and the time rule as lines are read.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "msd/msd_definition.h"
#include "support/date.h"
#include "support/dates.h"
#include "support/debug_log.h"

namespace norvek {

// Takes the warnings about log lines; the reader adds " (<log>, <line>)".
class LineWarnings {
 public:
  virtual ~LineWarnings() = default;
  virtual void lineWarning(std::string_view text) = 0;
};

// The MSD, the clock year for two-digit years, and where warnings and trace
// lines go: what the rules need besides the line.
struct ClockContext {
  const MsdDefinition& msd;
  int clockYear;  // the computer's current year
  LineWarnings& warnings;
  DebugLog& log;
  bool trace;  // the debug log takes level 4
};

// What the date rule made of a line.
enum class DateLine {
  None,        // not a date line
  Read,        // a date line whose date was taken
  Unreadable,  // a date line with a part that does not parse: nothing taken
};

struct LogClock {
  Date curDate;
  TimeOfDay curtime;
  int lastHour = -1;  // the hour before the last time was read; -1: none
  // Logs without a year: the month of the last date line.
  int switchYearMonth = 1;
  std::array<char, 3> lastMonthName{};
  int lastMonthLength = 0;  // 0: no month name looked up yet

  // The last line the date rule took, where every line carries its date
  // at fixed columns: the bytes the rule reads (day, month, year, and the
  // hour and minute of the time), and the clock as that line left it. A
  // next line with the same bytes, met while the clock is still in that
  // state, would read the same date and change nothing, so it is not read
  // again.
  struct SameDate {
    static constexpr size_t kMaxKey = 16;
    static constexpr size_t kMaxRanges = 5;
    const MsdDefinition* msd = nullptr;  // none: nothing kept
    int clockYear = 0;
    size_t reach = 0;  // a shorter line cuts a part: it is read in full
    std::array<std::array<uint8_t, 2>, kMaxRanges> ranges{};  // start, length
    size_t rangeCount = 0;
    std::array<char, kMaxKey> key{};
    size_t keyLength = 0;
    Date date;
    int switchYearMonth = 0;
    std::array<char, 3> monthName{};
    int monthLength = 0;
    // The bytes of the ranges in `line` (at least `reach` long) to `out`.
    size_t keyOf(std::string_view line, std::array<char, kMaxKey>& out) const;
    // Whether `line` (at least `reach` long) holds the kept bytes.
    bool sameKey(std::string_view line) const;
  };
  SameDate sameDate;
  void forgetSameDate() { sameDate.msd = nullptr; }

  // A log begins: no day, month or time yet; the year is kept (or is the
  // log's creation year when the lines carry none).
  void reset(const MsdDefinition& msd, int createYear);

  // The date rule. On a date line the date comes from the line; on any
  // other line an hour lower than the one before means the day rolled
  // over. A date line that changes the date also restarts the time of day,
  // so the next connect's hour is not taken for a roll-over. A date line
  // sets the date only when all its parts parse.
  DateLine applyDateRule(std::string_view line, const ClockContext& ctx);
  void rememberSameDate(std::string_view line, const ClockContext& ctx);
  // The time rule: curtime from the line's TIME part, with its repairs.
  void applyTimeRule(std::string_view line, const ClockContext& ctx);
  // The logged time is the end of a session of `sec` seconds: go back to
  // its start, but never across midnight.
  void correctTimeBackwards(int32_t sec, const ClockContext& ctx);
};

// The date one day later; nothing happens while month or year is 0.
void nextDay(Date& date);

}  // namespace norvek
