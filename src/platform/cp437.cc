/*
 * Converts between code page 437 and UTF-8, with one table, kHigh, serving both directions:
 * indexed by byte going out, searched by code point coming back. firstUtf8Char decodes and checks
 * a single character, and a caller walks a text by removing the length it returns. The last
 * functions judge by name alone whether a charset or locale uses UTF-8.
 */
#include "platform/cp437.h"

#include <strings.h>

#include <cstdint>

namespace norvek {
namespace {

// Unicode code points of bytes 0x80..0xFF.
constexpr uint16_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

}  // namespace

void appendCp437AsUtf8(std::string& out, unsigned char c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  // Table entries are 16 bits wide, so three bytes are enough: 0x84 is U+00E4 and becomes C3 A4,
  // 0xC4 is U+2500 and becomes E2 94 80.
  uint16_t cp = kHigh[c - 0x80];
  if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (unsigned char c : text) appendCp437AsUtf8(out, c);
  return out;
}

std::optional<std::string> utf8ToCp437(std::string_view text) {
  std::string out;
  bool beyondAscii = false;
  while (!text.empty()) {
    std::optional<Utf8Char> c = firstUtf8Char(text);
    if (!c) return std::nullopt;
    std::optional<char> byte = cp437Of(c->codePoint);
    if (!byte) return std::nullopt;
    beyondAscii = beyondAscii || c->length > 1;
    out += *byte;
    text.remove_prefix(c->length);
  }
  // ASCII alone reads the same either way, so it gives no result; an empty text ends here too.
  if (!beyondAscii) return std::nullopt;
  return out;
}

std::optional<Utf8Char> firstUtf8Char(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return Utf8Char{lead, 1};
  size_t length;
  uint32_t cp;
  // The lead byte's high bits give the length and its low bits the start of the code point. A
  // continuation byte (10xxxxxx) matches none of the masks.
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    return std::nullopt;
  }
  // Must come before the loop, which reads up to text[length - 1].
  if (text.size() < length) return std::nullopt;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    // Each further byte adds six bits: E2 94 80 goes 0x2, 0x94, 0x2500.
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode are not characters.
  static constexpr uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  // C0 AF decodes to 0x2F, below the 0x80 that two bytes must reach, so it is refused. Leads F5 to
  // F7 pass the mask above but give values beyond 0x10FFFF.
  if (cp < kLeast[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return Utf8Char{cp, length};
}

std::optional<char> cp437Of(uint32_t codePoint) {
  if (codePoint < 0x80) return static_cast<char>(codePoint);
  for (int i = 0; i < 128; ++i) {
    if (kHigh[i] == codePoint) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

namespace {

// Charset names are ASCII: no locale's case rules change them.
bool sameCharsetName(std::string_view a, std::string_view b) {
  // The sizes are compared first because strncasecmp looks at no more than a.size() bytes of
  // either name.
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

bool charsetNameIsUtf8(std::string_view name) {
  return sameCharsetName(name, "UTF-8") || sameCharsetName(name, "UTF8");
}

bool localeNameIsUtf8(std::string_view name) {
  size_t dot = name.find('.');
  if (dot == std::string_view::npos) return false;
  std::string_view charset = name.substr(dot + 1);
  // Without an "@", find gives npos and substr keeps the whole rest.
  return charsetNameIsUtf8(charset.substr(0, charset.find('@')));
}

}  // namespace norvek
