#include "logs/request_lines.h"

#include <algorithm>

#include "logs/line_words.h"
#include "support/dates.h"
#include "support/numbers.h"
#include "support/text.h"

namespace norvek {

namespace {

// Characters pos+1 and pos+2 of a word as a number from 0 to 99; anything
// else, a missing part included, reads as 0.
int twoDigitPart(std::string_view word, size_t pos) {
  if (pos >= word.size()) return 0;
  int32_t value = 0;
  if (!tryLong(word.substr(pos, 2), value) || value < 0 || value > 99) return 0;
  return value;
}

// HH:MM:SS; no range checks, the time only orders and dates requests.
TimeOfDay timeOfWord(std::string_view word) {
  return TimeOfDay{twoDigitPart(word, 0), twoDigitPart(word, 3), twoDigitPart(word, 6)};
}

// A day beyond the calendar is as unreadable as none: the line would get a
// date that no window and no day number holds.
void setDay(int day, LogClock& clock, LineWarnings& warnings) {
  if (day >= 1 && day <= 31) {
    clock.curDate.day = day;
  } else {
    warnings.lineWarning("Cannot parse day");
  }
}

// Sizes and speeds are counts: a negative one is as unreadable as a word.
int32_t countOf(std::string_view text) {
  int32_t value = valInt(text);
  return value < 0 ? 0 : value;
}

std::string_view withoutLast(std::string_view word) {
  return word.empty() ? word : word.substr(0, word.size() - 1);
}

std::string_view withoutFirst(std::string_view word) {
  return word.empty() ? word : word.substr(1);
}

}  // namespace

void mxBuckDateTime(std::string_view line, LogClock& clock, int clockYear,
                    LineWarnings& warnings) {
  std::string_view date = wordView(line, 2);
  setDay(twoDigitPart(date, 0), clock, warnings);
  int month = twoDigitPart(date, 3);
  if (month >= 1 && month <= 12) {
    clock.curDate.month = month;
  } else {
    warnings.lineWarning("Cannot parse month");
  }
  clock.curDate.year = fullYear(twoDigitPart(date, 6), clockYear);
  clock.curtime = timeOfWord(wordView(line, 3));
}

void maxFreqDateTime(std::string_view line, LogClock& clock, LineWarnings& warnings,
                     DebugLog& log, bool trace) {
  setDay(twoDigitPart(wordView(line, 2), 0), clock, warnings);
  std::string_view monthWord = wordView(line, 3);
  if (monthWord.size() == 3) {
    char name[3] = {upperChar(monthWord[0]), upperChar(monthWord[1]), upperChar(monthWord[2])};
    if (int month = monthOfName(std::string_view(name, 3)); month != 0) clock.curDate.month = month;
  }
  // Before the first month name the month is 0, which says nothing about
  // the year.
  if (clock.curDate.month >= 1) {
    if (clock.curDate.month < clock.switchYearMonth) {
      ++clock.curDate.year;
      if (trace) {
        log.writeLog(4, lkItem,
                     "curDate.month<switchYearMonth -> curDate.year: " + intText(clock.curDate.year));
      }
    }
    clock.switchYearMonth = clock.curDate.month;
  }
  clock.curtime = timeOfWord(wordView(line, 4));
}

RequestLine mxBuckContent(std::string_view line) {
  RequestLine result;
  const LineWords words(line);
  std::string_view word5 = words[5];
  std::string_view word6 = words[6];
  if (word5 == "(Sende" && word6 != "SendMail)" && word6 != "RequestMail)" &&
      word6 != "TIC-File" && word6 != "BBS-File") {
    // "Magic" requests name the magic word first.
    const int shift = word6 == "Magic" ? 1 : 0;
    result.kind = RequestLine::kFileSent;
    result.path = words[7 + shift];
    result.size = countOf(withoutLast(words[6 + shift]));
  } else if (word5 == "OurAka") {
    result.kind = RequestLine::kSpeed;
    result.speed = countOf(words.last());
  } else if (words[8] == "Begin") {
    result.kind = RequestLine::kConnect;
  }
  return result;
}

RequestLine maxFreqContent(std::string_view line) {
  RequestLine result;
  const LineWords words(line);
  std::string_view word6 = words[6];
  std::string_view word8 = words[8];
  std::string_view word9 = words[9];
  if (word6 == "Found" && word8.starts_with('(') && word9.ends_with(')')) {
    result.kind = RequestLine::kFileSent;
    result.path = words[7];
    result.size = countOf(withoutFirst(word8));
  } else if (word6 == "Xfertime:") {
    result.kind = RequestLine::kSpeed;
    result.speed = countOf(withoutFirst(word9));
  } else if (word6 == "Begin") {
    result.kind = RequestLine::kConnect;
  }
  return result;
}

std::string requestFileName(std::string_view path, bool cutsTo83) {
  size_t separator = path.find_last_of("\\:/");
  std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
  std::string result;
  if (cutsTo83) {
    size_t dot = name.find('.');
    std::string_view stem = name.substr(0, dot);
    result.assign(stem.substr(0, std::min<size_t>(stem.size(), 8)));
    if (dot != std::string_view::npos) {
      std::string_view extension = name.substr(dot);
      result.append(extension.substr(0, std::min<size_t>(extension.size(), 4)));
    }
  } else {
    result.assign(name);
  }
  upperCaseInPlace(result);
  return result;
}

}  // namespace norvek
