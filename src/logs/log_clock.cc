#include "logs/log_clock.h"

#include <algorithm>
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
bool timeField(std::string_view two, int& value) {
  // Nearly every field is two digits, which the scanner would read as the
  // same number; spare it the call, five times a line.
  if (two.size() == 2) {
    const unsigned tens = static_cast<unsigned char>(two[0]) - unsigned('0');
    const unsigned ones = static_cast<unsigned char>(two[1]) - unsigned('0');
    if (tens <= 9 && ones <= 9) {
      value = static_cast<int>(tens * 10 + ones);
      return true;
    }
  }
  int32_t v = 0;
  if (!tryLong(two, v) || v < 0) return false;
  value = v;
  return true;
}

// The TIME part holds an hour below 24 and a minute below 60.
bool readableTime(std::string_view line, const DatePart& part) {
  std::string_view text = datePartText(line, part);
  int hour = 0, minute = 0;
  return timeField(twoAt(text, 0), hour) && hour < 24 &&
         timeField(twoAt(text, part.length == 5 || part.length == 8 ? 3 : 2), minute) && minute < 60;
}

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
  if (msd.time) {
    const DatePart& time = *msd.time;
    if (!time.anchor.empty()) return false;
    // The hour and the minute, as readableTime takes them; a column of 0
    // reads nothing at all.
    const size_t minute = time.length == 5 || time.length == 8 ? 3 : 2;
    if (time.column != 0) {
      if (!add(time.column, std::min<size_t>(2, time.length))) return false;
      if (minute < time.length &&
          !add(time.column + minute, std::min<size_t>(2, time.length - minute))) {
        return false;
      }
      // The part must stand whole in the line, as it did when it was read.
      same.reach = std::max(same.reach, size_t{time.column} - 1 + time.length);
    }
  }
  return same.reach > 0;
}

}  // namespace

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
  switchYearMonth = 1;
  lastMonthLength = 0;
  forgetSameDate();
}

