// A flag line is true exactly when it is "sim".
#include <gtest/gtest.h>

#include <string>

#include "protocol/flag_rule.h"

namespace vantiro {
namespace {

TEST(FlagRule, OnlyTheExactTextSimIsTrue) {
  EXPECT_TRUE(IsFlagSet("sim"));
  const std::string falseTexts[] = {
      "nao", "Sim", "SIM", " sim", "sim ", "s", "", "simsim", "si", "\tsim", "sim\r",
      std::string("sim\0", 4),
  };
  for (const std::string& text : falseTexts) EXPECT_FALSE(IsFlagSet(text)) << "'" << text << "'";
}

}  // namespace
}  // namespace vantiro
