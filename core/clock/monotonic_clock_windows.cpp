#include "clock/monotonic_clock.h"

#include <windows.h>

namespace vantiro {
namespace {

// The performance counter: steady, unaffected by changes of the wall clock.
class SystemMonotonic final : public Tmonotonicclock {
 public:
  SystemMonotonic() {
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    frequency_ = frequency.QuadPart;
  }

  std::int64_t NowNs() const override {
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    // Whole seconds and the rest apart, so that the product never overflows.
    const std::int64_t seconds = now.QuadPart / frequency_;
    const std::int64_t rest = now.QuadPart % frequency_;
    return seconds * 1'000'000'000 + rest * 1'000'000'000 / frequency_;
  }

 private:
  std::int64_t frequency_ = 1;
};

}  // namespace

const Tmonotonicclock& SystemMonotonicClock() {
  static const SystemMonotonic clock;
  return clock;
}

}  // namespace vantiro
