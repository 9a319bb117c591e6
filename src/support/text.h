// Words, padding and cutting of byte texts: the pieces every parser and
// report writer uses to take lines apart and lay them out in columns.
//
// Positions count from 1. A blank is the space character only; a tab is
// part of a word. Texts built by padding are cut at kMaxText bytes, the
// longest text the program keeps.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace norvek {

inline constexpr int kMaxText = 255;

// The text cut to its first n bytes. A copy rather than resize(): GCC 12,
// optimizing across files, takes a resize of a string passed by value for
// a write past the string.
inline std::string cutTo(std::string text, size_t n) {
  if (text.size() <= n) return text;
  return text.substr(0, n);
}

// The text cut to its first kMaxText bytes.
inline std::string cutToMaxText(std::string text) { return cutTo(std::move(text), size_t(kMaxText)); }

// n copies of the fill's first byte (n is held to 0..kMaxText); empty for
// an empty fill.
std::string charString(std::string_view fill, int n);

// Blanks appended up to the width; a text already as long stays as it is.
std::string padRight(std::string_view text, int width);
// Exactly `width` bytes: padded with blanks on the right, or cut.
std::string fitLeft(std::string_view text, int width);
// Blanks in front up to the width, or cut to the width keeping its start.
std::string fitRight(std::string_view text, int width);
// fitRight padding with the fill's first byte; an empty fill pads nothing.
std::string fitRightWith(std::string_view text, int width, std::string_view fill);
// ⌊(width − length) / 2⌋ blanks in front, nothing behind.
std::string centerText(std::string_view text, int width);

void trimLeft(std::string& text);
std::string_view trimLeftView(std::string_view text);
std::string trimRight(std::string_view text);
std::string_view trimRightView(std::string_view text);

int wordCount(std::string_view text);
// The n-th word (from 1); empty for n < 1 or when there are fewer words.
std::string wordAt(std::string_view text, int n);
std::string_view wordView(std::string_view text, int n);
// From the n-th word to the end, inner blanks kept; n < 1 counts as 1.
std::string wordsFrom(std::string_view text, int n);
std::string_view wordsFromView(std::string_view text, int n);

// Bytes `from` to `to`, both included and held to the text; empty when
// to < from.
std::string copyRange(std::string_view text, int from, int to);
std::string_view copyRangeView(std::string_view text, int from, int to);

// After the first byte of the first start mark, up to the first end mark
// (or the end). Empty when the start mark is missing or empty. With two
// double quotes it gives the first quoted part of a line.
std::string textBetween(std::string_view text, std::string_view startMark,
                        std::string_view endMark);
std::string_view textBetweenView(std::string_view text, std::string_view startMark,
                                 std::string_view endMark);

// Where `text` first stands in `line` at or after `from`, as
// std::string_view::find tells, npos when nowhere. Searched by the byte of
// `text` least likely in a log line (rarestByte), so a text like " (" is
// not tried at every blank.
size_t findText(std::string_view line, std::string_view text, size_t from = 0);
// The position in `text` of its byte least likely in a log line:
// punctuation before digits, letters and blanks, the first of equals. 0
// for an empty text.
size_t rarestByte(std::string_view text);
// Where the n-th occurrence (n >= 1) of a text that is not empty stands in
// `line`, npos when there are fewer; each occurrence is looked for from
// the byte behind the previous one's start, so they may overlap. The line
// is searched for text[anchor]: a text looked for in many lines has its
// rarestByte worked out once. Any anchor finds the same; one past the
// text's end counts as 0.
size_t findOccurrence(std::string_view line, std::string_view text, size_t anchor, int n);

// True when text and pattern agree in their first n bytes, or up to the
// pattern's end when that comes first: startsSame(name, "abc*", 3) is the
// test of the wildcard "abc*". A text shorter than the compared part differs.
bool startsSame(std::string_view text, std::string_view pattern, int n);

// Only a–z and A–Z change; other bytes (code page 437 letters) stay.
std::string upperCase(std::string_view text);
// Letters a-z compared as A-Z; other bytes as they are.
bool equalsNoCase(std::string_view a, std::string_view b);
// True when `text` begins with `prefix`, letters compared without case.
bool startsWithNoCase(std::string_view text, std::string_view prefix);
std::string lowerCase(std::string_view text);
void upperCaseInPlace(std::string& text);
void lowerCaseInPlace(std::string& text);
// Text taken from a log (a system's or sysop's name a caller sent, a
// requested file's name) on its way into a report: control bytes (below
// 0x20, and 0x7F) would act on the terminal that shows the report, so each
// becomes kControlStandIn.
inline constexpr char kControlStandIn = '?';
inline bool isControlByte(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }
void assignVisible(std::string& out, std::string_view text);
std::string withoutControlBytes(std::string_view text);

inline char upperChar(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }
inline char lowerChar(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

}  // namespace norvek
