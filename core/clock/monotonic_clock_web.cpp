#include "clock/monotonic_clock.h"

#include <emscripten.h>

#include <cmath>

namespace vantiro {
namespace {

// The page's own clock (performance.now()): milliseconds since the page was opened, going only
// forward, with the resolution the browser allows (coarsened to guard against timing attacks:
// between 5 us and 1 ms, depending on the browser and its settings).
class PageMonotonic final : public Tmonotonicclock {
 public:
  std::int64_t NowNs() const override {
    return static_cast<std::int64_t>(std::llround(emscripten_get_now() * 1'000'000.0));
  }
};

}  // namespace

const Tmonotonicclock& SystemMonotonicClock() {
  static const PageMonotonic clock;
  return clock;
}

}  // namespace vantiro
