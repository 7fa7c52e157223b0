#include "timing/precise_timer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "failure.h"

// The system timer is a timerfd on CLOCK_MONOTONIC, the clock that steady_clock reads, set to one
// absolute deadline at a time. The event loop watches it like any file, so its event comes within
// the kernel's wake-up latency, without the millisecond rounding of ordinary timers, and in every
// event loop of the thread, nested ones included.

namespace vantiro {
namespace {

// While spinning, the time between one call of the spin's companion work and the next.
constexpr std::chrono::microseconds kMeanwhileEvery{200};

timespec ToTimespec(Tprecisetimer::Clock::time_point t) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
  ts.tv_nsec = static_cast<long>(ns % 1'000'000'000);
  return ts;
}

}  // namespace

Tprecisetimer::Tprecisetimer(std::chrono::milliseconds period, std::function<void()> onEvent)
    : period_(period), onEvent_(std::move(onEvent)) {}

Tprecisetimer::~Tprecisetimer() {
  notifier_.reset();
  if (fd_ >= 0) ::close(fd_);
}

bool Tprecisetimer::EnsureSystemTimer() {
  if (fd_ >= 0) return true;
  fd_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (fd_ < 0) return false;
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { OnReadable(); });
  return true;
}

void Tprecisetimer::Arm(Clock::time_point deadline) {
  itimerspec setting{};
  setting.it_value = ToTimespec(deadline);
  // A deadline of zero would disarm the timer; the monotonic clock is far past it anyway.
  if (setting.it_value.tv_sec == 0 && setting.it_value.tv_nsec == 0) setting.it_value.tv_nsec = 1;
  ::timerfd_settime(fd_, TFD_TIMER_ABSTIME, &setting, nullptr);
}

void Tprecisetimer::Disarm() {
  if (fd_ < 0) return;
  const itimerspec off{};
  ::timerfd_settime(fd_, 0, &off, nullptr);
}

void Tprecisetimer::SwitchOn() { SwitchOnFrom(Clock::now()); }

void Tprecisetimer::SwitchOnFrom(Clock::time_point start) {
  if (on_) return;
  on_ = true;
  if (!EnsureSystemTimer()) throw Failure("Not enough timers available");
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
    asked_ = true;
  }
  Arm(next_);
}

bool Tprecisetimer::SpinToDeadline() {
  if (asked_ || !spinWanted_ || Clock::now() < next_ - lead_) return false;
  asked_ = true;
  if (!spinWanted_()) return false;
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
  std::uint64_t expirations = 0;
  // Nothing to read: the timer was set anew after it had expired, and this notice is stale.
  if (::read(fd_, &expirations, sizeof expirations) != sizeof expirations) return;
  if (!on_) return;
  if (Clock::now() < next_ && !SpinToDeadline()) {
    Schedule();
    return;
  }
  const Clock::time_point now = Clock::now();
  event_ = next_;
  next_ += period_;
  if (next_ <= now) next_ += ((now - next_) / period_ + 1) * period_;
  asked_ = false;
  Schedule();
  // The handler may switch this timer off, or off and on: that replaces the deadline set above.
  onEvent_();
}

}  // namespace vantiro
