/*
 * Raises periodic events on the steady clock, optionally busy-waiting the last stretch before a
 * deadline instead of sleeping through it. Switching on arms the system timer; its expiries arrive
 * in OnReadable, which arms again when woken early, or moves the deadline on and then calls the
 * handler. The asked_ flag allows each deadline one spin at most.
 */
#include "timing/precise_timer.h"

#include <algorithm>

#include "failure.h"
#include "timing/system_timer.h"

namespace vantiro {
namespace {

// While spinning, the time between one call of the spin's companion work and the next.
constexpr std::chrono::microseconds kMeanwhileEvery{200};

}  // namespace

Tprecisetimer::Tprecisetimer(std::chrono::milliseconds period, std::function<void()> onEvent)
    : period_(period), onEvent_(std::move(onEvent)) {}

Tprecisetimer::~Tprecisetimer() = default;

bool Tprecisetimer::EnsureSystemTimer() {
  if (!system_) system_ = SystemTimer::Create([this] { OnReadable(); });
  return system_ != nullptr;
}

void Tprecisetimer::Arm(Clock::time_point deadline) { system_->Arm(deadline); }

void Tprecisetimer::Disarm() {
  if (system_) system_->Disarm();
}

void Tprecisetimer::SwitchOn() { SwitchOnFrom(Clock::now()); }

void Tprecisetimer::SwitchOnFrom(Clock::time_point start) {
  if (on_) return;
  on_ = true;
  if (!EnsureSystemTimer()) throw Failure("Not enough timers available");
  // A start in the past shortens the first wait; one in the future counts as now.
  next_ = std::min(start, Clock::now()) + period_;
  asked_ = false;
  Schedule();
}

void Tprecisetimer::SetSpinBefore(std::chrono::milliseconds lead, std::function<bool()> wanted,
                                  std::function<void()> meanwhile) {
  lead_ = lead;
  spinWanted_ = std::move(wanted);
  meanwhile_ = std::move(meanwhile);
}

void Tprecisetimer::SetSpunEventEarly(std::chrono::nanoseconds early) { early_ = early; }

void Tprecisetimer::Schedule() {
  if (spinWanted_ && !asked_) {
    if (Clock::now() < next_ - lead_) return Arm(next_ - lead_);
    // The lead has already begun, so this event goes without a spin.
    asked_ = true;
  }
  Arm(next_);
}

bool Tprecisetimer::SpinToDeadline() {
  if (asked_ || !spinWanted_ || Clock::now() < next_ - lead_) return false;
  asked_ = true;
  if (!spinWanted_()) return false;
  // The spin may end before next_ and the event still counts as come; the following deadline is
  // reckoned from next_, so no drift builds up.
  const Clock::time_point until = next_ - SpunEventEarly();
  Clock::time_point nextMeanwhile = Clock::now();
  for (Clock::time_point now = nextMeanwhile; now < until; now = Clock::now()) {
    if (meanwhile_ && now >= nextMeanwhile) {
      meanwhile_();
      nextMeanwhile = Clock::now() + kMeanwhileEvery;
    }
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  return true;
}

void Tprecisetimer::SwitchOff() noexcept {
  on_ = false;
  Disarm();
}

void Tprecisetimer::OnReadable() {
  if (!on_) return;
  if (Clock::now() < next_ && !SpinToDeadline()) {
    Schedule();
    return;
  }
  const Clock::time_point now = Clock::now();
  event_ = next_;
  next_ += period_;
  // Missed periods are skipped, not made up: with a period of 10 ms, next_ at 110 and now at 130,
  // this adds 30 and gives 140, strictly after now.
  if (next_ <= now) next_ += ((now - next_) / period_ + 1) * period_;
  asked_ = false;
  Schedule();
  // The handler may switch this timer off, or off and on: that replaces the deadline set above.
  onEvent_();
}

}  // namespace vantiro
