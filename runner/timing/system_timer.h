#pragma once
// The system's timer under Tprecisetimer: set to one deadline on the monotonic clock (the clock
// steady_clock reads) at a time, its expiry handled in the thread's event loop, nested ones (a
// modal dialog's) included, within the system's wake-up latency and without the millisecond
// rounding of ordinary timers. One file per platform.
#include <chrono>
#include <functional>
#include <memory>

namespace vantiro {

class SystemTimer {
 public:
  // A timer, not yet set, whose expiry calls onExpired in this thread's event loop (an
  // application object is needed); nothing when the system grants no timer.
  static std::unique_ptr<SystemTimer> Create(std::function<void()> onExpired);
  virtual ~SystemTimer() = default;
  // Sets the one deadline, replacing any before; one already past expires at once.
  virtual void Arm(std::chrono::steady_clock::time_point deadline) = 0;
  // No expiry until the timer is set again; an expiry already under way may still be handled.
  virtual void Disarm() = 0;
};

}  // namespace vantiro
