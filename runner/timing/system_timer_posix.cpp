// The system timer is a timerfd on CLOCK_MONOTONIC, set to one absolute deadline at a time. The
// event loop watches it like any file.
#include "timing/system_timer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cstdint>

namespace vantiro {
namespace {

timespec ToTimespec(std::chrono::steady_clock::time_point t) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
  ts.tv_nsec = static_cast<long>(ns % 1'000'000'000);
  return ts;
}

class TimerFd final : public SystemTimer {
 public:
  TimerFd(int fd, std::function<void()> onExpired) : fd_(fd), onExpired_(std::move(onExpired)) {
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { OnReadable(); });
  }
  ~TimerFd() override {
    notifier_.reset();
    ::close(fd_);
  }

  void Arm(std::chrono::steady_clock::time_point deadline) override {
    itimerspec setting{};
    setting.it_value = ToTimespec(deadline);
    // A deadline of zero would disarm the timer; the monotonic clock is far past it anyway.
    if (setting.it_value.tv_sec == 0 && setting.it_value.tv_nsec == 0) setting.it_value.tv_nsec = 1;
    ::timerfd_settime(fd_, TFD_TIMER_ABSTIME, &setting, nullptr);
  }

  void Disarm() override {
    const itimerspec off{};
    ::timerfd_settime(fd_, 0, &off, nullptr);
  }

 private:
  void OnReadable() {
    std::uint64_t expirations = 0;
    // Nothing to read: the timer was set anew after it had expired, and this notice is stale.
    if (::read(fd_, &expirations, sizeof expirations) != sizeof expirations) return;
    onExpired_();
  }

  int fd_;
  std::function<void()> onExpired_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace

std::unique_ptr<SystemTimer> SystemTimer::Create(std::function<void()> onExpired) {
  const int fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::make_unique<TimerFd>(fd, std::move(onExpired));
}

}  // namespace vantiro
