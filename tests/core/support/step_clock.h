#pragma once
// A monotonic clock that shows the nanoseconds it was set to.
#include <cstdint>

#include "clock/monotonic_clock.h"

namespace vantiro::testing {

class StepClock final : public Tmonotonicclock {
 public:
  std::int64_t now = 0;
  std::int64_t NowNs() const override { return now; }
};

}  // namespace vantiro::testing
