#pragma once
// Windows-1252, the code page of every text file of the system. The conversion to Unicode is
// lossless for all 256 byte values: the five bytes the code page leaves undefined (81, 8D, 8F,
// 90, 9D) map to the control characters of the same number, and back.
#include <string>
#include <string_view>

namespace vantiro {

// The Unicode character of one byte.
char32_t Cp1252ToUnicode(unsigned char byte);

// The byte of a Unicode character, or -1 when Windows-1252 cannot hold it.
int UnicodeToCp1252(char32_t c);

// The byte that stands for any Unicode character: its own byte when the code page holds it;
// otherwise the nearest plain letter for accented Latin letters the code page lacks (for
// example "ő" gives "o"), and "?" for everything else.
unsigned char UnicodeToCp1252Nearest(char32_t c);

// Whole texts: bytes to UTF-8 (lossless) and UTF-8 to bytes (by the nearest rule; an invalid
// UTF-8 sequence, or the part of one that stands before a broken byte, gives one "?").
std::string Cp1252ToUtf8(std::string_view bytes);
std::string Utf8ToCp1252(std::string_view utf8);

}  // namespace vantiro
