/*
 * Reads a temporary system clock, so callers share no clock object.
 */
#include "screen_timing/press_time.h"

#include "clock/monotonic_clock.h"

namespace vantiro::runner {

std::int64_t MonotonicNs() { return SystemMonotonicClock().NowNs(); }

}  // namespace vantiro::runner
