#include "analysis/indifference.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace vantiro::cli {
namespace {

using Tchoices = std::vector<Tfreechoice>::const_iterator;

double MeanOf(Tchoices first, Tchoices last) {
  double total = 0.0;
  for (auto it = first; it != last; ++it) total += it->delay;
  return total / static_cast<double>(last - first);
}

}  // namespace

Tindifference EstimateIndifference(const std::vector<Tfreechoice>& freeChoices,
                                   std::int32_t needed) {
  Tindifference result;
  result.needed = std::max<std::int32_t>(needed, 1);
  // The window ends with the last whole titration step, when the condition has the window's
  // trials without the last one; with fewer, every free trial counts.
  auto end = freeChoices.end();
  if (freeChoices.size() > static_cast<std::size_t>(result.needed) && std::prev(end)->opensPair) {
    --end;
  }
  const auto available = end - freeChoices.begin();
  const auto count = std::min<std::ptrdiff_t>(available, result.needed);
  result.averaged = static_cast<std::int32_t>(count);
  if (count == 0) return result;
  const Tchoices first = end - count;
  const double point = MeanOf(first, end);
  result.point = point;
  double squares = 0.0;
  bool fixed = false;
  bool adjustable = false;
  for (auto it = first; it != end; ++it) {
    squares += (it->delay - point) * (it->delay - point);
    (it->choice == 2 ? adjustable : fixed) = true;
  }
  const double spread = count > 1 ? std::sqrt(squares / static_cast<double>(count - 1)) : 0.0;
  result.spread = spread;
  result.low = point - kHalfStep - spread;
  result.high = point + kHalfStep + spread;
  result.bothChosen = fixed && adjustable;
  if (available < 2 * static_cast<std::ptrdiff_t>(result.needed)) return result;
  result.enough = true;
  const double earlier = MeanOf(first - count, first);
  result.earlier = earlier;
  // A hair of tolerance: the means of whole seconds are not exact in binary.
  constexpr double kSlack = 1e-9;
  result.steady = std::fabs(point - earlier) <=
                  std::max(kSettlingSeconds, kSettlingShare * earlier) + kSlack;
  result.settled = result.steady && result.bothChosen;
  return result;
}

}  // namespace vantiro::cli
