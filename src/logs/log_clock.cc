#include "logs/log_clock.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "support/dates.h"
#include "support/numbers.h"
#include "support/text.h"

namespace norvek {

namespace {

std::string_view twoAt(std::string_view text, size_t pos) {
  return pos < text.size() ? text.substr(pos, 2) : std::string_view();
}

// The two characters as a time field; false when they are no number. A
// sign would let a negative hour through to the hour slots.
[[gnu::noinline]] bool timeField(std::string_view two, int& value) {
  int32_t v = 0;
  if (!tryLong(two, v) || v < 0) return false;
  value = v;
  return true;
}

// The time field at `pos` of the text. Nearly every field is two digits,
// which the number reader would read as the same number: they are read in
// place, five times a line.
inline bool timeFieldAt(std::string_view text, size_t pos, int& value) {
  if (pos + 2 <= text.size()) {
    const unsigned tens = static_cast<unsigned char>(text[pos]) - unsigned('0');
    const unsigned ones = static_cast<unsigned char>(text[pos + 1]) - unsigned('0');
    if (tens <= 9 && ones <= 9) {
      value = static_cast<int>(tens * 10 + ones);
      return true;
    }
  }
  return timeField(twoAt(text, pos), value);
}

size_t minuteAt(int length) { return length == 5 || length == 8 ? 3 : 2; }

// Where the date rule reads a line whose date and time parts all stand at
// fixed columns: false when some part is found by an anchor (its place
// depends on the whole line) or the bytes would not fit the key.
bool fixedDateRanges(const MsdDefinition& msd, LogClock::SameDate& same) {
  if (!msd.dateInEachLine && !msd.connectInEachLine) return false;
  same.reach = 0;
  same.rangeCount = 0;
  size_t keyLength = 0;
  // `length` bytes from the 1-based `column`, clipped to the part's end.
  auto add = [&](size_t column, size_t length) {
    if (column == 0 || length == 0) return true;  // the part reads as empty
    if (same.rangeCount == same.ranges.size() || column - 1 + length > 255) return false;
    same.ranges[same.rangeCount++] = {static_cast<uint8_t>(column - 1), static_cast<uint8_t>(length)};
    same.reach = std::max(same.reach, column - 1 + length);
    keyLength += length;
    return keyLength <= same.key.size();
  };
  if (msd.dateDay) {
    if (!msd.dateDay->anchor.empty() || !add(msd.dateDay->column, 2)) return false;
  }
  for (const auto* part : {&msd.dateMonth, &msd.dateYear}) {
    if (!*part) continue;
    if (!(*part)->anchor.empty() || !add((*part)->column, (*part)->length)) return false;
  }
  same.hourAt = -1;
  if (msd.time) {
    const DatePart& time = *msd.time;
    if (!time.anchor.empty()) return false;
    // The hour and the minute, as readableTime takes them; a column of 0
    // reads nothing at all.
    const size_t minute = minuteAt(time.length);
    if (time.column != 0) {
      if (minute + 2 <= time.length) {
        // Both stand whole in the part: checked as digits on each line.
        same.hourAt = time.column - 1;
        same.minuteAt = static_cast<int>(time.column - 1 + minute);
      } else {
        if (!add(time.column, std::min<size_t>(2, time.length))) return false;
        if (minute < time.length &&
            !add(time.column + minute, std::min<size_t>(2, time.length - minute))) {
          return false;
        }
      }
      // The part must stand whole in the line, as it did when it was read.
      same.reach = std::max(same.reach, size_t{time.column} - 1 + time.length);
    }
  }
  return same.reach > 0;
}

// A date line's month: two digits, or a name of which the first three
// letters are looked up, unless they are the name looked up last. That
// name keeps its own month: the clock's may have rolled on since.
struct MonthText {
  int32_t month = 0;
  bool isNumber = false;
  std::array<char, 3> name{};
  int nameLength = -1;  // -1: the month was a number
};

MonthText readMonth(std::string_view text, const LogClock& clock) {
  MonthText read;
  if (text.size() == 2) {
    read.isNumber = tryLong(text, read.month);
    return read;
  }
  read.nameLength = static_cast<int>(std::min<size_t>(text.size(), 3));
  for (int i = 0; i < read.nameLength; ++i) read.name[i] = upperChar(text[i]);
  // An empty text is no name, whatever was looked up before.
  read.month = read.nameLength == 0 ? 0
               : read.nameLength == clock.lastMonthLength && read.name == clock.lastMonthName
                   ? clock.lastMonthNumber
                   : monthOfName(std::string_view(read.name.data(), read.nameLength));
  return read;
}

}  // namespace

bool readableTime(std::string_view text, int length) {
  int hour = 0, minute = 0;
  return timeFieldAt(text, 0, hour) && hour < 24 &&
         timeFieldAt(text, minuteAt(length), minute) && minute < 60;
}

bool isDateLine(std::string_view line, const MsdDefinition& msd) {
  return msd.dateInEachLine || msd.connectInEachLine || msd.identDateLine.matches(line);
}

DateTexts msdDateTexts(std::string_view line, const MsdDefinition& msd) {
  DateTexts texts;
  if (msd.dateDay) texts.day = dayText(line, *msd.dateDay);
  if (msd.dateMonth) texts.month = datePartText(line, *msd.dateMonth);
  if (msd.dateYear) {
    texts.hasYear = true;
    texts.year = datePartText(line, *msd.dateYear);
  }
  if (msd.time && (msd.dateInEachLine || msd.connectInEachLine)) {
    texts.timeMakesTheDate = true;
    texts.time = datePartText(line, *msd.time);
    texts.timeLength = msd.time->length;
  }
  return texts;
}

void nextDay(Date& date) {
  if (date.month == 0 || date.year == 0) return;
  if (++date.day > daysInMonth(date.month, date.year)) {
    date.day = 1;
    if (++date.month > 12) {
      date.month = 1;
      ++date.year;
    }
  }
}

void LogClock::reset(const MsdDefinition& msd, int createYear) {
  curDate.day = curDate.month = 0;
  if (!msd.dateYear) curDate.year = createYear;
  curtime = TimeOfDay{};
  lastHour = -1;
  hourBeforeRepair = -1;
  switchYearMonth = 1;
  lastMonthLength = 0;
  forgetSameDate();
}

DateLine LogClock::applyDateRule(std::string_view line, const ClockContext& ctx) {
  const MsdDefinition& msd = ctx.msd;
  if (knownDate(line, msd, ctx.clockYear)) return DateLine::Read;
  if (!isDateLine(line, msd)) {
    rollOver(ctx, false);
    return DateLine::None;
  }
  const DateLine kind = takeDate(msdDateTexts(line, msd), ctx);
  if (kind == DateLine::Read) rememberSameDate(line, ctx);
  return kind;
}

void LogClock::rollOver(const ClockContext& ctx, bool lineTimeRead) {
  if (lastHour == -1 || curtime.hour >= lastHour) return;
  if (ctx.trace) {
    ctx.log.writeLog(4, lkItem,
                     "lastHour(" + intText(lastHour) + ")>curtime.hour(" + intText(curtime.hour) +
                         "), nextDay: " + dateText(curDate));
  }
  nextDay(curDate);
  // The roll-over may have crossed into a new year already; the date
  // line of the new day must not count that year a second time.
  if (curDate.month >= 1) switchYearMonth = curDate.month;
  if (lineTimeRead) {
    lastHour = curtime.hour;
  } else {
    curtime = TimeOfDay{};
    lastHour = 0;
    hourBeforeRepair = -1;
  }
}

DateLine LogClock::takeDate(const DateTexts& texts, const ClockContext& ctx) {
  // Every part is read before any is taken: a line torn by two writers
  // ("115") must not set half a date. A day or month beyond the calendar
  // would have no slot to be counted in.
  int32_t day = 0;
  const bool dayIsNumber = tryLong(texts.day, day);
  if (!dayIsNumber || day < 1 || day > 31) {
    ctx.warnings.lineWarning("Cannot parse day");
    return dayIsNumber ? DateLine::Impossible : DateLine::Unreadable;
  }

  const MonthText monthText = readMonth(texts.month, *this);
  const int month = monthText.month;
  if (month < 1 || month > 12) {
    ctx.warnings.lineWarning("Cannot parse month");
    return monthText.isNumber ? DateLine::Impossible : DateLine::Unreadable;
  }

  int year = curDate.year;
  bool nextYear = false;
  if (texts.hasYear) {
    int32_t value = 0;
    if (!tryLong(texts.year, value) || value < 0 || value > 65535) {
      ctx.warnings.lineWarning("Cannot parse year, ignore");
      return DateLine::Unreadable;
    }
    year = texts.year.size() == 2 ? fullYear(value, ctx.clockYear) : value;
  } else if (month < switchYearMonth) {
    // No year in the lines: a month lower than the last one is the next
    // year's.
    ++year;
    nextYear = true;
  }
  if (texts.timeMakesTheDate && texts.timeLength != 0 &&
      !readableTime(texts.time, texts.timeLength)) {
    return DateLine::Unreadable;
  }
  // A day that the month does not have would be counted in no day of the
  // calendar, and would stretch the days seen to nonsense.
  if (day > daysInMonth(month, year)) {
    ctx.warnings.lineWarning("Date does not exist: " + dateTextLong(Date{day, month, year}));
    return DateLine::Impossible;
  }

  const Date before = curDate;
  curDate = Date{day, month, year};
  if (monthText.nameLength >= 0) {
    lastMonthName = monthText.name;
    lastMonthLength = monthText.nameLength;
    lastMonthNumber = month;
  }
  if (!texts.hasYear) {
    if (nextYear && ctx.trace) {
      ctx.log.writeLog(4, lkItem, "rDate.month<switchYearMonth -> rDate.year: " + intText(year));
    }
    switchYearMonth = month;
  }
  if (curDate != before) {
    curtime = TimeOfDay{};
    lastHour = 0;
    hourBeforeRepair = -1;
  }
  return DateLine::Read;
}

// Byte by byte: the ranges are a few bytes each, too short for a library
// call to pay.
size_t LogClock::SameDate::keyOf(std::string_view line, std::array<char, kMaxKey>& out) const {
  size_t length = 0;
  for (size_t i = 0; i < rangeCount; ++i) {
    for (size_t k = 0; k < ranges[i][1]; ++k) out[length++] = line[ranges[i][0] + k];
  }
  return length;
}

void LogClock::SameDate::keepWindow(std::string_view line) {
  windowed = false;
  size_t first = SIZE_MAX, end = 0;
  auto cover = [&](size_t start, size_t length) {
    first = std::min(first, start);
    end = std::max(end, start + length);
  };
  for (size_t i = 0; i < rangeCount; ++i) cover(ranges[i][0], ranges[i][1]);
  if (hourAt >= 0) {
    cover(size_t(hourAt), 2);
    cover(size_t(minuteAt), 2);
  }
  if (first == SIZE_MAX || end - first > ByteBounds::kWidth) return;
  window = ByteBounds{};
  for (size_t i = 0; i < rangeCount; ++i) {
    for (size_t k = 0; k < ranges[i][1]; ++k) {
      const auto kept = static_cast<uint8_t>(line[ranges[i][0] + k]);
      window.narrow(ranges[i][0] + k - first, kept, kept);
    }
  }
  if (hourAt >= 0) {
    window.narrow(hourAt - first, '0', '2');
    window.narrow(hourAt + 1 - first, '0', '9');
    window.narrow(minuteAt - first, '0', '5');
    window.narrow(minuteAt + 1 - first, '0', '9');
  }
  windowStart = first;
  windowed = true;
}

bool LogClock::SameDate::timeReadable(std::string_view line) const {
  if (hourAt < 0) return true;
  auto digit = [&](int at) { return unsigned(static_cast<unsigned char>(line[at])) - unsigned('0'); };
  const unsigned h1 = digit(hourAt), h2 = digit(hourAt + 1);
  const unsigned m1 = digit(minuteAt), m2 = digit(minuteAt + 1);
  return h1 <= 9 && h2 <= 9 && m1 <= 9 && m2 <= 9 && h1 * 10 + h2 < 24 && m1 < 6;
}

bool LogClock::SameDate::sameKeyByBytes(std::string_view line) const {
  size_t length = 0;
  for (size_t i = 0; i < rangeCount; ++i) {
    for (size_t k = 0; k < ranges[i][1]; ++k) {
      if (key[length++] != line[ranges[i][0] + k]) return false;
    }
  }
  return length == keyLength;
}

void LogClock::rememberSameDate(std::string_view line, const ClockContext& ctx) {
  if (sameDate.msd != &ctx.msd && !fixedDateRanges(ctx.msd, sameDate)) {
    forgetSameDate();
    return;
  }
  if (line.size() < sameDate.reach) {
    forgetSameDate();
    return;
  }
  sameDate.msd = &ctx.msd;
  sameDate.clockYear = ctx.clockYear;
  sameDate.keyLength = sameDate.keyOf(line, sameDate.key);
  sameDate.keepWindow(line);
  sameDate.date = curDate;
  sameDate.switchYearMonth = switchYearMonth;
  sameDate.monthName = lastMonthName;
  sameDate.monthLength = lastMonthLength;
}

bool LogClock::applyTimeRule(std::string_view line, const ClockContext& ctx) {
  if (!ctx.msd.time) {  // a log without times keeps the day's start
    lastHour = hourBeforeRepair >= 0 ? hourBeforeRepair : curtime.hour;
    return true;
  }
  return readTime(datePartText(line, *ctx.msd.time), ctx.msd.time->length, ctx);
}

bool LogClock::readTime(std::string_view text, int length, const ClockContext& ctx) {
  int hour = 0, minute = 0, second = 0;
  bool hourRead = true;
  if (!timeFieldAt(text, 0, hour)) {
    ctx.warnings.lineWarning("Cannot parse hour, will use 1 instead");
    hour = 1;
    hourRead = false;
  }
  if (!timeFieldAt(text, minuteAt(length), minute)) {
    ctx.warnings.lineWarning("Cannot parse minutes, will use 1 instead");
    minute = 1;
  }
  if (length == 6 || length == 8) {
    if (!timeFieldAt(text, length == 6 ? 4 : 6, second)) {
      ctx.warnings.lineWarning("Cannot parse seconds, will use 1 instead");
      second = 1;
    }
  }
  // 24:00, 23:60 or 99:99:99 is no moment of the day: it would land in no
  // hour slot, or show as "01:99" in a list of calls.
  if (hour >= 24 || minute >= 60 || second >= 60) {
    std::string shown = twoDigits(hour) + ":" + twoDigits(minute);
    if (length == 6 || length == 8) shown += ":" + twoDigits(second);
    ctx.warnings.lineWarning("Time does not exist: " + shown);
    return false;
  }
  // A repaired hour says nothing about the time of day: the next time read
  // is compared with the hour before it, so that 00:03, xx:04, 00:05 is no
  // new day.
  const int previousHour = hourBeforeRepair >= 0 ? hourBeforeRepair : curtime.hour;
  lastHour = hourRead ? previousHour : 0;
  hourBeforeRepair = hourRead ? -1 : previousHour;
  curtime = TimeOfDay{hour, minute, second};
  return true;
}

void LogClock::correctTimeBackwards(int32_t sec, const ClockContext& ctx) {
  int64_t start = int64_t{curtime.hour} * 3600 + curtime.minute * 60 + curtime.second - sec;
  if (start < 0 || start >= 86400) {
    curtime = TimeOfDay{};
    lastHour = 0;
    hourBeforeRepair = -1;
    ctx.log.writeLog(4, lkItem, "CorrectTimeBackwards: day/month/year overleap");
    return;
  }
  curtime = TimeOfDay{int(start / 3600), int(start % 3600 / 60), int(start % 60)};
  hourBeforeRepair = -1;
}

}  // namespace norvek
