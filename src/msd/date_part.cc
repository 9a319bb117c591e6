/*
 * Parses the arguments that say where a date value stands in a log line, and cuts that value out
 * of a line. The parsers report bad arguments to `messages` but still return a part, with 0 in the
 * column or length that could not be read. The text functions turn a part into a 1-based position
 * through partPosition and cut with textAt, so a part that points nowhere yields empty text.
 */
#include "msd/date_part.h"

#include "msd/arg_scan.h"
#include "support/numbers.h"

namespace norvek {

namespace {

constexpr std::string_view kString = "STRING=";

// After STRING=: the anchor up to the next quote (the opening quote is
// optional). `rest` becomes what follows the closing quote.
std::string_view readAnchor(std::string_view arg, std::string_view& rest) {
  std::string_view s = arg.substr(kString.size());
  if (!s.empty() && s.front() == '"') s.remove_prefix(1);
  size_t close = s.find('"');
  // Without a closing quote the whole remainder is the anchor, and nothing is left for an offset
  // or length.
  if (close == std::string_view::npos) {
    rest = {};
    return s;
  }
  rest = s.substr(close + 1);
  return s.substr(0, close);
}

// 1-based position the part points at, or 0 when it points nowhere.
int partPosition(std::string_view line, int column, const std::string& anchor, int offset) {
  if (anchor.empty()) return column;
  size_t found = line.find(anchor);
  if (found == std::string_view::npos) return 0;
  // For the line "[12 Dec]" with anchor "[" and offset 1, found is 0 and the position 2, where
  // "12" begins.
  int pos = static_cast<int>(found) + 1 + offset;
  return pos < 1 ? 0 : pos;
}

std::string_view textAt(std::string_view line, int pos, size_t length) {
  // Keeps substr from throwing on a position behind the line; a value cut off by the line's end
  // comes back shorter.
  if (pos < 1 || static_cast<size_t>(pos) > line.size()) return {};
  return line.substr(static_cast<size_t>(pos) - 1, length);
}

}  // namespace

DayPart parseDayPart(std::string_view arg, CfgMessages& messages) {
  DayPart part;
  if (!startsWithNoCase(arg, kString)) {
    part.column = static_cast<uint8_t>(byteInRange(arg));
    if (part.column == 0) messages.cfgError("Invalid x-parameter");
    return part;
  }
  std::string_view rest;
  std::string_view anchor = readAnchor(arg, rest);
  part.anchor = std::string(anchor.substr(0, DayPart::kMaxAnchor));
  if (anchor.empty()) messages.cfgError("Invalid parameter (#1)");
  if (size_t plus = rest.find('+'); plus != std::string_view::npos) {
    part.offset = offsetValue(rest.substr(plus + 1));
  } else if (size_t minus = rest.find('-'); minus != std::string_view::npos) {
    part.offset = static_cast<int16_t>(-offsetValue(rest.substr(minus + 1)));
  }
  return part;
}

DatePart parseDatePart(std::string_view arg, CfgMessages& messages) {
  DatePart part;
  std::string_view lengthText;
  if (!startsWithNoCase(arg, kString)) {
    size_t comma = arg.find(',');
    std::string_view x = arg.substr(0, comma);
    part.column = static_cast<uint8_t>(byteInRange(x));
    if (part.column == 0) messages.cfgError("Invalid x-parameter");
    if (comma != std::string_view::npos) lengthText = arg.substr(comma + 1);
  } else {
    std::string_view rest;
    std::string_view anchor = readAnchor(arg, rest);
    part.anchor = std::string(anchor.substr(0, DayPart::kMaxAnchor));
    if (anchor.empty()) messages.cfgError("Invalid parameter (#1)");
    // The comma that ends the offset is looked for behind the anchor, so an
    // anchor may itself hold a comma.
    size_t comma = rest.find(',');
    // For STRING="at"+3,2 the rest is "+3,2": the offset comes from "+3" and the length from "2".
    std::string_view diff = rest.substr(0, comma);
    if (comma != std::string_view::npos) lengthText = rest.substr(comma + 1);
    size_t sign = diff.find('+');
    if (sign == std::string_view::npos) sign = diff.find('-');
    if (sign != std::string_view::npos) {
      int16_t n = offsetValue(diff.substr(sign + 1));
      // offsetValue gives 0 for unreadable text and for a written 0, so +0 is reported too; only
      // leaving out the sign means no offset without a message.
      if (n == 0) messages.cfgError("Invalid diff-parameter (#2)");
      part.offset = diff[sign] == '-' ? static_cast<int16_t>(-n) : n;
    }
  }
  // A missing comma leaves the length text empty, which ends in the same message as a bad length.
  part.length = static_cast<uint8_t>(byteInRange(lengthText));
  if (part.length == 0) messages.cfgError("Invalid length-parameter");
  return part;
}

int dayValue(std::string_view line, const DayPart& part) {
  int32_t day = valInt(dayText(line, part));
  return day < 0 ? 0 : day;
}

std::string_view dayText(std::string_view line, const DayPart& part) {
  return textAt(line, partPosition(line, part.column, part.anchor, part.offset), 2);
}

std::string_view datePartText(std::string_view line, const DatePart& part) {
  return textAt(line, partPosition(line, part.column, part.anchor, part.offset), part.length);
}

}  // namespace norvek
