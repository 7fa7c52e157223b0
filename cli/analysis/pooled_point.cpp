/*
 * Averages the most recent session points into one pooled point and compares that window with the
 * one just before it. Fields are filled in stages: the point and its interval need one session,
 * the comparison and the stability flags need two full windows. Each early return leaves the later
 * optionals empty and the later flags false.
 */
#include "analysis/pooled_point.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "analysis/indifference.h"

namespace vantiro::cli {
namespace {

using Tpoints = std::vector<double>::const_iterator;

// The range must hold at least one value, since the sum is divided by its length.
double MeanOf(Tpoints first, Tpoints last) {
  double total = 0.0;
  for (auto it = first; it != last; ++it) total += *it;
  return total / static_cast<double>(last - first);
}

}  // namespace

Tpooledpoint PoolSessionPoints(const std::vector<double>& sessionPoints,
                               std::optional<std::pair<double, double>> onlyInterval) {
  Tpooledpoint result;
  result.sessions = static_cast<std::int32_t>(sessionPoints.size());
  const auto count = std::min<std::ptrdiff_t>(result.sessions, kPoolSessions);
  result.averaged = static_cast<std::int32_t>(count);
  if (count == 0) return result;
  const Tpoints end = sessionPoints.end();
  const Tpoints first = end - count;
  const double point = MeanOf(first, end);
  result.point = point;
  double squares = 0.0;
  for (auto it = first; it != end; ++it) squares += (*it - point) * (*it - point);
  const double spread = count > 1 ? std::sqrt(squares / static_cast<double>(count - 1)) : 0.0;
  result.spread = spread;
  if (count == 1 && onlyInterval) {
    result.low = onlyInterval->first;
    result.high = onlyInterval->second;
  } else {
    // Points 10, 10, 10, 12, 12, 12 give mean 11, spread about 1.10 and error about 0.45, so the
    // interval runs from about 10.05 to 11.95.
    const double error = spread / std::sqrt(static_cast<double>(count));
    result.low = point - kHalfStep - error;
    result.high = point + kHalfStep + error;
  }
  if (sessionPoints.size() < 2 * static_cast<std::size_t>(kPoolSessions)) return result;
  result.enough = true;
  // Here count equals kPoolSessions, so stepping back by count stays inside the vector.
  const Tpoints before = first - count;
  const double earlier = MeanOf(before, first);
  result.earlier = earlier;
  constexpr double kSlack = 1e-9;
  result.steady = std::fabs(point - earlier) <=
                  std::max(kSettlingSeconds, kSettlingShare * earlier) + kSlack;
  const auto extremes = std::minmax_element(before, first);
  const double lowest = *extremes.first;
  const double highest = *extremes.second;
  result.inRange = std::all_of(first, end, [&](double p) {
    return p <= highest + kSlack && p >= lowest - kSlack;
  });
  result.stable = result.steady && result.inRange;
  return result;
}

}  // namespace vantiro::cli
