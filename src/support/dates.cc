/*
 * Converts between calendar dates, day numbers, seconds since 1970 and text. Dates are checked
 * once, on the way into a day number or a seconds value, and the arithmetic behind that relies on
 * the limited range of years. Seconds are built from day numbers, and the way back splits off the
 * days first and then looks up their date. The functions keep no state, so they can be called in
 * any order.
 */
#include "support/dates.h"

#include "support/numbers.h"

namespace norvek {

namespace {

constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr int64_t kSecondsPerDay = 86400;

// Division that rounds towards minus infinity, so that moments before
// 1970 land on the day they belong to.
int64_t floorDiv(int64_t a, int64_t b) {
  // C++ division cuts towards zero: -1 / 86400 is 0 with remainder -1, so one is taken off and the
  // result is day -1.
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int month, int year) {
  if (month < 1 || month > 12) return 0;
  return kDaysInMonth[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

bool validDate(int day, int month, int year) {
  // The year limits also carry the day number formulas: from March 1900 to the end of 2078 each
  // fourth year is a leap year, so no century correction is needed there.
  return year >= 1900 && year <= 2078 && month >= 1 && month <= 12 && day >= 1 &&
         day <= daysInMonth(month, year);
}

bool validDate(const Date& date) { return validDate(date.day, date.month, date.year); }

int dayNumber(int day, int month, int year) {
  if (!validDate(day, month, year)) return 0;
  // These two months belong to the March-based year before 1900; counting them directly keeps y
  // below from going negative.
  if (year == 1900 && month <= 2) return (month == 1 ? 0 : 31) + day - 1;
  // Counting from March puts the leap day at the end of the year.
  int y = year - 1900 - (month <= 2 ? 1 : 0);
  int m = month - 3 + (month <= 2 ? 12 : 0);
  // Four years have 1461 days, and (153 * m + 2) / 5 is the number of days before month m, counted
  // from March. For 1 January 1970, y is 69 and m is 10: 25202 + 306 + 1 + 58 = 25567.
  return 1461 * y / 4 + (153 * m + 2) / 5 + day + 58;
}

int dayNumber(const Date& date) { return dayNumber(date.day, date.month, date.year); }

Date dateOfDayNumber(int number) {
  if (number < 0 || number > kLastDayNumber) return Date{0, 0, 0};
  if (number <= 30) return Date{number + 1, 1, 1900};
  if (number <= 58) return Date{number - 30, 2, 1900};
  // The inverse of dayNumber, from 1 March 1900 on. For 25567, k is 102035, which gives year
  // offset 69 and r = 306 days into that year; t = 1532 then gives month index 10 and day 1. An
  // index above 9 is January or February of the next calendar year, here 1970.
  int k = 4 * (number - 58) - 1;
  int yearOffset = k / 1461;
  int r = (k % 1461) / 4;
  int t = 5 * r + 2;
  int monthIndex = t / 153;
  int day = (t % 153 + 5) / 5;
  if (monthIndex > 9) return Date{day, monthIndex - 9, 1900 + yearOffset + 1};
  return Date{day, monthIndex + 3, 1900 + yearOffset};
}

int daysBetween(int first, int second) { return second < first ? -1 : second - first; }

int64_t secondsOf(int day, int month, int year, int hour, int minute, int second) {
  // A day number out of range becomes 0.0.0, which the validity check below turns into -1.
  if (month == 0 && year == 0) {
    Date date = dateOfDayNumber(day);
    day = date.day, month = date.month, year = date.year;
  }
  if (!validDate(day, month, year)) return -1;
  int number = dayNumber(day, month, year);
  if (number < kDayNumber1970) return -1;
  // Hour, minute and second are not checked: hour 25 counts as one o'clock on the next day.
  return int64_t(number - kDayNumber1970) * kSecondsPerDay + int64_t(hour) * 3600 +
         int64_t(minute) * 60 + second;
}

int64_t secondsOf(const Date& date, const TimeOfDay& time) {
  return secondsOf(date.day, date.month, date.year, time.hour, time.minute, time.second);
}

int64_t secondsOf(const DateTime& m) {
  return secondsOf(m.day, m.month, m.year, m.hour, m.minute, m.second);
}

DateTime dateTimeOf(int64_t seconds) {
  int64_t days = floorDiv(seconds, kSecondsPerDay);
  int64_t rest = seconds - days * kSecondsPerDay;
  int64_t number = kDayNumber1970 + days;
  // Compared in 64 bits before the cast, as a huge value cut to int could look like a valid day.
  // Outside the calendar the date is 0.0.0, but the time of day is still filled in.
  Date date = number < 0 || number > kLastDayNumber ? Date{0, 0, 0}
                                                     : dateOfDayNumber(int(number));
  return DateTime{date.year,      date.month,           date.day,
                  int(rest / 3600), int(rest % 3600 / 60), int(rest % 60)};
}

int64_t secondsBetween(const Date& dateA, const TimeOfDay& timeA, const Date& dateB,
                       const TimeOfDay& timeB) {
  return secondsOf(dateB, timeB) - secondsOf(dateA, timeA);
}

int64_t secondsBetween(const DateTime& a, const DateTime& b) {
  return secondsOf(b) - secondsOf(a);
}

int dayOfWeek(int day, int month, int year) {
  // (code + 1) mod 7 of each letter is the count of days before its month
  // in a common year, modulo 7.
  static constexpr char kMonthCodes[] = "add=pen+mad.";
  if (month < 1 || month > 12) return 0;
  // The month codes count a common year, so from March on a leap year is one day ahead.
  if (isLeapYear(year) && month > 2) ++day;
  int64_t y = int64_t(year) - 1;
  // For 1 January 2000: 1999 + 499 - 19 + 4 + 97 + 1 + 1 = 2582, and 2582 % 7 = 6, a Saturday.
  int64_t sum = y + floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400) +
                kMonthCodes[month - 1] + day + 1;
  // The second remainder brings a negative sum, possible for years before 1, into 0..6.
  return int((sum % 7 + 7) % 7);
}

int dayOfWeek(const Date& date) { return dayOfWeek(date.day, date.month, date.year); }

int fullYear(int twoDigitYear, int currentYear) {
  // Starts in the current century and moves by at most one. In 2080, 29 gives 2029, which is 51
  // years back and becomes 2129, while 30 gives 2030, exactly 50 back, and stays.
  int year = currentYear / 100 * 100 + twoDigitYear;
  if (currentYear - year > 50) year += 100;
  if (year - currentYear >= 50) year -= 100;
  return year;
}

std::string dateText(const Date& d) {
  return twoDigits(d.day) + '.' + twoDigits(d.month) + '.' + twoDigits(d.year);
}

std::string dateTextLong(const Date& d) {
  return twoDigits(d.day) + '.' + twoDigits(d.month) + '.' + intText(d.year);
}

std::string timeText(const TimeOfDay& t) {
  return twoDigits(t.hour) + ':' + twoDigits(t.minute) + ':' + twoDigits(t.second);
}

std::string stampShort(const DateTime& m) {
  return dateText(Date{m.day, m.month, m.year % 1000}) + ' ' +
         timeText(TimeOfDay{m.hour, m.minute, m.second});
}

std::string stampLong(const DateTime& m) {
  return dateTextLong(Date{m.day, m.month, m.year}) + ' ' +
         timeText(TimeOfDay{m.hour, m.minute, m.second});
}

int monthOfName(std::string_view upperName) {
  static constexpr std::string_view kNames[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  for (int i = 0; i < 12; ++i) {
    if (upperName == kNames[i]) return i + 1;
  }
  return 0;
}

}  // namespace norvek