DateLine LogClock::applyDateRule(std::string_view line, const ClockContext& ctx) {
  const MsdDefinition& msd = ctx.msd;
  if (sameDate.msd == &msd && line.size() >= sameDate.reach &&
      sameDate.clockYear == ctx.clockYear && sameDate.date == curDate &&
      sameDate.switchYearMonth == switchYearMonth && sameDate.monthName == lastMonthName &&
      sameDate.monthLength == lastMonthLength) {
    if (sameDate.sameKey(line)) return DateLine::Read;
  }
  bool dateLine = msd.dateInEachLine || msd.connectInEachLine || msd.identDateLine.matches(line);
  if (!dateLine) {
    if (lastHour != -1 && curtime.hour < lastHour) {
      if (ctx.trace) {
        ctx.log.writeLog(4, lkItem,
                         "lastHour(" + intText(lastHour) + ")>curtime.hour(" +
                             intText(curtime.hour) + "), nextDay: " + dateText(curDate));
      }
      nextDay(curDate);
      // The roll-over may have crossed into a new year already; the date
      // line of the new day must not count that year a second time.
      if (curDate.month >= 1) switchYearMonth = curDate.month;
      curtime = TimeOfDay{};
      lastHour = 0;
    }
    return DateLine::None;
  }

  // Every part is read before any is taken: a line torn by two writers
  // ("115") must not set half a date. A day or month beyond the calendar
  // is as unreadable as none: it would have no slot to be counted in.
  bool readable = true;
  int day = msd.dateDay ? dayValue(line, *msd.dateDay) : 0;
  if (day < 1 || day > 31) {
    ctx.warnings.lineWarning("Cannot parse day");
    readable = false;
  }

  std::string_view monthText = msd.dateMonth ? datePartText(line, *msd.dateMonth) : std::string_view();
  int month = 0;
  std::array<char, 3> name{};
  int nameLength = -1;  // -1: the month was a number
  if (monthText.size() == 2) {
    month = valInt(monthText);
  } else {
    nameLength = static_cast<int>(std::min<size_t>(monthText.size(), 3));
    for (int i = 0; i < nameLength; ++i) name[i] = upperChar(monthText[i]);
    // An empty text is no name, whatever was looked up before.
    month = nameLength == 0 ? 0
            : nameLength == lastMonthLength && name == lastMonthName
                ? curDate.month
                : monthOfName(std::string_view(name.data(), nameLength));
  }
  if (month < 1 || month > 12) {
    ctx.warnings.lineWarning("Cannot parse month");
    readable = false;
  }

  int year = curDate.year;
  bool yearRead = false;
  if (msd.dateYear) {
    std::string_view yearText = datePartText(line, *msd.dateYear);
    int32_t value = 0;
    if (!tryLong(yearText, value) || value < 0 || value > 65535) {
      ctx.warnings.lineWarning("Cannot parse year, ignore");
      readable = false;
    } else {
      year = yearText.size() == 2 ? fullYear(value, ctx.clockYear) : value;
      yearRead = true;
    }
  }
  // Where every line carries its date it carries its time too; a line
  // whose time is not one is a fragment, not a date.
  if (readable && msd.time && (msd.dateInEachLine || msd.connectInEachLine) &&
      !readableTime(line, *msd.time)) {
    readable = false;
  }
  if (!readable) return DateLine::Unreadable;

  const Date before = curDate;
  if (day != curDate.day) lastHour = 0;
  curDate.day = day;
  if (nameLength >= 0) {
    lastMonthName = name;
    lastMonthLength = nameLength;
  }
  curDate.month = month;
  if (yearRead) {
    curDate.year = year;
  } else if (!msd.dateYear) {
    // No year in the lines: a month lower than the last one is the next
    // year's.
    if (curDate.month < switchYearMonth) {
      ++curDate.year;
      if (ctx.trace) {
        ctx.log.writeLog(4, lkItem, "rDate.month<switchYearMonth -> rDate.year: " + intText(curDate.year));
      }
    }
    switchYearMonth = curDate.month;
  }

  if (curDate != before) {
    curtime = TimeOfDay{};
    lastHour = 0;
  }
  rememberSameDate(line, ctx);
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

bool LogClock::SameDate::sameKey(std::string_view line) const {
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
  sameDate.date = curDate;
  sameDate.switchYearMonth = switchYearMonth;
  sameDate.monthName = lastMonthName;
  sameDate.monthLength = lastMonthLength;
}

void LogClock::applyTimeRule(std::string_view line, const ClockContext& ctx) {
  lastHour = curtime.hour;
  if (!ctx.msd.time) return;  // a log without times keeps the day's start
  const int length = ctx.msd.time->length;
  std::string_view text = datePartText(line, *ctx.msd.time);

  int hour = 0, minute = 0, second = 0;
  if (!timeField(twoAt(text, 0), hour)) {
    ctx.warnings.lineWarning("Cannot parse hour, will use 1 instead");
    hour = 1;
    lastHour = 0;
  }
  if (!timeField(twoAt(text, length == 5 || length == 8 ? 3 : 2), minute)) {
    ctx.warnings.lineWarning("Cannot parse minutes, will use 1 instead");
    minute = 1;
  }
  if (length == 6 || length == 8) {
    if (!timeField(twoAt(text, length == 6 ? 4 : 6), second)) {
      ctx.warnings.lineWarning("Cannot parse seconds, will use 1 instead");
      second = 1;
    }
  }
  if (hour >= 24) {
    ctx.warnings.lineWarning("Wrong hour (" + intText(hour) + "), will use 1");
    hour = 1;
    lastHour = 0;
  } else if (minute >= 60) {
    ctx.warnings.lineWarning("Wrong minutes (" + intText(minute) + "), will use 1");
    minute = 1;
  }
  curtime = TimeOfDay{hour, minute, second};
}

void LogClock::correctTimeBackwards(int32_t sec, const ClockContext& ctx) {
  int64_t start = int64_t{curtime.hour} * 3600 + curtime.minute * 60 + curtime.second - sec;
  if (start < 0 || start >= 86400) {
    curtime = TimeOfDay{};
    lastHour = 0;
    ctx.log.writeLog(4, lkItem, "CorrectTimeBackwards: day/month/year overleap");
    return;
  }
  curtime = TimeOfDay{int(start / 3600), int(start % 3600 / 60), int(start % 60)};
}

}  // namespace norvek
