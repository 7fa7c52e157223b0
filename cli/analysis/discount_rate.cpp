#include "analysis/discount_rate.h"

#include <cmath>

namespace vantiro::cli {
namespace {

// The fitted range of k, wider than any delay in seconds can tell apart.
constexpr double kLeast = 1e-9;
constexpr double kMost = 1e9;

// The value of the adjustable alternative at D minus that of the fixed one: positive for small k
// when D is below the mean, negative for large k when D is above the harmonic mean.
double Gap(double k, double d, double af1, double af2) {
  return 1.0 / (1.0 + k * d) - 0.5 / (1.0 + k * af1) - 0.5 / (1.0 + k * af2);
}

}  // namespace

std::optional<double> RateOfIndifference(double d, double af1, double af2) {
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

double IndifferenceOfRate(double k, double af1, double af2) {
  const double value = 0.5 / (1.0 + k * af1) + 0.5 / (1.0 + k * af2);
  return (1.0 / value - 1.0) / k;
}

Tdiscountrate SolveDiscountRate(const Tpointinterval& d, double af1, double af2) {
  using Kind = Tdiscountrate::Kind;
  const auto none = [](Kind kind) {
    Tdiscountrate rate;
    rate.kind = kind;
    return rate;
  };
  if (af1 == af2) return none(Kind::kEqualDelays);
  const double mean = (af1 + af2) / 2.0;
  const double harmonic = 2.0 * af1 * af2 / (af1 + af2);
  if (af1 <= 0.0 || af2 <= 0.0 || d.low >= mean) return none(Kind::kNoDiscounting);
  if (d.high <= harmonic) return none(Kind::kBeyondAnyRate);
  Tdiscountrate rate;
  rate.k = RateOfIndifference(d.point, af1, af2);
  rate.kLow = RateOfIndifference(d.high, af1, af2);
  rate.kHigh = RateOfIndifference(d.low, af1, af2);
  rate.uncertain = !rate.kLow || !rate.kHigh || *rate.kHigh > kIllDeterminedSpan * *rate.kLow;
  return rate;
}

}  // namespace vantiro::cli
