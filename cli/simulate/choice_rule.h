#pragma once
// How the simulated participant chooses when both alternatives are offered.
#include <string>

namespace vantiro::cli {

struct Tchoicerule {
  enum class Kind { kFixed, kAdjustable, kAlternate, kRandom, kDiscount };
  Kind kind = Kind::kAlternate;
  // random: the probability of choosing the adjustable alternative; discount: K.
  double parameter = 0.0;
  // discount: the spread S in seconds of the choices around the indifference point. The chance
  // of choosing the adjustable alternative is a logistic function of the difference of the two
  // values, scaled so that it is 1/(1 + e^((d - D)/S)) near the indifference point D for an
  // adjustable delay d. 0: always the alternative of the higher value (the fixed one on a tie).
  double noise = 0.0;
};

// "fixed", "adjustable", "alternate", "random:P" (0 <= P <= 1) or "discount:K" (K >= 0). Fails
// with UsageError.
Tchoicerule ParseChoiceRule(const std::string& text);

// The rule with the spread of --noise S (S >= 0), which only discount:K takes. Fails with
// UsageError.
Tchoicerule WithNoise(Tchoicerule rule, const std::string& text);

}  // namespace vantiro::cli
