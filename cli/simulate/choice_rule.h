#pragma once
// How the simulated participant chooses when both alternatives are offered.
#include <string>

namespace vantiro::cli {

struct Tchoicerule {
  enum class Kind { kFixed, kAdjustable, kAlternate, kRandom, kDiscount };
  Kind kind = Kind::kAlternate;
  // random: the probability of choosing the adjustable alternative; discount: K.
  double parameter = 0.0;
};

// "fixed", "adjustable", "alternate", "random:P" (0 <= P <= 1) or "discount:K" (K >= 0). Fails
// with UsageError.
Tchoicerule ParseChoiceRule(const std::string& text);

}  // namespace vantiro::cli
