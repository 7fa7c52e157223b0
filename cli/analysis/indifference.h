#pragma once
// The indifference point of a condition, its interval, and whether its titration settled.
//
// The window: the condition's last N free-choice trials (N = 12 unless asked otherwise), ending
// with the last whole titration step (a last free trial that opens a pair the condition does not
// complete is left out, when the condition has N others), so that a titration swinging steadily
// between two delays averages to their middle. The point is the window's mean adjustable delay,
// its spread the standard deviation of the window's delays, and its interval the point ± (half a
// titration step + the spread): half a step is what a staircase of 1-s steps can tell (one that
// swings between L and L + 1 puts the point between them), and the titration's trials depend on
// each other so much that the standard error of their mean is about their standard deviation.
//
// The titration settled when the condition had the window and the N free trials before it, and
//   - the window's mean lies within 1 s, or within 10 % of the earlier mean when that is more,
//     of the mean of the N free trials before it;
//   - the window holds free choices of both alternatives (a titration held at its floor of 1 s by
//     a participant who always takes FIXO has found no indifference).
// With fewer free trials the point is still the mean of those there are, but it is not settled
// (too few free trials), and says so.
#include <cstdint>
#include <optional>
#include <vector>

namespace vantiro::cli {

inline constexpr std::int32_t kSettlingTrials = 12;
inline constexpr double kSettlingSeconds = 1.0;
inline constexpr double kSettlingShare = 0.10;
inline constexpr double kHalfStep = 0.5;

// One free-choice trial of a condition.
struct Tfreechoice {
  std::int32_t delay = 0;   // the adjustable delay in force
  int choice = 0;           // 1 FIXO, 2 AJUSTÁVEL
  bool opensPair = true;    // the first free choice of a titration step's pair
};

struct Tindifference {
  std::int32_t needed = kSettlingTrials;  // the free trials the window averages
  std::int32_t averaged = 0;              // how many there were (at most needed)
  std::optional<double> point;            // their mean, when there was any
  std::optional<double> spread;  // the standard deviation of the window's adjustable delays
  // The point's interval: the point ± (half a step + the spread).
  std::optional<double> low;
  std::optional<double> high;
  // The mean of the needed free trials before the window, when the condition had them.
  std::optional<double> earlier;
  bool enough = false;       // the window and the needed free trials before it were there
  bool steady = false;       // enough, and the two means within the rule's bounds
  bool bothChosen = false;   // the window holds free choices of both alternatives
  bool settled = false;      // steady and both chosen
};

// freeChoices: the condition's free-choice trials, in trial order. needed is at least 1.
Tindifference EstimateIndifference(const std::vector<Tfreechoice>& freeChoices,
                                   std::int32_t needed = kSettlingTrials);

}  // namespace vantiro::cli
