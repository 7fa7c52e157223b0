// The calling thread's processor time on POSIX: its CPU-time clock.
#include <ctime>

#include "thread_cpu_time.h"

namespace vantiro::testing {

std::chrono::nanoseconds ThreadCpuTime() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

}  // namespace vantiro::testing
