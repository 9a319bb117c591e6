/*
 * Holds the characters reports are drawn with and turns configured values into single bytes.
 * Configuration lines replace the defaults, cut to length in bytes; for UTF-8 reports
 * takeUtf8Values then reads the same values again as characters, so it has to run after the last
 * of those lines. Characters outside code page 437 are given control bytes as slots, from one pool
 * shared by table entries and names.
 */
#include "config/graphic_chars.h"

#include <optional>

#include "platform/cp437.h"
#include "support/text.h"

namespace norvek {

namespace {

struct EntryInfo {
  std::string_view keyword;
  std::string_view standard;  // code page 437 bytes
  size_t maxLength;
};

constexpr size_t kSignLength = 5;

// The rows stand in the order of the GraphicChar enumerators, whose values are used as indexes
// here.
constexpr std::array<EntryInfo, kGraphicCharCount> kEntries{{
    {"FULLBLOCK", "\xDB", 1},
    {"HALFBLOCK", "\xDC", 1},
    {"COLON", ":", 1},
    {"AVERAGE", "/", 1},
    {"VERTLINE", "\xB3", 1},
    {"HORIZLINE", "\xC4", 1},
    {"EDGETOPLEFT", "\xDA", 1},
    {"EDGETOPRIGHT", "\xBF", 1},
    {"EDGEBOTTOMLEFT", "\xC0", 1},
    {"EDGEBOTTOMRIGHT", "\xD9", 1},
    {"CROSSLEFT", "\xC3", 1},
    {"CROSSRIGHT", "\xB4", 1},
    {"CROSSMIDDLE", "\xC5", 1},
    {"CROSSTOP", "\xC2", 1},
    {"CROSSBOTTOM", "\xC1", 1},
    {"TOPFULLBLOCK", "\xDB", 1},
    // The left half block, so that horizontal bars end in half a cell.
    {"TOPHALFBLOCK", "\xDD", 1},
    {"LASTCALLINSIGN", "\xC4>> ", kSignLength},
    {"LASTCALLOUTSIGN", "<<\xC4 ", kSignLength},
    {"LASTCALLUNKNOWNSIGN", "<?> ", kSignLength},
}};

// Control bytes that a line never needs for itself: not tab, line feed,
// carriage return or escape.
constexpr std::string_view kSlotBytes =
    "\x01\x02\x03\x04\x05\x06\x07\x08\x0B\x0C\x0E\x0F\x10\x11\x12\x13\x14\x15\x16"
    "\x17\x18\x19\x1A\x1C\x1D\x1E\x1F";

}  // namespace

void GraphicChars::setDefaultGraphicChars() {
  for (int i = 0; i < kGraphicCharCount; ++i) {
    texts_[i] = kEntries[i].standard;
    typed_[i].clear();
  }
  for (auto& slot : slots_) slot.clear();
  slotsUsed_ = 0;
  countMode = false;
}

// Slots are handed out in the order of kSlotBytes, so its first slotsUsed_ bytes are the taken
// ones. Zero isn't among them and can therefore mean that none is left.
char GraphicChars::slotFor(std::string_view utf8Char) const {
  for (size_t slot = 0; slot < slotsUsed_; ++slot) {
    if (slots_[static_cast<unsigned char>(kSlotBytes[slot])] == utf8Char) return kSlotBytes[slot];
  }
  if (slotsUsed_ == kSlotBytes.size()) return 0;
  const char byte = kSlotBytes[slotsUsed_++];
  slots_[static_cast<unsigned char>(byte)] = utf8Char;
  return byte;
}

// Works from typed_, since texts_ was cut by bytes: of U+2500, the bytes E2 94 80, it holds only
// E2, while the full value gives the one byte C4.
bool GraphicChars::takeUtf8Values() {
  bool allFit = true;
  for (int i = 0; i < kGraphicCharCount; ++i) {
    std::string_view value = typed_[i];
    if (value.empty()) continue;
    std::string text;
    // Each character taken adds one byte to text, so its size counts characters.
    while (!value.empty() && text.size() < kEntries[i].maxLength) {
      std::optional<Utf8Char> c = firstUtf8Char(value);
      if (!c) {
        text = texts_[i];  // not UTF-8: the bytes as they were taken
        break;
      }
      std::string_view bytes = value.substr(0, c->length);
      value.remove_prefix(c->length);
      if (std::optional<char> byte = cp437Of(c->codePoint)) {
        text += *byte;
        continue;
      }
      if (const char slot = slotFor(bytes)) {
        text += slot;
      } else {
        allFit = false;
        text += '?';
      }
    }
    texts_[i] = text;
  }
  return allFit;
}

void GraphicChars::setGraphicChar(std::string_view line, CfgMessages& messages) {
  std::string keyword = upperCase(wordView(line, 1));
  if (keyword == "COUNTMODE") {
    countMode = true;
    return;
  }
  for (int i = 0; i < kGraphicCharCount; ++i) {
    if (kEntries[i].keyword == keyword) {
      // A keyword without a value leaves the entry empty, and it then draws nothing.
      std::string_view value = wordsFromView(line, 2);
      texts_[i] = value.substr(0, kEntries[i].maxLength);
      typed_[i] = value;
      return;
    }
  }
  messages.cfgError("Unknown keyword '" + keyword + "'");
}

std::string GraphicChars::repeated(GraphicChar entry, int n) const {
  return charString(text(entry), n);
}

std::string_view GraphicChars::keyword(GraphicChar entry) {
  return kEntries[static_cast<int>(entry)].keyword;
}

}  // namespace norvek
