#pragma once
// A clock that only ever goes forward, in nanoseconds from an arbitrary start: what the timing
// file measures its times on. The program reads the system's monotonic clock; a simulation gives
// its virtual time.
#include <cstdint>

namespace vantiro {

class Tmonotonicclock {
 public:
  virtual ~Tmonotonicclock() = default;
  virtual std::int64_t NowNs() const = 0;
};

// The system's monotonic clock (CLOCK_MONOTONIC), the clock the window system's input times are
// mapped onto.
const Tmonotonicclock& SystemMonotonicClock();

}  // namespace vantiro
