// A high-resolution waitable timer, as tobrin's timers use, set to each deadline and waited on.
#include "bare_wait.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace vantiro::bench {

BareWait::BareWait()
    : timer_(::CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                      TIMER_ALL_ACCESS)) {
  // A system that refuses the high-resolution flag gets an ordinary waitable timer; timer_ stays
  // null only when both calls fail, and Until then returns false.
  if (timer_ == nullptr) timer_ = ::CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
}

BareWait::~BareWait() {
  if (timer_ != nullptr) ::CloseHandle(timer_);
}

bool BareWait::Until(std::chrono::steady_clock::time_point deadline) {
  if (timer_ == nullptr) return false;
  const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(
      deadline - std::chrono::steady_clock::now());
  LARGE_INTEGER due{};
  // Due times are in 100 ns units, and a negative one is relative to now: 1.5 ms gives -15,000.
  // The minimum of 1 keeps a deadline already past from turning positive, which would mean an
  // absolute date.
  due.QuadPart = -std::max<std::int64_t>(1, wait.count() / 100);
  if (!::SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE)) return false;
  return ::WaitForSingleObject(timer_, INFINITE) == WAIT_OBJECT_0;
}

}  // namespace vantiro::bench
