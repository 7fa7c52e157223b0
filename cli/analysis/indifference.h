#pragma once
// The indifference point of a condition and whether its titration settled. The rule: the point is
// the mean adjustable delay over the condition's last N free-choice trials (N = 6 unless asked
// otherwise); the titration settled when there were N such trials and the means of their earlier
// and later halves (N/2 trials each, the middle one left out when N is odd) differ by at most 1 s
// and by at most 15 % of the point. With fewer than N free trials the point is still the mean of
// those there are, but it is not settled, and says so.
#include <cstdint>
#include <optional>
#include <vector>

namespace vantiro::cli {

inline constexpr std::int32_t kSettlingTrials = 6;
inline constexpr double kSettlingSeconds = 1.0;
inline constexpr double kSettlingShare = 0.15;

struct Tindifference {
  std::int32_t needed = kSettlingTrials;  // the free trials the rule averages
  std::int32_t averaged = 0;              // how many there were (at most needed)
  std::optional<double> point;            // their mean, when there was any
  std::optional<double> earlierHalf;      // the halves' means, when there were needed trials
  std::optional<double> laterHalf;
  bool enough = false;   // averaged == needed
  bool settled = false;  // enough, and the halves within the rule's bounds
};

// freeDelays: the adjustable delay of each free-choice trial of the condition, in trial order.
// needed is at least 1.
Tindifference EstimateIndifference(const std::vector<std::int32_t>& freeDelays,
                                   std::int32_t needed = kSettlingTrials);

}  // namespace vantiro::cli
