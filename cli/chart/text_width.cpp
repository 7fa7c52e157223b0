/*
 * Measures UTF-8 text by decoding it one code point at a time, adding up the advances from fixed
 * tables and scaling the sum from font units to pixels. There is no kerning, so the width of a
 * text is the plain sum of its characters' widths.
 */
#include "chart/text_width.h"

#include <array>
#include <cstdint>

namespace vantiro::cli {
namespace {

// Advance widths of Liberation Sans Regular in font units (2048 to the em), from its hmtx table.
constexpr double kUnitsPerEm = 2048.0;
// U+0020 to U+007E.
constexpr std::array<std::uint16_t, 95> kAscii = {
    569, 569, 727, 1139, 1139, 1821, 1366, 391, 682, 682, 797, 1196, 569, 682, 569, 569,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 569, 569, 1196, 1196, 1196, 1139,
    2079, 1366, 1366, 1479, 1479, 1366, 1251, 1593, 1479, 569, 1024, 1366, 1139, 1706, 1479, 1593,
    1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933, 1366, 1366, 1251, 569, 569, 569, 961, 1139,
    682, 1139, 1139, 1024, 1139, 1139, 569, 1139, 1139, 455, 455, 1024, 455, 1706, 1139, 1139,
    1139, 1139, 682, 1024, 569, 1139, 1024, 1479, 1024, 1024, 1024, 684, 532, 684, 1196,
};
// U+00A0 to U+00FF.
constexpr std::array<std::uint16_t, 96> kLatin1 = {
    569, 682, 1139, 1139, 1139, 1139, 532, 1139, 682, 1509, 758, 1139, 1196, 682, 1509, 1131,
    819, 1124, 682, 682, 682, 1180, 1100, 569, 682, 682, 748, 1139, 1708, 1708, 1708, 1251,
    1366, 1366, 1366, 1366, 1366, 1366, 2048, 1479, 1366, 1366, 1366, 1366, 569, 569, 569, 569,
    1479, 1479, 1593, 1593, 1593, 1593, 1593, 1196, 1593, 1479, 1479, 1479, 1479, 1366, 1366, 1251,
    1139, 1139, 1139, 1139, 1139, 1139, 1821, 1024, 1139, 1139, 1139, 1139, 569, 569, 569, 569,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 1124, 1251, 1139, 1139, 1139, 1139, 1024, 1139, 1024,
};
// The same as the table's entries for 0 to 9.
constexpr std::uint16_t kDigit = 1139;

// Each table is indexed from its range's first character: "A", 0x41, is entry 33 of kAscii, 1366.
// Control characters fall through to the default.
std::uint16_t Advance(char32_t c) {
  if (c >= 0x20 && c <= 0x7E) return kAscii[c - 0x20];
  if (c >= 0xA0 && c <= 0xFF) return kLatin1[c - 0xA0];
  switch (c) {
    case 0x2013:
      return 1139;
    case 0x2014:
      return 2048;
    case 0x2026:
      return 2048;
    case 0x2212:
      return 1196;
    default:
      return kDigit;
  }
}

}  // namespace

double TextWidth(std::string_view utf8, double size) {
  double units = 0.0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    char32_t c = byte;
    std::size_t length = 1;
    // The lead byte gives the sequence's length and its first bits. For C3 A9, 0xC3 & 0x1F is 3,
    // and 3 << 6 | 0x29 is 0xE9, the letter é.
    if (byte >= 0xF0) {
      c = byte & 0x07;
      length = 4;
    } else if (byte >= 0xE0) {
      c = byte & 0x0F;
      length = 3;
    } else if (byte >= 0xC0) {
      c = byte & 0x1F;
      length = 2;
    }
    // The second condition keeps a sequence cut off at the end from reading past the text.
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    units += Advance(c);
    i += length;
  }
  // Two digits at size 12: 2278 * 12 / 2048, about 13.35 pixels.
  return units * size / kUnitsPerEm;
}

}  // namespace vantiro::cli
