#pragma once
// The processor time the calling thread has used, for benchmarks that tell a thread's own work
// from the time the scheduler gave to other programs.
#include <ctime>

namespace vantiro::bench {

inline double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace vantiro::bench
