// The failures' texts and the error box's full stop.
#include <gtest/gtest.h>

#include <string>

#include "failure.h"

namespace vantiro {
namespace {

TEST(Failure, TextsAreExact) {
  EXPECT_EQ(CannotOpenFile("/p/protocolo.txt").Message(), "Cannot open file /p/protocolo.txt");
  EXPECT_EQ(CannotCreateFile("teste").Message(), "Cannot create file teste");
  EXPECT_EQ(StreamWriteError("/r/P01417.txt").Message(), "Stream write error /r/P01417.txt");
  EXPECT_EQ(NotValidInteger("").Message(), "'' is not a valid integer value");
  // what() gives a C string, so the texts are compared with EXPECT_STREQ; EXPECT_EQ would compare
  // the two pointers.
  EXPECT_STREQ(NotValidInteger("1.5").what(), "'1.5' is not a valid integer value");
}

// The failures of a file name its path apart too, for the windows to show it in the system's way.
TEST(Failure, FileFailuresNameTheirPath) {
  EXPECT_EQ(CannotOpenFile("/p/protocolo.txt").Path(), "/p/protocolo.txt");
  EXPECT_EQ(CannotCreateFile("C:/r/P01.txt").Path(), "C:/r/P01.txt");
  EXPECT_EQ(StreamWriteError("/r/P01417.txt").Path(), "/r/P01417.txt");
  // A failure that concerns no file has an empty path, even when its message quotes a value.
  EXPECT_EQ(NotValidInteger("x").Path(), "");
  EXPECT_EQ(Failure("texto").Path(), "");
}

TEST(Failure, MessageKeepsNulBytesOfAQuotedLine) {
  // The length 3 is given because a string made from the bare literal would stop at the NUL and
  // hold only "1". The literal is split so that the 2 does not join the octal escape \0.
  const Failure failure = NotValidInteger(std::string("1\0" "2", 3));
  // Five bytes are expected before the fixed words: a quote, 1, NUL, 2 and a quote.
  EXPECT_EQ(failure.Message(), std::string("'1\0" "2'", 5) + " is not a valid integer value");
  const Failure copy = failure;
  EXPECT_EQ(copy.Message(), failure.Message());
}

TEST(ErrorBoxText, FullStopWhenTheLastCharacterIsAboveTheFullStop) {
  struct Case {
    std::string message;
    std::string shown;
  };
  // The last byte decides: "/" is 2F, above the stop's 2E, and gains a stop, while "-" (2D), ")"
  // (29) and the space (20) lie below and gain none. A closing stop is not doubled, and an empty
  // message has no last byte and stays empty.
  const Case cases[] = {
      {"Stream write error /r/P0.txt", "Stream write error /r/P0.txt."},
      {"'' is not a valid integer value", "'' is not a valid integer value."},
      {"Cannot open file /a/b.txt", "Cannot open file /a/b.txt."},
      {"Cannot create file /a/", "Cannot create file /a/."},  // "/" is just above "."
      {"Cannot create file 7", "Cannot create file 7."},
      {"ends with a stop.", "ends with a stop."},
      {"ends with a dash -", "ends with a dash -"},           // "-" is just below "."
      {"ends with a space ", "ends with a space "},
      {"'x)", "'x)"},
      {"Cannot open file /tmp/ação", "Cannot open file /tmp/ação."},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message;
}

}  // namespace
}  // namespace vantiro
