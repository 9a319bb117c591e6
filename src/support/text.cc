/*
 * Takes byte texts apart into words, ranges and marked parts, pads and cuts them to column widths,
 * changes letter case and searches lines for fixed texts. Functions such as wordAt or copyRange
 * copy what their view form finds; a view points into the caller's bytes and holds only as long as
 * those do. A search runs from findText, which picks an anchor with rarestByte, to findOccurrence,
 * which jumps between anchor bytes and confirms each hit with sameBytes. No state is kept between
 * calls.
 */
#include "support/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace norvek {

namespace {

// Callers cast the result to size_t, where a width of -1 would become a huge count; held to 0
// here, it asks for nothing.
int clampWidth(int width) { return std::clamp(width, 0, kMaxText); }

std::string_view cut(std::string_view text) {
  return text.size() > size_t(kMaxText) ? text.substr(0, kMaxText) : text;
}

// Skips the blanks at `pos`.
size_t skipBlanks(std::string_view text, size_t pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return pos;
}

// Start of the n-th word (n >= 1), or text.size() when there is none.
// Words are short: a plain loop beats a memchr call per word.
size_t wordStart(std::string_view text, int n) {
  const size_t size = text.size();
  size_t pos = skipBlanks(text, 0);
  // Each round leaves one word and the blanks behind it: in "a  b  c" with n = 2, the single round
  // goes from 0 past "a" to 1 and on to 3. The pos < size test stops the rounds once the words run
  // out, however large n is.
  for (int i = 1; i < n && pos < size; ++i) {
    while (pos < size && text[pos] != ' ') ++pos;
    pos = skipBlanks(text, pos);
  }
  return pos;
}

// How common a byte is in a log line, lower for rarer ones.
int commonness(unsigned char c) {
  if (c == ' ') return 4;
  if (c >= 'a' && c <= 'z') return 3;
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '.' || c == ':') return 2;
  // Besides punctuation this takes in control bytes and bytes from 0x80 up.
  return 1;
}

// The n bytes at a and b are the same. Field texts are short: two loads
// of the widest width n allows, overlapping in the middle, compare them
// without a loop or a call, and read no byte outside the n.
template <typename Word>
Word load(const char* p) {
  // The bytes are copied since p may stand at any address, also one not aligned for Word. The
  // words are only compared for equality, so byte order doesn't matter.
  Word w;
  std::memcpy(&w, p, sizeof w);
  return w;
}
template <typename Word>
bool sameEnds(const char* a, const char* b, size_t n) {
  return load<Word>(a) == load<Word>(b) &&
         load<Word>(a + n - sizeof(Word)) == load<Word>(b + n - sizeof(Word));
}
// With n = 11 the two loads cover bytes 0-7 and 3-10, with n = 3 bytes 0-1 and 1-2. A width may be
// used only when n is at least that wide, or the second load would begin in front of the text;
// hence the tests from wide to narrow.
bool sameBytes(const char* a, const char* b, size_t n) {
  if (n > 16) return std::memcmp(a, b, n) == 0;
  if (n >= 8) return sameEnds<uint64_t>(a, b, n);
  if (n >= 4) return sameEnds<uint32_t>(a, b, n);
  if (n >= 2) return sameEnds<uint16_t>(a, b, n);
  return n == 0 || *a == *b;
}

}  // namespace

std::string charString(std::string_view fill, int n) {
  // front() of an empty view is undefined, so this test has to come first.
  if (fill.empty()) return {};
  return std::string(size_t(clampWidth(n)), fill.front());
}

std::string padRight(std::string_view text, int width) {
  std::string out(cut(text));
  size_t w = size_t(clampWidth(width));
  // A text longer than w must not reach the subtraction, which would wrap around in size_t.
  if (out.size() < w) out.append(w - out.size(), ' ');
  return out;
}

std::string fitLeft(std::string_view text, int width) {
  size_t w = size_t(clampWidth(width));
  std::string out(text.substr(0, std::min(w, text.size())));
  // out holds at most w bytes after the cut, so the difference can't go below 0.
  out.append(w - out.size(), ' ');
  return out;
}

std::string fitRight(std::string_view text, int width) {
  return fitRightWith(text, width, " ");
}

std::string fitRightWith(std::string_view text, int width, std::string_view fill) {
  size_t w = size_t(clampWidth(width));
  if (text.size() >= w) return std::string(text.substr(0, w));
  std::string out;
  if (!fill.empty()) out.assign(w - text.size(), fill.front());
  out.append(text);
  return out;
}

std::string centerText(std::string_view text, int width) {
  // This also catches a negative width, so the difference below is positive.
  if (int(text.size()) >= width) return std::string(cut(text));
  // Width 8 and "abc" give 5 / 2 = 2 blanks. The width isn't clamped here: the cut comes after the
  // text is appended, and with a large width it may take the text itself away.
  std::string out(size_t(width - int(text.size())) / 2, ' ');
  out.append(text);
  return std::string(cut(out));
}

void trimLeft(std::string& text) { text.erase(0, skipBlanks(text, 0)); }

std::string_view trimLeftView(std::string_view text) {
  return text.substr(skipBlanks(text, 0));
}

std::string trimRight(std::string_view text) { return std::string(trimRightView(text)); }

