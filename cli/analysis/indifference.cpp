#include "analysis/indifference.h"

#include <algorithm>
#include <cmath>

namespace vantiro::cli {
namespace {

double MeanOf(std::vector<std::int32_t>::const_iterator first,
              std::vector<std::int32_t>::const_iterator last) {
  double total = 0.0;
  for (auto it = first; it != last; ++it) total += *it;
  return total / static_cast<double>(last - first);
}

}  // namespace

Tindifference EstimateIndifference(const std::vector<std::int32_t>& freeDelays,
                                   std::int32_t needed) {
  Tindifference result;
  result.needed = std::max<std::int32_t>(needed, 1);
  const auto count = static_cast<std::int32_t>(
      std::min<std::size_t>(freeDelays.size(), static_cast<std::size_t>(result.needed)));
  result.averaged = count;
  if (count == 0) return result;
  const auto first = freeDelays.end() - count;
  result.point = MeanOf(first, freeDelays.end());
  result.enough = count == result.needed;
  if (!result.enough) return result;
  const std::int32_t half = count / 2;
  if (half == 0) {  // one trial: no halves to compare
    result.settled = true;
    return result;
  }
  result.earlierHalf = MeanOf(first, first + half);
  result.laterHalf = MeanOf(freeDelays.end() - half, freeDelays.end());
  const double gap = std::fabs(*result.laterHalf - *result.earlierHalf);
  // A hair of tolerance: the means of whole seconds are not exact in binary.
  constexpr double kSlack = 1e-9;
  result.settled = gap <= kSettlingSeconds + kSlack && gap <= kSettlingShare * *result.point + kSlack;
  return result;
}

}  // namespace vantiro::cli
