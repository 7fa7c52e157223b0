// How the tool shows file texts and messages: control characters escaped, long texts cut, the
// runner's integer error as its error box shows it.
#include "text/shown_text.h"

#include <gtest/gtest.h>

#include <string>

#include "failure.h"

namespace vantiro::cli {
namespace {

TEST(ShownText, PlainTextStaysAsItIs) { EXPECT_EQ(ShownText("sim"), "sim"); }

TEST(ShownText, Windows1252BytesBecomeUtf8) {
  EXPECT_EQ(ShownText("n\xE3o"), "n\xC3\xA3o");  // "não"
}

TEST(ShownText, ControlCharactersAreEscaped) {
  // The literal is split after \x1B because a hex escape takes in every hex digit that follows,
  // and "c" is one. The six bytes are a, tab, b, \x1B, c and \x7F.
  EXPECT_EQ(ShownText(std::string("a\tb\x1B"
                                  "c\x7F",
                                  6)),
            "a\\x09b\\x1Bc\\x7F");
  // The explicit length is needed: built from the literal alone, the string would end at the zero
  // byte and be empty.
  EXPECT_EQ(ShownText(std::string("\x00", 1)), "\\x00");
}

TEST(ShownText, UndefinedWindows1252BytesAreEscapedAsTheirByte) {
  EXPECT_EQ(ShownText("\x81\x8D\x8F\x90\x9D"), "\\x81\\x8D\\x8F\\x90\\x9D");
}

TEST(ShownText, EscapeKeepsUtf8AndEscapesC1) {
  // The input here is already UTF-8: the two bytes C2 85 encode the single control U+0085, so one
  // \x85 is expected, not an escape for each byte.
  EXPECT_EQ(EscapeControls("p\xC3\xA1th\xC2\x85\n"), "p\xC3\xA1th\\x85\\x0A");
}

TEST(ShownText, TextOfSixtyCharactersIsNotCut) {
  const std::string sixty(60, 'a');
  EXPECT_EQ(ShownText(sixty), sixty);
}

TEST(ShownText, LongerTextIsCutAfterSixtyCharacters) {
  // The ellipsis is one character of three UTF-8 bytes, added after the 60 kept.
  EXPECT_EQ(ShownText(std::string(61, 'a')), std::string(60, 'a') + "\xE2\x80\xA6");
  EXPECT_EQ(ShownText(std::string(1000000, 'b')), std::string(60, 'b') + "\xE2\x80\xA6");
}

TEST(ShownText, IntegerErrorIsTheErrorBoxText) {
  EXPECT_EQ(ShownIntegerError("5 "), "'5 ' is not a valid integer value.");
  EXPECT_EQ(ShownIntegerError(""), "'' is not a valid integer value.");
  EXPECT_EQ(ShownIntegerError("abc"), ErrorBoxText(NotValidInteger("abc").Message()));
  EXPECT_EQ(ShownIntegerError("1,5\xE9"), ErrorBoxText(NotValidInteger("1,5\xE9").Message()));
}

TEST(ShownText, IntegerErrorOfALongOrControlLineIsShownSafely) {
  // The cut applies to the quoted value alone, so the closing quote and the wording after it
  // survive.
  EXPECT_EQ(ShownIntegerError(std::string(100, '9')),
            "'" + std::string(60, '9') + "\xE2\x80\xA6' is not a valid integer value.");
  EXPECT_EQ(ShownIntegerError("5\t"), "'5\\x09' is not a valid integer value.");
}

TEST(ShownText, LongMessagesKeepTheirStartAndEnd) {
  const std::string line(500, 'x');
  // 533 characters in all: the quote, "é", 500 "x" and a 31-character ending. Keeping 100 at each
  // end drops 333, and the last 100 begin with 69 "x".
  const std::string message = "'\xC3\xA9" + line + "' is not a valid integer value.";
  const std::string shown = ShownMessage(message);
  EXPECT_EQ(shown.rfind("'\xC3\xA9xxx", 0), 0u);
  EXPECT_TRUE(shown.ends_with("xxx' is not a valid integer value."));
  EXPECT_NE(shown.find("x\xE2\x80\xA6x"), std::string::npos);
  // 100 characters before the cut ("'", "é" of two bytes, 98 "x") and 100 after it.
  EXPECT_EQ(shown.size(), 1 + 2 + 98 + 3 + 100);
  EXPECT_EQ(ShownMessage("Cannot open file a\nb"), "Cannot open file a\\x0Ab");
}

}  // namespace
}  // namespace vantiro::cli
