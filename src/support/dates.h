// Calendar arithmetic and the program's date and time stamps.
//
// Day numbers count days from 1 January 1900 (day 0; 1 January 1970 is
// day 25567); the calendar runs to 31 December 2078 (day 65378). Seconds
// values count from 1 January 1970, 00:00:00, and are 64-bit so that
// moments after January 2038 stay right; −1 is "no valid value".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "support/date.h"

namespace norvek {

inline constexpr int kDayNumber1970 = 25567;
inline constexpr int kLastDayNumber = 65378;  // 31 December 2078

bool isLeapYear(int year);
// 28..31; 0 for a month outside 1..12.
int daysInMonth(int month, int year);
// A real calendar date from 1900 to 2078.
bool validDate(int day, int month, int year);
bool validDate(const Date& date);

// 0 for an invalid date (as for 1 January 1900).
int dayNumber(int day, int month, int year);
int dayNumber(const Date& date);
// The date of a day number; 0.0.0 outside 0..kLastDayNumber.
Date dateOfDayNumber(int number);
// second − first, or −1 when the second is earlier.
int daysBetween(int first, int second);

// −1 for an invalid date or one before 1970. With month and year both 0,
// `day` holds a day number.
int64_t secondsOf(int day, int month, int year, int hour, int minute, int second);
int64_t secondsOf(const Date& date, const TimeOfDay& time);
int64_t secondsOf(const DateTime& moment);
DateTime dateTimeOf(int64_t seconds);
// secondsOf(b) − secondsOf(a).
int64_t secondsBetween(const Date& dateA, const TimeOfDay& timeA, const Date& dateB,
                       const TimeOfDay& timeB);
int64_t secondsBetween(const DateTime& a, const DateTime& b);

// 0 = Sunday … 6 = Saturday; 0 for a month outside 1..12.
int dayOfWeek(int day, int month, int year);
int dayOfWeek(const Date& date);

// The four-digit year of a two-digit one, within currentYear − 50 …
// currentYear + 49: in 2026, 75 -> 2075 and 76 -> 1976.
int fullYear(int twoDigitYear, int currentYear);

// "DD.MM.YY": each part with at least two digits, so a full year keeps
// all of its digits.
std::string dateText(const Date& date);
// "DD.MM.YYYY": the year as it is.
std::string dateTextLong(const Date& date);
// "HH:MM:SS".
std::string timeText(const TimeOfDay& time);
// 1..12 for JAN..DEC (upper case), 0 for anything else.
int monthOfName(std::string_view upperName);

// "DD.MM.YY HH:MM:SS". The year part is the year modulo 1000, so 2026
// shows "26" and 2100 would show "100".
std::string stampShort(const DateTime& moment);
// "DD.MM.YYYY HH:MM:SS".
std::string stampLong(const DateTime& moment);

}  // namespace norvek
