#pragma once
// The text of the failure an operation raises, for comparing it with the exact message.
#include <string>
#include <string_view>

#include "failure.h"

namespace vantiro::testkit {

// The whole message of the vantiro::Failure that operation raises; "(no failure)" when it
// returns. Any other exception escapes and fails the test.
template <typename Operation>
std::string FailureText(Operation&& operation) {
  try {
    operation();
  } catch (const Failure& failure) {
    return failure.Message();
  }
  return "(no failure)";
}

// The conversion error expected for a value line, the line given as it shows in UTF-8.
inline std::string IntegerErrorText(std::string_view utf8Line) {
  std::string text = "'";
  text += utf8Line;
  text += "' is not a valid integer value";
  return text;
}

}  // namespace vantiro::testkit
