#include "analysis/discount_rate.h"

#include <cmath>

namespace vantiro::cli {
namespace {

// The fitted range of k, wider than any delay in seconds can tell apart.
constexpr double kLeast = 1e-9;
constexpr double kMost = 1e9;
// Half a titration step: the resolution of an indifference point.
constexpr double kHalfStep = 0.5;

// The value of the adjustable alternative at D minus that of the fixed one: positive for small k
// when D is below the mean, negative for large k when D is above the harmonic mean.
double Gap(double k, double d, double af1, double af2) {
  return 1.0 / (1.0 + k * d) - 0.5 / (1.0 + k * af1) - 0.5 / (1.0 + k * af2);
}

std::optional<double> Fit(double d, double af1, double af2) {
  const double mean = (af1 + af2) / 2.0;
  const double harmonic = 2.0 * af1 * af2 / (af1 + af2);
  if (!(d < mean) || !(d > harmonic)) return std::nullopt;
  double low = kLeast;
  double high = kMost;
  if (Gap(low, d, af1, af2) <= 0.0 || Gap(high, d, af1, af2) >= 0.0) return std::nullopt;
  // Bisection on the logarithm of k: the rate spans many orders of magnitude.
  for (int i = 0; i < 200; ++i) {
    const double middle = std::sqrt(low * high);
    (Gap(middle, d, af1, af2) > 0.0 ? low : high) = middle;
    if (high / low < 1.0 + 1e-12) break;
  }
  return std::sqrt(low * high);
}

}  // namespace

double IndifferenceOfRate(double k, double af1, double af2) {
  const double value = 0.5 / (1.0 + k * af1) + 0.5 / (1.0 + k * af2);
  return (1.0 / value - 1.0) / k;
}

Tdiscountrate SolveDiscountRate(double indifference, double af1, double af2) {
  using Kind = Tdiscountrate::Kind;
  if (af1 == af2) return {Kind::kEqualDelays, 0.0, false};
  if (af1 <= 0.0 || af2 <= 0.0 || indifference >= (af1 + af2) / 2.0) {
    return {Kind::kNoDiscounting, 0.0, false};
  }
  const std::optional<double> k = Fit(indifference, af1, af2);
  if (!k) return {Kind::kBeyondAnyRate, 0.0, false};
  const std::optional<double> below = Fit(indifference - kHalfStep, af1, af2);
  const std::optional<double> above = Fit(indifference + kHalfStep, af1, af2);
  const bool uncertain = !below || !above || *below / *above > 3.0;
  return {Kind::kFitted, *k, uncertain};
}

}  // namespace vantiro::cli
