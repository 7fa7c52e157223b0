// The system timer on Linux: a timerfd on CLOCK_MONOTONIC, the clock that steady_clock reads, set
// to one absolute deadline at a time. The event loop watches it like any file, so its expiry comes
// within the kernel's wake-up latency, without the millisecond rounding of ordinary timers.
#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cstdint>

#include "screen_timing/system_timer.h"

namespace vantiro {
namespace {

timespec ToTimespec(std::chrono::steady_clock::time_point t) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
  ts.tv_nsec = static_cast<long>(ns % 1'000'000'000);
  return ts;
}

}  // namespace

struct SystemTimer::Handle {
  int fd = -1;
  std::unique_ptr<QSocketNotifier> notifier;
};

SystemTimer::SystemTimer(std::function<void()> onExpired) : onExpired_(std::move(onExpired)) {}

SystemTimer::~SystemTimer() {
  if (!handle_) return;
  handle_->notifier.reset();
  ::close(handle_->fd);
}

bool SystemTimer::Create() {
  if (handle_) return true;
  const int fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (fd < 0) return false;
  handle_ = std::make_unique<Handle>();
  handle_->fd = fd;
  handle_->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  QObject::connect(handle_->notifier.get(), &QSocketNotifier::activated, [this] {
    std::uint64_t expirations = 0;
    // Nothing to read: the timer was set anew after it had expired, and this notice is stale.
    if (::read(handle_->fd, &expirations, sizeof expirations) != sizeof expirations) return;
    onExpired_();
  });
  return true;
}

void SystemTimer::Arm(std::chrono::steady_clock::time_point deadline) {
  if (!handle_) return;
  itimerspec setting{};
  setting.it_value = ToTimespec(deadline);
  // A deadline of zero would disarm the timer; the monotonic clock is far past it anyway.
  if (setting.it_value.tv_sec == 0 && setting.it_value.tv_nsec == 0) setting.it_value.tv_nsec = 1;
  ::timerfd_settime(handle_->fd, TFD_TIMER_ABSTIME, &setting, nullptr);
}

void SystemTimer::Disarm() {
  if (!handle_) return;
  const itimerspec off{};
  ::timerfd_settime(handle_->fd, 0, &off, nullptr);
}

}  // namespace vantiro
