#pragma once
// The simulated participant of vantiro simulate: it takes the only alternative offered, or
// chooses by its rule when both are; in the number task it answers right with a given
// probability, clicking two moving numbers whose values make the sum asked (or, to miss, two
// that do not). Its draws come from a generator of its own, so that the session's own draws are
// those tobrin would make.
#include <array>
#include <cstdint>

#include "headless/participant.h"
#include "session/sequencer.h"
#include "random/random.h"
#include "simulate/choice_rule.h"

namespace vantiro::cli {

class Tsimulatedparticipant final : public Tparticipant {
 public:
  Tsimulatedparticipant(Tchoicerule rule, double accuracy, std::uint64_t seed);

  int Choose(const Theadlessscreen& screen, const Tsession& state) override;
  int Pick(const Theadlessscreen& screen, const Tsession& state) override;

 private:
  // A uniform draw in [0, 1).
  double Draw();
  int ChooseFreely(const Tsession& state);

  Tchoicerule rule_;
  double accuracy_;
  Pcg32 draws_;
  int lastFree_ = 0;  // the alternative of the last free choice, for alternate
  // The two numbers this task's answer clicks.
  std::array<int, 2> plan_{};
};

// The value 1/(1 + K·d) of a delay d for a hyperbolic discounter.
double DiscountedValue(double k, std::int32_t delay);

// Picks two moving numbers (1..5, distinct, steps not both 0) whose values sum to the asked sum
// (right) or do not (wrong); when no such pair exists, any two moving numbers. {0, 0} when fewer
// than two numbers move.
std::array<int, 2> AnswerPair(const Tsession& state, bool right);

}  // namespace vantiro::cli
