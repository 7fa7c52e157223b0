// Line breaks as read: CR, LF and CR LF each one break, LF followed by CR two; CR LF as written.
#include <gtest/gtest.h>

#include <string>

#include "text/line_breaks.h"

namespace vantiro {
namespace {

TEST(LineBreaks, EveryBreakBecomesCrLf) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"", ""},
      {"abc", "abc"},
      {"a\r\nb", "a\r\nb"},
      {"a\rb", "a\r\nb"},
      {"a\nb", "a\r\nb"},
      {"a\n\rb", "a\r\n\r\nb"},
      {"a\r\r\nb", "a\r\n\r\nb"},
      {"a\r\n\nb", "a\r\n\r\nb"},
      {"\r", "\r\n"},
      {"\n", "\r\n"},
      {"\r\n", "\r\n"},
      {"\n\n\r\r", "\r\n\r\n\r\n\r\n"},
      {"a\r", "a\r\n"},
      {std::string("\0\r\0", 3), std::string("\0\r\n\0", 4)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NormaliseLineBreaks(c.in), c.out);
    // A text needs no change exactly when it comes out the same.
    EXPECT_EQ(HasLoneBreaks(c.in), c.in != c.out);
    EXPECT_FALSE(HasLoneBreaks(c.out));
  }
}

}  // namespace
}  // namespace vantiro
