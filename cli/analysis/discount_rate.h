#pragma once
// The discount rate k of the hyperbolic model V = 1/(1 + k·D) that makes an indifference delay D
// of the adjustable alternative worth as much as the fixed alternative, whose delay is af1 or af2
// with equal chance:
//   1/(1 + k·D) = ½/(1 + k·af1) + ½/(1 + k·af2).
// A k > 0 fits exactly when D lies strictly between the harmonic mean of af1 and af2 (k → ∞)
// and their arithmetic mean (k → 0); it is then unique, and found by bisection.
#include <optional>

namespace vantiro::cli {

struct Tdiscountrate {
  enum class Kind {
    kFitted,        // k holds the rate
    kEqualDelays,   // af1 = af2: every k gives D = af1, so D says nothing about k
    kNoDiscounting, // D at or above the mean of af1 and af2: no discounting, or a preference for
                    // the fixed alternative
    kBeyondAnyRate, // D at or below the harmonic mean: beyond any k
  };
  Kind kind = Kind::kFitted;
  double k = 0.0;
  // Fitted, but half a titration step (0.5 s) either way of D would leave the range where a k
  // fits, or change k more than threefold: the figure is ill-determined.
  bool uncertain = false;
};

Tdiscountrate SolveDiscountRate(double indifference, double af1, double af2);

// The D that a rate k gives for the fixed delays af1 and af2 (the equation solved for D).
double IndifferenceOfRate(double k, double af1, double af2);

}  // namespace vantiro::cli
