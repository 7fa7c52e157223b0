/*
 * Splits the seconds from the largest unit down, passing each remainder to the next unit.
 */
#include "checker/duration_text.h"

#include <array>
#include <string_view>
#include <utility>

namespace vantiro {

std::string DurationText(std::int64_t seconds) {
  // Zero would otherwise give an empty text, as every count would be 0; -5 gives "-5 s".
  if (seconds <= 0) return std::to_string(seconds) + " s";
  constexpr std::array<std::pair<std::int64_t, std::string_view>, 4> kUnits = {
      {{86400, "d"}, {3600, "h"}, {60, "min"}, {1, "s"}}};
  std::string text;
  for (const auto& [length, name] : kUnits) {
    const std::int64_t count = seconds / length;
    seconds %= length;
    if (count == 0) continue;
    if (!text.empty()) text += ' ';
    text += std::to_string(count) + " " + std::string(name);
  }
  return text;
}

}  // namespace vantiro
