#include "platform/charset.h"

#include <algorithm>

#include "platform/cp437.h"

namespace norvek {

namespace {

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

// Well-formed UTF-8 that holds at least one character beyond ASCII.
bool looksUtf8(std::string_view text) {
  bool wide = false;
  while (!text.empty()) {
    auto c = firstUtf8Char(text);
    if (!c) return false;
    wide = wide || c->length > 1;
    text.remove_prefix(c->length);
  }
  return wide;
}

void appendUtf8(std::string& out, uint32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

// The byte of one code point: its code page 437 byte, the stand-in's, or
// "?".
char byteOf(uint32_t point, const StandIn& standIn) {
  if (auto byte = cp437Of(point)) return *byte;
  if (standIn) {
    std::string utf8;
    appendUtf8(utf8, point);
    if (char byte = standIn(utf8)) return byte;
  }
  return '?';
}

std::string utf8ToCp437Lossy(std::string_view text, const StandIn& standIn) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    auto c = firstUtf8Char(text);
    if (!c) {
      out += '?';
      // Only one byte is dropped, so reading resumes at the very next one: "M\x81ller" gives
      // "M?ller".
      text.remove_prefix(1);
      continue;
    }
    out += byteOf(c->codePoint, standIn);
    text.remove_prefix(c->length);
  }
  return out;
}

// Code page 866 (DOS Cyrillic) as code points. Its box-drawing half is
// code page 437's.
uint32_t cp866CodePoint(unsigned char c) {
  static constexpr uint32_t kLast[16] = {0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457,
                                         0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A,
                                         0x2116, 0x00A4, 0x25A0, 0x00A0};
  if (c < 0x80) return c;
  // The letters run in Unicode order here: 0x8E is 0x0410 + 0x0E = U+041E.
  if (c < 0xB0) return 0x0410 + (c - 0x80u);  // А..Я, а..п
  if (c < 0xE0) return 0;                      // box drawing: the same byte
  if (c < 0xF0) return 0x0440 + (c - 0xE0u);  // р..я
  return kLast[c - 0xF0];
}

}  // namespace

std::optional<TextCharset> charsetOfName(std::string_view upperName) {
  if (upperName == "UTF-8") return TextCharset::Utf8;
  if (upperName == "CP437") return TextCharset::Cp437;
  if (upperName == "CP866") return TextCharset::Cp866;
  if (upperName == "LATIN1") return TextCharset::Latin1;
  return std::nullopt;
}

std::string toCp437(std::string_view text, TextCharset from, const StandIn& standIn) {
  if (isAscii(text)) return std::string(text);
  switch (from) {
    case TextCharset::Cp437: return std::string(text);
    case TextCharset::Auto:
      return looksUtf8(text) ? utf8ToCp437Lossy(text, standIn) : std::string(text);
    case TextCharset::Utf8: return utf8ToCp437Lossy(text, standIn);
    case TextCharset::Cp866: {
      std::string out;
      for (char c : text) {
        const uint32_t point = cp866CodePoint(static_cast<unsigned char>(c));
        // A zero point also comes from a NUL byte, which is likewise copied as it stands.
        out += point == 0 ? c : byteOf(point, standIn);
      }
      return out;
    }
    case TextCharset::Latin1: {
      std::string out;
      // A Latin-1 byte is its own code point; the cast keeps bytes from 0x80 up from turning
      // negative where char is signed.
      for (char c : text) out += byteOf(static_cast<unsigned char>(c), standIn);
      return out;
    }
  }
  return std::string(text);
}

}  // namespace norvek
