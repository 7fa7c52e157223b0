// The conversion of a value line to an integer: what it accepts, what it refuses, and the text of
// its failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "failure_text.h"
#include "protocol/integer_rule.h"
#include "text/cp1252.h"

namespace vantiro {
namespace {

using testkit::FailureText;
using testkit::IntegerErrorText;

struct Accepted {
  std::string text;
  std::int32_t value;
};

TEST(IntegerRule, Accepts) {
  const Accepted cases[] = {
      // decimal, with leading spaces and a sign
      {"12", 12},
      {"  12", 12},
      {"+7", 7},
      {"-3", -3},
      {"0", 0},
      {"-0", 0},
      {"+0", 0},
      {"007", 7},
      {"   -007", -7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"0000000000002147483647", 2147483647},
      // hexadecimal, every prefix, either case of digits
      {"$A", 10},
      {"$a", 10},
      {"x1F", 31},
      {"X1f", 31},
      {"0x1f", 31},
      {"0X1F", 31},
      {"  $10", 16},
      {"$aBcD", 0xABCD},
      {"$0", 0},
      {"$000000001", 1},
      // up to FFFFFFFF, taken as 32-bit two's complement
      {"$7FFFFFFF", 2147483647},
      {"$80000000", INT32_MIN},
      {"$FFFFFFFF", -1},
      {"0xfffffffe", -2},
      {"x00000000FFFFFFFF", -1},
  };
  for (const Accepted& c : cases) {
    EXPECT_EQ(TryStrToInt(c.text), c.value) << "'" << c.text << "'";
    EXPECT_EQ(StrToInt(c.text), c.value) << "'" << c.text << "'";
  }
}

TEST(IntegerRule, Refuses) {
  const std::string cases[] = {
      "",
      " ",
      "+",
      "-",
      "12 ",     // trailing blank
      "12\t",
      "\t12",    // a leading tab is no space
      "\xA0" "12",  // nor a no-break space
      "1.5",
      "1,5",
      "1e3",
      "abc",
      "1 2",
      "--5",
      "+-5",
      "2147483648",
      "-2147483649",
      "99999999999999999999999",
      "$",       // a prefix alone
      "x",
      "X",
      "0x",
      "0X",
      "-$5",     // no sign with hexadecimal
      "+$5",
      "-0x5",
      " -x5",
      "$ 5",
      "$$5",
      "0xx5",
      "00x5",
      "$G",
      "$100000000",  // above FFFFFFFF
      "0x1FFFFFFFF",
      "$FFFFFFFF ",
      std::string("12\0", 3),  // a NUL after the digits
      std::string("\0" "12", 3),
  };
  for (const std::string& text : cases) {
    EXPECT_EQ(TryStrToInt(text), std::nullopt) << "'" << text << "'";
    EXPECT_EQ(FailureText([&] { StrToInt(text); }), IntegerErrorText(Cp1252ToUtf8(text)))
        << "'" << text << "'";
  }
}

TEST(IntegerRule, FailureQuotesTheLineInUnicode) {
  EXPECT_EQ(FailureText([] { StrToInt("cinco \xE9 \x80"); }),
            "'cinco é €' is not a valid integer value");
}

}  // namespace
}  // namespace vantiro
