// A timerfd on CLOCK_MONOTONIC, set to each absolute deadline and polled.
#include "bare_wait.h"

#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>

namespace vantiro::bench {

// The descriptor's number is stored in the pointer itself, so timer_ is never dereferenced; Until
// and the destructor cast it back.
BareWait::BareWait()
    : timer_(reinterpret_cast<void*>(
          static_cast<std::intptr_t>(::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC)))) {}

BareWait::~BareWait() { ::close(static_cast<int>(reinterpret_cast<std::intptr_t>(timer_))); }

bool BareWait::Until(std::chrono::steady_clock::time_point deadline) {
  const int fd = static_cast<int>(reinterpret_cast<std::intptr_t>(timer_));
  // On Linux steady_clock counts from CLOCK_MONOTONIC's zero, so the time since its epoch serves
  // as the absolute expiry: 2,500,000,000 ns becomes 2 s and 500,000,000 ns.
  const auto ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
  // The zeroed it_interval makes the timer fire once per call.
  itimerspec setting{};
  setting.it_value.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
  setting.it_value.tv_nsec = static_cast<long>(ns % 1'000'000'000);
  ::timerfd_settime(fd, TFD_TIMER_ABSTIME, &setting, nullptr);
  pollfd ready{fd, POLLIN, 0};
  ::poll(&ready, 1, -1);
  std::uint64_t expirations = 0;
  return ::read(fd, &expirations, sizeof expirations) >= 0;
}

}  // namespace vantiro::bench
