#pragma once
// The session's fixed times, in ticks of a second: what the sequencer waits for, and what the
// checker and the analysis of a record count on it waiting.
#include <algorithm>
#include <cstdint>

namespace vantiro::sessiontimes {

// The least a delay or a condition pause lasts: one of 0 or below ends at the first tick.
inline constexpr std::int32_t kLeastWait = 1;
// The blank page after a right and after a wrong answer, and the feedback page.
inline constexpr std::int32_t kBlankAfterRight = 1;
inline constexpr std::int32_t kBlankAfterWrong = 3;
inline constexpr std::int32_t kFeedbackTicks = 3;

// The ticks a delay or a pause of the given seconds lasts.
constexpr std::int32_t Waited(std::int32_t seconds) { return std::max(kLeastWait, seconds); }

}  // namespace vantiro::sessiontimes
