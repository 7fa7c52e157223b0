#pragma once
// The virtual time of a headless session, in milliseconds from the press of the start button,
// and the two timers of the experiment screen running on it: the sequencer timer (1000 ms) and
// the motion timer (50 ms). A timer switched on while stopped is due one full period later;
// switched on while running, it changes nothing.
#include <cstdint>
#include <optional>

#include "clock/monotonic_clock.h"

namespace vantiro::cli {

class Tvirtualtimer {
 public:
  explicit Tvirtualtimer(std::int64_t periodMs) : periodMs_(periodMs) {}

  void Start(std::int64_t now) {
    if (!due_) due_ = now + periodMs_;
  }
  void Stop() { due_.reset(); }
  // Stops it, keeping what was left of its period; Resume runs that rest from now on.
  void Hold(std::int64_t now) {
    if (due_) left_ = *due_ - now;
    due_.reset();
  }
  void Resume(std::int64_t now) {
    if (left_) due_ = now + *left_;
    left_.reset();
  }
  // When it elapses next; empty while stopped.
  std::optional<std::int64_t> Due() const { return due_; }
  // It elapsed: the next period begins.
  void Elapsed() { *due_ += periodMs_; }

 private:
  std::int64_t periodMs_;
  std::optional<std::int64_t> due_;
  std::optional<std::int64_t> left_;  // while held: what was left of the period
};

inline constexpr std::int64_t kTickPeriodMs = 1000;
inline constexpr std::int64_t kMotionPeriodMs = 50;

struct Tvirtualtime {
  std::int64_t now = 0;
  Tvirtualtimer tick{kTickPeriodMs};
  Tvirtualtimer motion{kMotionPeriodMs};
};

inline constexpr std::int64_t kNsPerMs = 1'000'000;

// The virtual time as the timing file's monotonic clock, in nanoseconds.
class Tvirtualmonotonic final : public Tmonotonicclock {
 public:
  explicit Tvirtualmonotonic(const Tvirtualtime& time) : time_(time) {}
  std::int64_t NowNs() const override { return time_.now * kNsPerMs; }

 private:
  const Tvirtualtime& time_;
};

}  // namespace vantiro::cli
