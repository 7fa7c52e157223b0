/*
 * Turns the system's CLOCK_MONOTONIC reading into one count of nanoseconds, through a single
 * shared object.
 */
#include "clock/monotonic_clock.h"

#include <ctime>

namespace vantiro {
namespace {

class SystemMonotonic final : public Tmonotonicclock {
 public:
  std::int64_t NowNs() const override {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // Widened before the product, which would overflow a 32-bit time_t.
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  }
};

}  // namespace

const Tmonotonicclock& SystemMonotonicClock() {
  static const SystemMonotonic clock;
  return clock;
}

}  // namespace vantiro
