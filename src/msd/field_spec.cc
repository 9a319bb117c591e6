#include "msd/field_spec.h"

#include <string>

#include "msd/arg_scan.h"
#include "msd/log_words.h"
#include "support/numbers.h"
#include "support/text.h"

namespace norvek {

namespace {

constexpr std::string_view kWordNr = "WORDNR=";
constexpr std::string_view kString = "STRING=\"";
constexpr std::string_view kAbsPos = "ABSPOS=";
constexpr size_t npos = std::string_view::npos;

std::string_view before(std::string_view s, size_t at) { return at == npos ? s : s.substr(0, at); }
std::string_view after(std::string_view s, size_t at) { return at == npos ? std::string_view() : s.substr(at + 1); }

std::string multMessage(std::string_view half, std::string_view occurrence) {
  int32_t value = valInt(occurrence);
  // An occurrence is one byte: above 255 the ">=1" alone would contradict
  // the value shown.
  return "Wrong mult-configuration (" + std::string(half) + ", " + std::to_string(value) +
         (value > 255 ? "). Must be >=1 and <=255" : "). Must be >=1");
}

// STRING="t" with its optional *m; `s` starts behind STRING=" and is left
// behind what was read. Returns false when the text is empty.
bool readTextMode(std::string_view& s, FieldHalf& half, std::string_view stops,
                  std::string_view halfName, CfgMessages& messages) {
  size_t close = s.find('"');
  std::string_view text = before(s, close);
  half.text = std::string(text.substr(0, FieldHalf::kMaxText));
  half.anchor = static_cast<uint8_t>(rarestByte(half.text));
  s = after(s, close);
  bool ok = !text.empty();
  if (!ok) messages.cfgError(halfName == "start" ? "Invalid start-parameter (#1)"
                                                 : "Invalid end-parameter (#1)");
  if (!s.empty() && s.front() == '*') {
    s.remove_prefix(1);
    size_t stop = s.find_first_of(stops);
    std::string_view occurrence = before(s, stop);
    half.occurrence = static_cast<uint8_t>(byteInRange(occurrence));
    if (half.occurrence == 0) messages.cfgError(multMessage(halfName, occurrence));
    s = stop == npos ? std::string_view() : s.substr(stop);
  }
  return ok;
}

// WORDNR=w, w+n or w-n, behind the "WORDNR=": the word number and the
// offset after the first '+' (else the first '-'). A wrong word number
// reads as 0, which the caller reports.
void readWordNr(std::string_view s, FieldHalf& half) {
  size_t sign = s.find('+');
  if (sign != npos) {
    half.offset = offsetValue(s.substr(sign + 1));
  } else if ((sign = s.find('-')) != npos) {
    half.offset = static_cast<int16_t>(-offsetValue(s.substr(sign + 1)));
  }
  half.wordNr = static_cast<uint8_t>(byteInRange(before(s, sign)));
}

// The optional +n or -n behind STRING="t"[*m]; an offset of 0 given with
// its sign is `zeroError`.
void readTextOffset(std::string_view s, FieldHalf& half, const char* zeroError,
                    CfgMessages& messages) {
  if (s.empty() || (s.front() != '+' && s.front() != '-')) return;
  int16_t n = offsetValue(s.substr(1));
  if (n == 0) messages.cfgError(zeroError);
  half.offset = s.front() == '-' ? static_cast<int16_t>(-n) : n;
}

// Parses the start half and returns the rest of the argument: the end half.
std::string_view parseStart(std::string_view arg, FieldHalf& half, CfgMessages& messages) {
  half = FieldHalf{};
  if (startsWithNoCase(arg, kWordNr)) {
    std::string_view s = arg.substr(kWordNr.size());
    size_t comma = s.find(',');
    if (comma == npos) {
      messages.cfgError("Invalid start-parameter (#1)");
      return {};
    }
    readWordNr(s.substr(0, comma), half);
    if (half.wordNr == 0) messages.cfgError("Invalid start-parameter (#2)");
    return s.substr(comma + 1);
  }
  if (startsWithNoCase(arg, kString)) {
    std::string_view s = arg.substr(kString.size());
    readTextMode(s, half, "+-,", "start", messages);
    // The text has been read, so a comma inside it cannot end the start.
    size_t comma = s.find(',');
    readTextOffset(before(s, comma), half, "Invalid start-parameter (#2)", messages);
    return after(s, comma);
  }
  if (startsWithNoCase(arg, kAbsPos)) {
    std::string_view s = arg.substr(kAbsPos.size());
    size_t comma = s.find(',');
    if (comma == npos) {
      messages.cfgError("Invalid start-parameter (#1)");
      return {};
    }
    half.absPos = static_cast<uint8_t>(byteInRange(s.substr(0, comma)));
    if (half.absPos == 0) messages.cfgError("Invalid start-parameter (#2)");
    return s.substr(comma + 1);
  }
  messages.cfgError("No start-mode given (WordNr, String or AbsPos)");
  return after(arg, arg.find(','));
}

void parseEnd(std::string_view s, FieldHalf& half, CfgMessages& messages) {
  half = FieldHalf{};
  if (equalsNoCase(s, "EOL")) {
    half.toEndOfLine = true;
  } else if (startsWithNoCase(s, kWordNr)) {
    readWordNr(s.substr(kWordNr.size()), half);
    if (half.wordNr == 0) messages.cfgError("Invalid end-parameter (#1)");
  } else if (startsWithNoCase(s, kString)) {
    s.remove_prefix(kString.size());
    readTextMode(s, half, "+-", "end", messages);
    readTextOffset(s, half, "Invalid end-parameter (#2)", messages);
  } else if (startsWithNoCase(s, kAbsPos)) {
    s.remove_prefix(kAbsPos.size());
    half.absPos = static_cast<uint8_t>(byteInRange(before(s, s.find(','))));
    if (half.absPos == 0) messages.cfgError("Invalid end-parameter (#2)");
  } else {
    messages.cfgError("No end-mode given (WordNr, String or AbsPos)");
  }
}

// 1-based position of the half's occurrence of its text, 0 when there
// are fewer.
int textPosition(std::string_view line, const FieldHalf& half) {
  const size_t pos = findOccurrence(line, half.text, half.anchor, half.occurrence);
  return pos == npos ? 0 : static_cast<int>(pos) + 1;
}

}  // namespace

FieldSpec parseFieldSpec(std::string_view arg, CfgMessages& messages) {
  FieldSpec spec;
  std::string_view endText = parseStart(arg, spec.start, messages);
  parseEnd(endText, spec.end, messages);
  return spec;
}

std::string_view extractField(std::string_view line, const FieldSpec& spec) {
  const FieldHalf& a = spec.start;
  int s = 0;
  if (!a.text.empty()) {
    s = textPosition(line, a);
  } else if (a.absPos != 0) {
    s = a.absPos;
  } else if (a.wordNr != 0) {
    s = startOfWord(line, a.wordNr);
  }
  if (s == 0) return {};
  // Positions are bytes: an offset that runs past either end wraps around.
  s = (s + a.offset) & 0xFF;

  const FieldHalf& b = spec.end;
  int e = 0;
  if (!b.text.empty()) {
    int found = textPosition(line, b);
    e = found == 0 ? 0 : found - 1;
  } else if (b.absPos != 0) {
    e = b.absPos;
  } else if (b.wordNr != 0) {
    e = startOfWord(line, b.wordNr);
  } else if (b.toEndOfLine) {
    e = static_cast<int>(line.size());
  }
  if (e == 0) return {};
  e = (e + b.offset) & 0xFF;

  if (e < s) return {};
  // A start of 0 reads from the first character but keeps the length.
  size_t from = s == 0 ? 0 : static_cast<size_t>(s) - 1;
  if (from >= line.size()) return {};
  return line.substr(from, static_cast<size_t>(e - s + 1));
}

}  // namespace norvek