std::string_view trimRightView(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

int wordCount(std::string_view text) {
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Counts the last byte of each word, so runs of blanks and blanks at either end add nothing.
    if (text[i] != ' ' && (i + 1 == text.size() || text[i + 1] == ' ')) ++count;
  }
  return count;
}

std::string wordAt(std::string_view text, int n) { return std::string(wordView(text, n)); }

std::string_view wordView(std::string_view text, int n) {
  // wordStart makes no round for n = 0 and would give the first word, so such an n has to be
  // turned away here.
  if (n < 1) return {};
  size_t start = wordStart(text, n);
  size_t end = start;
  while (end < text.size() && text[end] != ' ') ++end;
  return text.substr(start, end - start);
}

std::string wordsFrom(std::string_view text, int n) {
  return std::string(wordsFromView(text, n));
}

std::string_view wordsFromView(std::string_view text, int n) {
  return text.substr(wordStart(text, std::max(n, 1)));
}

std::string copyRange(std::string_view text, int from, int to) {
  return std::string(copyRangeView(text, from, to));
}

std::string_view copyRangeView(std::string_view text, int from, int to) {
  from = std::max(from, 1);
  to = std::min(to, int(text.size()));
  // With both ends held to the text, "abcdef" from 5 to 99 becomes 5 to 6 and gives "ef", while 7
  // to 9 becomes 7 to 6 and ends here. That also keeps substr from throwing on a start past the
  // end.
  if (to < from) return {};
  return text.substr(size_t(from - 1), size_t(to - from + 1));
}

std::string textBetween(std::string_view text, std::string_view startMark,
                        std::string_view endMark) {
  return std::string(textBetweenView(text, startMark, endMark));
}

std::string_view textBetweenView(std::string_view text, std::string_view startMark,
                                 std::string_view endMark) {
  if (startMark.empty()) return {};
  size_t start = text.find(startMark);
  if (start == std::string_view::npos) return {};
  // Only one byte is skipped, whatever the mark's length: after "FILE=" the rest begins with
  // "ILE=".
  std::string_view rest = text.substr(start + 1);
  if (endMark.empty()) return rest;
  // A missing end mark gives npos, which substr takes as everything up to the end.
  return rest.substr(0, rest.find(endMark));
}

bool startsSame(std::string_view text, std::string_view pattern, int n) {
  // A negative n counts as 0, and then the texts agree whatever they hold.
  size_t count = std::min(size_t(std::max(n, 0)), pattern.size());
  if (text.size() < count) return false;
  return text.substr(0, count) == pattern.substr(0, count);
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (upperChar(a[i]) != upperChar(b[i])) return false;
  }
  return true;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string upperCase(std::string_view text) {
  std::string out(text);
  upperCaseInPlace(out);
  return out;
}

std::string lowerCase(std::string_view text) {
  std::string out(text);
  lowerCaseInPlace(out);
  return out;
}

void upperCaseInPlace(std::string& text) {
  for (char& c : text) c = upperChar(c);
}

void lowerCaseInPlace(std::string& text) {
  for (char& c : text) c = lowerChar(c);
}

void assignVisible(std::string& out, std::string_view text) {
  out.assign(text);
  for (char& c : out) {
    if (isControlByte(c)) c = kControlStandIn;
  }
}

std::string withoutControlBytes(std::string_view text) {
  std::string out;
  assignVisible(out, text);
  return out;
}

size_t rarestByte(std::string_view text) {
  size_t k = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    if (commonness(static_cast<unsigned char>(text[i])) <
        commonness(static_cast<unsigned char>(text[k]))) {
      k = i;
    }
  }
  return k;
}

size_t findText(std::string_view line, std::string_view text, size_t from) {
  if (from > line.size()) return std::string_view::npos;
  if (text.empty()) return from;
  // The position found counts from the cut line's start, so `from` is added back, but not to npos.
  const size_t at = findOccurrence(line.substr(from), text, rarestByte(text), 1);
  return at == std::string_view::npos ? at : from + at;
}

size_t findOccurrence(std::string_view line, std::string_view text, size_t anchor, int n) {
  const size_t len = text.size();
  if (len == 0 || len > line.size()) return std::string_view::npos;
  // The anchor only chooses which byte memchr looks for; the whole text is compared at each hit,
  // so falling back to 0 changes the speed and not the result.
  const size_t k = anchor < len ? anchor : 0;
  // The anchor byte stands k bytes into the text: a hit is a start only
  // where the text fits on both sides; hits come in order, so starts do,
  // and the next occurrence's anchor lies behind this one's.
  const char* base = line.data();
  const char* first = base + k;                  // the earliest anchor of a start
  const char* last = base + (line.size() - len) + k;  // the latest one
  while (first <= last) {
    // In "ab (c" the text " (" has its anchor "(" at k = 1: the search covers bytes 1 to 4, hits 3
    // and gives the start 2. The + 1 is there because `last` itself may be a hit.
    const void* hit = std::memchr(first, text[k], static_cast<size_t>(last - first) + 1);
    if (hit == nullptr) break;
    const char* start = static_cast<const char*>(hit) - k;
    // n goes down only when the bytes agree, so false hits aren't counted.
    if (sameBytes(start, text.data(), len) && --n <= 0) return static_cast<size_t>(start - base);
    first = static_cast<const char*>(hit) + 1;
  }
  return std::string_view::npos;
}

}  // namespace norvek
