// The system timer is a high-resolution waitable timer, set to one deadline at a time as a
// relative wait (so that changes of the wall clock do not move it). The event loop watches its
// handle through QWinEventNotifier.
#include "timing/system_timer.h"

#include <windows.h>
#include <mmsystem.h>

#include <QWinEventNotifier>
#include <algorithm>
#include <cstdint>

namespace vantiro {
namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

class WaitableTimer final : public SystemTimer {
 public:
  WaitableTimer(HANDLE timer, std::function<void()> onExpired)
      : timer_(timer), onExpired_(std::move(onExpired)), notifier_(timer) {
    QObject::connect(&notifier_, &QWinEventNotifier::activated, [this] {
      // Disarmed meanwhile: the expiry is stale.
      if (armed_) {
        armed_ = false;
        onExpired_();
      }
    });
    notifier_.setEnabled(true);
  }
  ~WaitableTimer() override {
    notifier_.setEnabled(false);
    ::CancelWaitableTimer(timer_);
    ::CloseHandle(timer_);
  }

  void Arm(std::chrono::steady_clock::time_point deadline) override {
    const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(
        deadline - std::chrono::steady_clock::now());
    // A negative due time is relative, in units of 100 ns; at least one unit.
    LARGE_INTEGER due{};
    due.QuadPart = -std::max<std::int64_t>(1, wait.count() / 100);
    armed_ = true;
    ::SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE);
  }

  void Disarm() override {
    armed_ = false;
    ::CancelWaitableTimer(timer_);
  }

 private:
  HANDLE timer_;
  std::function<void()> onExpired_;
  QWinEventNotifier notifier_;
  bool armed_ = false;
};

}  // namespace

std::unique_ptr<SystemTimer> SystemTimer::Create(std::function<void()> onExpired) {
  // A synchronization timer (it resets when its expiry is taken); where the system has no
  // high-resolution timers, an ordinary one with the system's timer resolution raised to 1 ms.
  HANDLE timer = ::CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                          TIMER_ALL_ACCESS);
  if (timer == nullptr) {
    static const bool raised = ::timeBeginPeriod(1) == TIMERR_NOERROR;
    (void)raised;
    timer = ::CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  }
  if (timer == nullptr) return nullptr;
  return std::make_unique<WaitableTimer>(timer, std::move(onExpired));
}

}  // namespace vantiro
