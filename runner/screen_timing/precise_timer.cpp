#include "screen_timing/precise_timer.h"

#include <algorithm>

#include "failure.h"

namespace vantiro {

Tprecisetimer::Tprecisetimer(std::chrono::milliseconds period, std::function<void()> onEvent,
                             std::function<Clock::time_point()> now)
    : period_(period),
      onEvent_(std::move(onEvent)),
      now_(std::move(now)),
      system_([this] { OnExpired(); }) {}

Tprecisetimer::~Tprecisetimer() = default;

void Tprecisetimer::SwitchOn() { SwitchOnFrom(now_()); }

void Tprecisetimer::SwitchOnFrom(Clock::time_point start) {
  if (on_) return;
  on_ = true;
  if (!system_.Create()) throw Failure("Not enough timers available");
  next_ = std::min(start, now_()) + period_;
  asked_ = false;
  Schedule();
}

void Tprecisetimer::SetSpinWanted(std::function<bool()> wanted) { spinWanted_ = std::move(wanted); }

void Tprecisetimer::Schedule() {
  if (spinWanted_ && !asked_) {
    if (now_() < next_ - kSpinLength) return system_.Arm(next_ - kSpinLength);
    asked_ = true;
  }
  system_.Arm(next_);
}

bool Tprecisetimer::SpinToDeadline() {
  if (asked_ || !spinWanted_ || now_() < next_ - kSpinLength) return false;
  asked_ = true;
  if (!spinWanted_()) return false;
  while (now_() < next_) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  return true;
}

void Tprecisetimer::SwitchOff() noexcept {
  on_ = false;
  system_.Disarm();
}

void Tprecisetimer::OnExpired() {
  if (!on_) return;
  if (now_() < next_ && !SpinToDeadline()) {
    // Before the deadline, and not spun to: woken before the moment to ask, which is waited for
    // still (should it pass meanwhile, the system timer comes at once and the ask follows), or
    // asked already, or not to be: the deadline itself is waited for.
    system_.Arm(spinWanted_ && !asked_ ? next_ - kSpinLength : next_);
    return;
  }
  const Clock::time_point now = now_();
  event_ = next_;
  next_ += period_;
  if (next_ <= now) next_ += ((now - next_) / period_ + 1) * period_;
  asked_ = false;
  Schedule();
  // The handler may switch this timer off, or off and on: that replaces the deadline set above.
  onEvent_();
}

}  // namespace vantiro
