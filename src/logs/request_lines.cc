/*
 * Takes lines of two request log layouts apart by word position and hands back their date and time
 * texts, what they report, and the bare file name of a path. No state is kept from line to line.
 * Missing words come out as empty texts or a size of 0, and judging the date texts is left to the
 * caller. Those texts and the path are views, so the line must outlive them; only requestFileName
 * returns a string of its own.
 */
#include "logs/request_lines.h"

#include <algorithm>

#include "logs/line_words.h"
#include "support/dates.h"
#include "support/numbers.h"
#include "support/text.h"

namespace norvek {

namespace {

// `length` characters from `pos` of a word; empty when the word is shorter.
std::string_view partOf(std::string_view word, size_t pos, size_t length) {
  // substr throws when `pos` lies past the end, hence the test; a length that reaches too far is
  // simply cut. From "6.3.00", position 3 gives ".0" and position 6 nothing.
  return pos < word.size() ? word.substr(pos, length) : std::string_view();
}

// Sizes and speeds are counts: a negative one is as unreadable as a word.
int32_t countOf(std::string_view text) {
  int32_t value = valInt(text);
  return value < 0 ? 0 : value;
}

// Drops the bracket that closes an MxBuck size, "12345)" becoming "12345", without checking which
// character it is.
std::string_view withoutLast(std::string_view word) {
  return word.empty() ? word : word.substr(0, word.size() - 1);
}

std::string_view withoutFirst(std::string_view word) {
  // The test for an empty word is needed: substr(1) on a missing word would throw.
  return word.empty() ? word : word.substr(1);
}

}  // namespace

DateTexts mxBuckDateTexts(std::string_view line) {
  std::string_view date = wordView(line, 2);
  DateTexts texts;
  texts.day = partOf(date, 0, 2);
  texts.month = partOf(date, 3, 2);
  texts.hasYear = true;
  texts.year = partOf(date, 6, 2);
  texts.time = wordView(line, 3);
  texts.timeLength = 8;
  return texts;
}

// The month is checked for length only, and a word of another length leaves it empty while day and
// time are still filled in.
DateTexts maxFreqDateTexts(std::string_view line) {
  DateTexts texts;
  texts.day = partOf(wordView(line, 2), 0, 2);
  // Only a word of three letters names a month here: "January" is no name.
  std::string_view month = wordView(line, 3);
  if (month.size() == 3) texts.month = month;
  texts.time = wordView(line, 4);
  texts.timeLength = 8;
  return texts;
}

RequestLine mxBuckContent(std::string_view line) {
  RequestLine result;
  const LineWords words(line);
  std::string_view word5 = words[5];
  std::string_view word6 = words[6];
  // The excluded words are compared as split at blanks, so "SendMail)" carries its bracket while
  // "TIC-File" has none, its size being the next word.
  if (word5 == "(Sende" && word6 != "SendMail)" && word6 != "RequestMail)" &&
      word6 != "TIC-File" && word6 != "BBS-File") {
    // "Magic" requests name the magic word first.
    const int shift = word6 == "Magic" ? 1 : 0;
    result.kind = RequestLine::Kind::FileSent;
    result.path = words[7 + shift];
    result.size = countOf(withoutLast(words[6 + shift]));
  } else if (word5 == "OurAka") {
    result.kind = RequestLine::Kind::Speed;
    result.speed = countOf(words.last());
  } else if (words[8] == "Begin") {
    result.kind = RequestLine::Kind::Connect;
  }
  return result;
}

RequestLine maxFreqContent(std::string_view line) {
  RequestLine result;
  const LineWords words(line);
  std::string_view word6 = words[6];
  std::string_view word8 = words[8];
  std::string_view word9 = words[9];
  // A "Found" line that lacks either bracket fits no later branch and stays Nothing.
  if (word6 == "Found" && word8.starts_with('(') && word9.ends_with(')')) {
    result.kind = RequestLine::Kind::FileSent;
    result.path = words[7];
    result.size = countOf(withoutFirst(word8));
  } else if (word6 == "Xfertime:") {
    result.kind = RequestLine::Kind::Speed;
    // In "Xfertime: 10s at /9600" word 9 is "/9600", and the slash has to go before the number can
    // be read.
    result.speed = countOf(withoutFirst(word9));
  } else if (word6 == "Begin") {
    result.kind = RequestLine::Kind::Connect;
  }
  return result;
}

std::string requestFileName(std::string_view path, bool cutsTo83) {
  // Whichever of the three separators stands last counts. A path that ends in one gives an empty
  // name.
  size_t separator = path.find_last_of("\\:/");
  std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
  std::string result;
  if (cutsTo83) {
    // The first dot splits the name, so "VeryLongFileName.tar.gz" becomes "VeryLong" and ".tar"; a
    // dot in front leaves the stem empty.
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
