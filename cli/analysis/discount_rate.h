#pragma once
// The discount rate k of the hyperbolic model V = 1/(1 + k·D) that makes an indifference delay D
// of the adjustable alternative worth as much as the fixed alternative, whose delay is af1 or af2
// with equal chance:
//   1/(1 + k·D) = ½/(1 + k·af1) + ½/(1 + k·af2).
// A k > 0 fits exactly when D lies strictly between the harmonic mean of af1 and af2 (k → ∞)
// and their arithmetic mean (k → 0); it is then unique, and found by bisection. The point's
// interval gives k's: the lower end of D the higher k, the upper end the lower k.
#include <optional>

namespace vantiro::cli {

// An indifference point and its interval, in seconds (low <= point <= high).
struct Tpointinterval {
  double point = 0.0;
  double low = 0.0;
  double high = 0.0;
};

struct Tdiscountrate {
  enum class Kind {
    kFitted,        // the interval reaches where a k fits: k, kLow and kHigh tell which
    kEqualDelays,   // af1 = af2: every k gives D = af1, so D says nothing about k
    kNoDiscounting, // the whole interval at or above the mean of af1 and af2: no discounting, or
                    // a preference for the fixed alternative
    kBeyondAnyRate, // the whole interval at or below the harmonic mean: beyond any k
  };
  Kind kind = Kind::kFitted;
  // Fitted: the point's k, when the point itself lies where a k fits.
  std::optional<double> k;
  // Fitted: the k of the interval's upper end (empty where it reaches the mean: no discounting)
  // and of its lower end (empty where it reaches the harmonic mean: beyond any k).
  std::optional<double> kLow;
  std::optional<double> kHigh;
  // Fitted, and the interval of k is open at one end or spans more than threefold: the figure
  // is ill-determined.
  bool uncertain = false;
};

inline constexpr double kIllDeterminedSpan = 3.0;

Tdiscountrate SolveDiscountRate(const Tpointinterval& indifference, double af1, double af2);

// The k that makes D the indifference point, when one fits.
std::optional<double> RateOfIndifference(double d, double af1, double af2);

// The D that a rate k gives for the fixed delays af1 and af2 (the equation solved for D).
double IndifferenceOfRate(double k, double af1, double af2);

}  // namespace vantiro::cli
