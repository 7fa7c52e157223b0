#pragma once
// A participant's indifference point in one condition over several sessions of one protocol, and
// whether it was stable across them, after Mazur's criterion (1987).
//
// Each session gives its own point (analysis/indifference.h). The pooled point is the mean of the
// points of the last S sessions (S = 6): the window of sessions. Its interval is the pooled point
// ± (half a titration step + the standard error of those session points, their standard deviation
// divided by √n): half a step stays, as in one session, because every session's staircase has the
// same resolution; the sessions, unlike the trials of one titration, start afresh and vary
// independently, so their mean's uncertainty is the standard error. With one session the pooled
// point is that session's point and interval.
//
// The point was stable across sessions when there were the window and the S sessions before it,
// and
//   - the window's mean lies within 1 s, or within 10 % of the earlier mean when that is more, of
//     the mean of the S sessions before it (the rule of one session, with sessions for trials);
//   - no session point of the window lies above the highest or below the lowest of the S sessions
//     before it (Mazur's "neither the highest nor the lowest session mean in the last six").
// With fewer sessions the pooled point is the mean of those there are, and not stable (too few
// sessions).
#include <cstdint>
#include <optional>
#include <vector>

namespace vantiro::cli {

inline constexpr std::int32_t kPoolSessions = 6;

struct Tpooledpoint {
  std::int32_t sessions = 0;  // the session points given
  std::int32_t averaged = 0;  // how many of them the window holds (at most kPoolSessions)
  std::optional<double> point;
  std::optional<double> spread;  // the standard deviation of the window's session points
  std::optional<double> low;     // the interval
  std::optional<double> high;
  std::optional<double> earlier;  // the mean of the kPoolSessions before the window
  bool enough = false;    // the window and the sessions before it were there
  bool steady = false;    // enough, and the two means within the rule's bounds
  bool inRange = false;   // enough, and the window within the range of the sessions before it
  bool stable = false;    // steady and in range
};

// sessionPoints: the sessions' points in the order the sessions ran. interval: the one session's
// interval, used when there is only one.
Tpooledpoint PoolSessionPoints(const std::vector<double>& sessionPoints,
                               std::optional<std::pair<double, double>> onlyInterval = {});

}  // namespace vantiro::cli
