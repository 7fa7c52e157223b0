// How check shows protocol texts: control characters escaped, long texts cut, the runner's
// integer error as its error box shows it.
#include "check/check_text.h"

#include <gtest/gtest.h>

#include <string>

#include "failure.h"

namespace vantiro::cli {
namespace {

// ShownText gets Windows-1252 bytes, EscapeControls text that is already UTF-8, and
// ShownIntegerError a line that is no integer. Each result is compared whole, so escapes, cuts and
// quotes must match exactly.
TEST(CheckText, PlainTextStaysAsItIs) { EXPECT_EQ(ShownText("sim"), "sim"); }

TEST(CheckText, Windows1252BytesBecomeUtf8) {
  EXPECT_EQ(ShownText("n\xE3o"), "n\xC3\xA3o");  // "não"
}

TEST(CheckText, ControlCharactersAreEscaped) {
  // The literal is split after \x1B because the hex escape would otherwise take the c as another
  // digit. The length 6 counts a, tab, b, ESC, c and DEL.
  EXPECT_EQ(ShownText(std::string("a\tb\x1B"
                                  "c\x7F",
                                  6)),
            "a\\x09b\\x1Bc\\x7F");
  // The explicit length keeps the NUL; built from the pointer alone, the string would be empty.
  EXPECT_EQ(ShownText(std::string("\x00", 1)), "\\x00");
}

TEST(CheckText, UndefinedWindows1252BytesAreEscapedAsTheirByte) {
  EXPECT_EQ(ShownText("\x81\x8D\x8F\x90\x9D"), "\\x81\\x8D\\x8F\\x90\\x9D");
}

TEST(CheckText, EscapeKeepsUtf8AndEscapesC1) {
  // C2 85 is the single character U+0085, so it is shown by its code point as \x85, not as two
  // escaped bytes.
  EXPECT_EQ(EscapeControls("p\xC3\xA1th\xC2\x85\n"), "p\xC3\xA1th\\x85\\x0A");
}

TEST(CheckText, TextOfSixtyCharactersIsNotCut) {
  const std::string sixty(60, 'a');
  EXPECT_EQ(ShownText(sixty), sixty);
}

TEST(CheckText, LongerTextIsCutAfterSixtyCharacters) {
  EXPECT_EQ(ShownText(std::string(61, 'a')), std::string(60, 'a') + "\xE2\x80\xA6");
  EXPECT_EQ(ShownText(std::string(1000000, 'b')), std::string(60, 'b') + "\xE2\x80\xA6");
}

TEST(CheckText, IntegerErrorIsTheErrorBoxText) {
  EXPECT_EQ(ShownIntegerError("5 "), "'5 ' is not a valid integer value.");
  EXPECT_EQ(ShownIntegerError(""), "'' is not a valid integer value.");
  EXPECT_EQ(ShownIntegerError("abc"), ErrorBoxText(NotValidInteger("abc").Message()));
  EXPECT_EQ(ShownIntegerError("1,5\xE9"), ErrorBoxText(NotValidInteger("1,5\xE9").Message()));
}

TEST(CheckText, IntegerErrorOfALongOrControlLineIsShownSafely) {
  // Only the quoted line is cut: the closing quote and the message still follow the ellipsis.
  EXPECT_EQ(ShownIntegerError(std::string(100, '9')),
            "'" + std::string(60, '9') + "\xE2\x80\xA6' is not a valid integer value.");
  EXPECT_EQ(ShownIntegerError("5\t"), "'5\\x09' is not a valid integer value.");
}

}  // namespace
}  // namespace vantiro::cli
