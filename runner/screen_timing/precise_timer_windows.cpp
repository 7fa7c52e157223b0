// The system timer on Windows: a high-resolution waitable timer, set to one deadline at a time as
// a relative wait (so that changes of the wall clock do not move it). The event loop watches its
// handle through QWinEventNotifier, so its expiry comes in every event loop of the thread, nested
// ones included, within the system's wake-up latency.
#include <windows.h>
#include <mmsystem.h>

#include <QWinEventNotifier>
#include <algorithm>
#include <cstdint>

#include "screen_timing/system_timer.h"

namespace vantiro {
namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

}  // namespace

struct SystemTimer::Handle {
  HANDLE timer = nullptr;
  std::unique_ptr<QWinEventNotifier> notifier;
  bool armed = false;
};

SystemTimer::SystemTimer(std::function<void()> onExpired) : onExpired_(std::move(onExpired)) {}

SystemTimer::~SystemTimer() {
  if (!handle_) return;
  handle_->notifier.reset();
  ::CancelWaitableTimer(handle_->timer);
  ::CloseHandle(handle_->timer);
}

bool SystemTimer::Create() {
  if (handle_) return true;
  // A synchronization timer (it resets when its expiry is taken); where the system has no
  // high-resolution timers, an ordinary one with the system's timer resolution raised to 1 ms.
  HANDLE timer = ::CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                          TIMER_ALL_ACCESS);
  if (timer == nullptr) {
    static const bool raised = ::timeBeginPeriod(1) == TIMERR_NOERROR;
    (void)raised;
    timer = ::CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  }
  if (timer == nullptr) return false;
  handle_ = std::make_unique<Handle>();
  handle_->timer = timer;
  handle_->notifier = std::make_unique<QWinEventNotifier>(timer);
  QObject::connect(handle_->notifier.get(), &QWinEventNotifier::activated, [this] {
    // Disarmed meanwhile: the expiry is stale.
    if (!handle_->armed) return;
    handle_->armed = false;
    onExpired_();
  });
  handle_->notifier->setEnabled(true);
  return true;
}

void SystemTimer::Arm(std::chrono::steady_clock::time_point deadline) {
  if (!handle_) return;
  const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(
      deadline - std::chrono::steady_clock::now());
  // A negative due time is relative, in units of 100 ns; at least one unit.
  LARGE_INTEGER due{};
  due.QuadPart = -std::max<std::int64_t>(1, wait.count() / 100);
  handle_->armed = true;
  ::SetWaitableTimer(handle_->timer, &due, 0, nullptr, nullptr, FALSE);
}

void SystemTimer::Disarm() {
  if (!handle_) return;
  handle_->armed = false;
  ::CancelWaitableTimer(handle_->timer);
}

}  // namespace vantiro
