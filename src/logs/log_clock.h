// Where a mailer log stands in time: the date and time of the current
// position, kept up by the date rule and the time rule as lines are read.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "msd/msd_definition.h"
#include "support/byte_bounds.h"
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
  // A date line whose numbers make no calendar day (day 00 or 32, month
  // 13, 31 April): nothing taken, and nothing on the line is counted.
  Impossible,
};

// A line's date and time as its layout gives them: what the date rule and
// the time rule read. An MSD puts them at its parts' columns or anchors;
// the fixed-word request logs have them in their words.
struct DateTexts {
  std::string_view day;    // two characters
  std::string_view month;  // two digits, or a name of which three letters count
  bool hasYear = false;    // the layout has a year; without one, months count the years
  std::string_view year;   // two digits are widened around the clock year
  // Where every line carries its date it carries its time too; a line
  // whose time is not one is a fragment, not a date.
  bool timeMakesTheDate = false;
  std::string_view time;
  int timeLength = 0;  // 4 hhmm, 5 hh:mm, 6 hhmmss, 8 hh:mm:ss; 0: no time
};

// The MSD's texts of a line.
DateTexts msdDateTexts(std::string_view line, const MsdDefinition& msd);
// Whether the MSD makes the line a date line.
bool isDateLine(std::string_view line, const MsdDefinition& msd);

// What the clock knows; a session keeps a copy of it at its last line.
struct ClockState {
  Date curDate;
  TimeOfDay curtime;
  int lastHour = -1;  // the hour before the last time was read; -1: none
  // While curtime's hour is a repair (an hour that did not parse): the
  // hour before it; -1 otherwise.
  int hourBeforeRepair = -1;
  // Logs without a year: the month of the last date line.
  int switchYearMonth = 1;
  std::array<char, 3> lastMonthName{};
  int lastMonthLength = 0;  // 0: no month name looked up yet
  int lastMonthNumber = 0;  // the month that name named
};

struct LogClock : ClockState {
  LogClock() = default;
  // A clock that stands where `state` does, with no shortcut kept yet.
  explicit LogClock(const ClockState& state) : ClockState(state) {}

  // The last line the date rule took, where every line carries its date
  // at fixed columns: the bytes the rule reads for the date (day, month,
  // year), and the clock as that line left it. A next line with the same
  // bytes and a readable time, met while the clock is still in that state,
  // would read the same date and change nothing, so it is not read again.
  // The time is left out of the bytes since it changes every few lines
  // while the date stays for thousands.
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
    // Where the hour and the minute stand (0-based), when both are two
    // bytes of the time part: a line whose four bytes there are digits of
    // an hour below 24 and a minute below 60 has a time readableTime takes.
    // -1: the time is not checked so, and its bytes are part of the key.
    int hourAt = -1;
    int minuteAt = 0;
    // When the kept bytes and the checked time lie within 16 bytes from
    // `windowStart`: those 16 bytes of a line within `window` hold the kept
    // bytes and the time's digits, one test instead of one per byte.
    bool windowed = false;
    size_t windowStart = 0;
    ByteBounds window;
    // Whether `line` (at least `reach` long) holds the kept bytes and a
    // time that is surely readable; false may still be a readable one,
    // which the full rule then decides.
    bool takes(std::string_view line) const {
      if (windowed && line.size() >= windowStart + ByteBounds::kWidth) {
        // The window bounds each digit alone: hours from 20 on are 20 to 23.
        return window.holds(line.data() + windowStart) &&
               (hourAt < 0 || line[hourAt] != '2' || line[hourAt + 1] <= '3');
      }
      return sameKeyByBytes(line) && timeReadable(line);
    }
    // What takes does for a line too short for the window, and the tests'
    // oracle of the window: the kept bytes one by one, and the time's
    // digits.
    bool sameKeyByBytes(std::string_view line) const;
    bool timeReadable(std::string_view line) const;
    // Keeps the window of `line`, whose bytes the key holds.
    void keepWindow(std::string_view line);
  };
  SameDate sameDate;
  void forgetSameDate() { sameDate.msd = nullptr; }
  // Whether the date rule would take `line` as the last date line it
  // took and change nothing: the shortcut applyDateRule tries first,
  // cheap enough for every line.
  bool knownDate(std::string_view line, const MsdDefinition& msd, int clockYear) const {
    const SameDate& same = sameDate;
    // The date and the name compared as whole words, not field by field.
    static_assert(sizeof(Date) == 3 * sizeof(int) && sizeof(lastMonthName) == 3);
    return same.msd == &msd && line.size() >= same.reach && same.clockYear == clockYear &&
           std::memcmp(&same.date, &curDate, sizeof(Date)) == 0 &&
           same.switchYearMonth == switchYearMonth && same.monthLength == lastMonthLength &&
           std::memcmp(same.monthName.data(), lastMonthName.data(), 3) == 0 && same.takes(line);
  }

  // A log begins: no day, month or time yet; the year is kept (or is the
  // log's creation year when the lines carry none).
  void reset(const MsdDefinition& msd, int createYear);

  // The date rule of an MSD layout. On a date line the date comes from
  // the line (takeDate); on any other line an hour lower than the one
  // before means the day rolled over (rollOver).
  DateLine applyDateRule(std::string_view line, const ClockContext& ctx);
  // A date line's date, whatever the layout. It is taken only when all its
  // parts parse and make a calendar day; a date line that changes the date
  // also restarts the time of day, so the next connect's hour is not taken
  // for a roll-over. Only the first part that does not parse is warned
  // about: one line, one fault.
  DateLine takeDate(const DateTexts& texts, const ClockContext& ctx);
  // On a line that is no date line: the day rolled over when the hour is
  // lower than the one before. `lineTimeRead`: the line's own time was read
  // already and is kept; otherwise the new day starts at 00:00:00 and the
  // next time read is the line's.
  void rollOver(const ClockContext& ctx, bool lineTimeRead);
  void rememberSameDate(std::string_view line, const ClockContext& ctx);
  // The time rule: curtime from the line's TIME part, with its repairs.
  // A time that is no time of day (24:00, 23:60) is not taken: false, with
  // a warning, and the clock stays.
  bool applyTimeRule(std::string_view line, const ClockContext& ctx);
  // The time rule on a time text of `length` characters, wherever the
  // layout found it.
  bool readTime(std::string_view text, int length, const ClockContext& ctx);
  // The logged time is the end of a session of `sec` seconds: go back to
  // its start, but never across midnight.
  void correctTimeBackwards(int32_t sec, const ClockContext& ctx);
};

// The date one day later; nothing happens while month or year is 0.
void nextDay(Date& date);

// Whether a time text's hour and minute parse and lie within a day (hour
// below 24, minute below 60); nothing is warned.
bool readableTime(std::string_view text, int length);

}  // namespace norvek
