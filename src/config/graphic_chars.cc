#include "config/graphic_chars.h"

#include "support/text.h"

namespace norvek {

namespace {

struct EntryInfo {
  std::string_view keyword;
  std::string_view standard;  // code page 437 bytes
  size_t maxLength;
};

constexpr size_t kSignLength = 5;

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

}  // namespace

void GraphicChars::setDefaultGraphicChars() {
  for (int i = 0; i < kGraphicCharCount; ++i) texts_[i] = kEntries[i].standard;
  countMode = false;
}

void GraphicChars::setGraphicChar(std::string_view line, CfgMessages& messages) {
  std::string keyword = upperCase(wordView(line, 1));
  if (keyword == "COUNTMODE") {
    countMode = true;
    return;
  }
  for (int i = 0; i < kGraphicCharCount; ++i) {
    if (kEntries[i].keyword == keyword) {
      texts_[i] = wordsFromView(line, 2).substr(0, kEntries[i].maxLength);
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
