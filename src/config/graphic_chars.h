// The graphic character table: every rule, frame, bar and sign the reports
// draw. Defaults are code page 437 bytes; an OUTPUTDEF block of the
// configuration replaces them for viewers with another character set.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/cfg_messages.h"

namespace norvek {

// The entries, in table order; the enumerators are the keywords.
enum class GraphicChar : uint8_t {
  FULLBLOCK,
  HALFBLOCK,
  COLON,
  AVERAGE,
  VERTLINE,
  HORIZLINE,
  EDGETOPLEFT,
  EDGETOPRIGHT,
  EDGEBOTTOMLEFT,
  EDGEBOTTOMRIGHT,
  CROSSLEFT,
  CROSSRIGHT,
  CROSSMIDDLE,
  CROSSTOP,
  CROSSBOTTOM,
  TOPFULLBLOCK,
  TOPHALFBLOCK,
  LASTCALLINSIGN,  // the signs hold up to five characters,
  LASTCALLOUTSIGN, // every other entry at most one
  LASTCALLUNKNOWNSIGN,
};
inline constexpr int kGraphicCharCount = 20;

class GraphicChars {
 public:
  GraphicChars() { setDefaultGraphicChars(); }

  // The code page 437 defaults and countMode off.
  void setDefaultGraphicChars();
  // One line of an OUTPUTDEF block: "<KEYWORD> <value>" or COUNTMODE.
  // An unknown keyword is the error "Unknown keyword '<KEYWORD>'".
  void setGraphicChar(std::string_view line, CfgMessages& messages);

  // Reports in UTF-8: the values given in OUTPUTDEF blocks are read again
  // as UTF-8 characters (one, or up to five for the signs). A character of
  // code page 437 becomes its byte; any other gets a slot byte below 0x20
  // that the report writer turns into it. Text that is no UTF-8 stays as
  // it was. False when more characters than slots are asked for (the
  // extra ones become "?").
  bool takeUtf8Values();
  // The slot byte of a UTF-8 character that code page 437 lacks, taken
  // for it now if it has none yet; 0 when every slot is taken. Names from
  // the logs get theirs while the logs are read, after the OUTPUTDEF
  // values: the table only grows, so it is kept as a cache of a const
  // table.
  char slotFor(std::string_view utf8Char) const;
  // The UTF-8 character a slot byte stands for; empty for other bytes.
  std::string_view slotText(unsigned char byte) const {
    return byte < slots_.size() ? std::string_view(slots_[byte]) : std::string_view();
  }

  // The entry's text: one byte or none, up to five for the signs.
  const std::string& text(GraphicChar entry) const {
    return texts_[static_cast<int>(entry)];
  }
  // n times the entry's first character; empty when the entry is empty.
  std::string repeated(GraphicChar entry, int n) const;
  // The keyword of an entry ("FULLBLOCK").
  static std::string_view keyword(GraphicChar entry);

  // COUNTMODE: the line, system and link tables of inout statistics count
  // sessions per slot instead of marking their direction.
  bool countMode = false;

 private:
  std::array<std::string, kGraphicCharCount> texts_;
  // As written in the configuration; empty where the default stands.
  std::array<std::string, kGraphicCharCount> typed_;
  mutable std::array<std::string, 0x20> slots_;
  mutable size_t slotsUsed_ = 0;
};

}  // namespace norvek
