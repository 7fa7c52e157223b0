#pragma once
// The processor time the calling thread has used so far: the thread's own work, which a loaded
// machine does not stretch as it stretches the time between two moments. One implementation a
// platform (thread_cpu_time_<platform>.cpp).
#include <chrono>

namespace vantiro::testing {

std::chrono::nanoseconds ThreadCpuTime();

}  // namespace vantiro::testing
