// The calling thread's processor time on Windows: its kernel and user times, in units of 100 ns.
#include <windows.h>

#include <cstdint>

#include "thread_cpu_time.h"

namespace vantiro::testing {
namespace {

std::int64_t Units(const FILETIME& time) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                   time.dwLowDateTime);
}

}  // namespace

std::chrono::nanoseconds ThreadCpuTime() {
  FILETIME created{}, ended{}, kernel{}, user{};
  if (!::GetThreadTimes(::GetCurrentThread(), &created, &ended, &kernel, &user)) {
    return std::chrono::nanoseconds::zero();
  }
  return std::chrono::nanoseconds((Units(kernel) + Units(user)) * 100);
}

}  // namespace vantiro::testing
