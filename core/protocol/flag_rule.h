#pragma once
// A flag line is true exactly when it is the three characters "sim" (case-sensitive, whole line).
#include <string_view>

namespace vantiro {

inline constexpr std::string_view kFlagTrue = "sim";
inline constexpr std::string_view kFlagFalse = "nao";

constexpr bool IsFlagSet(std::string_view line) { return line == kFlagTrue; }

}  // namespace vantiro
