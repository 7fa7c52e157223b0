// Windows-1252 to and from Unicode: lossless for every byte, nearest letters for the characters
// the code page cannot hold, and one "?" for each broken UTF-8 sequence.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "text/cp1252.h"

namespace vantiro {
namespace {

std::string AllBytes() {
  std::string bytes;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop. The first byte added is NUL, so the result must be handled by its length and not as a C
  // string.
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(Cp1252, EveryByteRoundTripsThroughUnicode) {
  for (int b = 0; b < 256; ++b) {
    const char32_t c = Cp1252ToUnicode(static_cast<unsigned char>(b));
    // The result is compared as an int, which leaves room for -1, the answer for a character with
    // no byte. The strict and the nearest conversions must agree wherever an exact byte exists.
    EXPECT_EQ(UnicodeToCp1252(c), b) << "byte " << b;
    EXPECT_EQ(UnicodeToCp1252Nearest(c), b) << "byte " << b;
  }
}

TEST(Cp1252, EveryByteRoundTripsThroughUtf8) {
  const std::string bytes = AllBytes();
  const std::string utf8 = Cp1252ToUtf8(bytes);
  EXPECT_EQ(Utf8ToCp1252(utf8), bytes);
}

TEST(Cp1252, ByteValuesSpellTheirCharacters) {
  struct Case {
    unsigned char byte;
    char32_t character;
    std::string utf8;
  };
  // The NUL case is built with a count, since std::string made from a "\0" literal would be empty
  // and the test would expect no output.
  const Case cases[] = {
      {0x41, U'A', "A"},          {0x00, U'\0', std::string(1, '\0')},
      {0x80, U'€', "\u20AC"},     {0x8A, U'Š', "\u0160"},
      {0x96, U'–', "\u2013"},     {0x99, U'™', "\u2122"},
      {0x9F, U'Ÿ', "\u0178"},     {0xA0, U'\u00A0', "\u00A0"},
      {0xC7, U'Ç', "\u00C7"},     {0xE3, U'ã', "\u00E3"},
      {0xE7, U'ç', "\u00E7"},     {0xFF, U'ÿ', "\u00FF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp1252ToUnicode(c.byte), c.character) << int{c.byte};
    EXPECT_EQ(Cp1252ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int{c.byte};
  }
}

TEST(Cp1252, UndefinedBytesKeepTheirOwnNumber) {
  for (const unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_EQ(Cp1252ToUnicode(b), static_cast<char32_t>(b));
    const std::string one(1, static_cast<char>(b));
    // U+0081 to U+009D take two bytes in UTF-8: C2, then a byte equal to the character's own
    // number. So 0x81 becomes C2 81, and the same b serves as the second byte.
    EXPECT_EQ(Cp1252ToUtf8(one), std::string({'\xC2', static_cast<char>(b)}));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(one)), one);
  }
}

TEST(Cp1252, PortugueseTextsAreOneBytePerCharacter) {
  // The literal is split after \xC7 because a hex escape takes in every hex digit that follows,
  // and the A would join it. The O after \xC3 is no hex digit and needs no split.
  EXPECT_EQ(Utf8ToCp1252("COMEÇAR SESSÃO"), "COME\xC7" "AR SESS\xC3O");
  EXPECT_EQ(Utf8ToCp1252("Opções de atraso fixo"), "Op\xE7\xF5" "es de atraso fixo");
  EXPECT_EQ(Cp1252ToUtf8("Instru\xE7\xF5" "es"), "Instruções");
}

TEST(Cp1252, CharactersOutsideTheCodePageTakeTheNearestByte) {
  struct Case {
    char32_t character;
    char expected;
  };
  // Not every character that resembles a letter has a nearest byte: ł gives l, but ș and Ĳ give
  // "?". U+0080 gives "?" as well, because byte 0x80 stands for the euro sign and not for its own
  // number.
  const Case cases[] = {
      {U'ő', 'o'},      {U'Ő', 'O'},      {U'Ł', 'L'},      {U'ł', 'l'},  {U'ș', '?'},
      {U'Ğ', 'G'},      {U'ı', 'i'},      {U'ſ', 's'},      {U'Ĳ', '?'},  {U'ĸ', 'k'},
      {U'\u2010', '-'}, {U'\u2011', '-'}, {U'\u2003', ' '}, {U'\u3000', ' '},
      {U'中', '?'},     {U'😀', '?'},      {U'\u0080', '?'}, {U'\uFEFF', '?'},
  };
  for (const Case& c : cases) {
    // The strict conversion must refuse each of these with -1; the substitute comes from the
    // nearest conversion alone.
    EXPECT_EQ(UnicodeToCp1252(c.character), -1) << static_cast<std::uint32_t>(c.character);
    EXPECT_EQ(UnicodeToCp1252Nearest(c.character), static_cast<unsigned char>(c.expected))
        << static_cast<std::uint32_t>(c.character);
  }
  // ó has its own byte, F3, and keeps its accent, while ő, Ł and ź fall to plain letters. The
  // emoji is four bytes of UTF-8 but one character, so it gives a single "?".
  EXPECT_EQ(Utf8ToCp1252("Erdős Łódź 😀"), "Erdos L\xF3" "dz ?");
}

TEST(Cp1252, EachBrokenUtf8SequenceGivesOneQuestionMark) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string expected;
  };
  // Bytes that begin a valid sequence and are then cut short count as one: E2 82 gives one "?".
  // Where the second byte cannot follow the first, the first is broken alone and the rest are
  // judged afresh: 80 may not follow E0, so E0 80 AF gives three. In the last case E9 is followed
  // by C3, which is no continuation byte, so E9 gives "?" and C3 A9 is still read as é, byte E9.
  const Case cases[] = {
      {"lone continuation byte", "a\x80z", "a?z"},
      {"sequence cut at the end", "a\xE2\x82", "a?"},
      {"sequence cut by a letter", "\xE2\x82" "A", "?A"},
      {"four-byte sequence cut", "\xF0\x9F\x98" "b", "?b"},
      {"overlong two-byte form", "\xC0\xAF", "??"},
      {"overlong three-byte form", "\xE0\x80\xAF", "???"},
      {"surrogate", "\xED\xA0\x80", "???"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"byte that starts nothing", "\xF5\xFF", "??"},
      {"Latin-1 bytes taken for UTF-8", "ol\xE1 mundo", "ol? mundo"},
      {"valid after broken", "\xE9\xC3\xA9", "?\xE9"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.expected) << c.name;
}

}  // namespace
}  // namespace vantiro
