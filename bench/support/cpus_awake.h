#pragma once
// Keeps every CPU of this machine from going idle while it lives: one thread a CPU, pinned to it,
// spinning in the lowest scheduling class (SCHED_IDLE), which any other thread that wakes on that
// CPU preempts at once. A virtual machine's halted CPU can take milliseconds to wake up again;
// with these threads no CPU halts, and a benchmark run with them shows the figures without that
// delay. Needs no privilege.
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace vantiro::bench {

class CpusAwake {
 public:
  CpusAwake() {
    const long cpus = ::sysconf(_SC_NPROCESSORS_ONLN);
    for (long cpu = 0; cpu < cpus; ++cpu) {
      threads_.emplace_back([this, cpu] {
        cpu_set_t only;
        CPU_ZERO(&only);
        CPU_SET(static_cast<int>(cpu), &only);
        ::pthread_setaffinity_np(::pthread_self(), sizeof only, &only);
        const sched_param lowest{};
        ::pthread_setschedparam(::pthread_self(), SCHED_IDLE, &lowest);
        while (!stop_.load(std::memory_order_relaxed)) {
        }
      });
    }
  }
  ~CpusAwake() {
    stop_ = true;
    for (std::thread& thread : threads_) thread.join();
  }
  CpusAwake(const CpusAwake&) = delete;
  CpusAwake& operator=(const CpusAwake&) = delete;

  int Count() const { return static_cast<int>(threads_.size()); }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

// A benchmark's command line of a count and the option --cpus-awake, in any order; the count is
// `count` when none is given.
struct CountAndCpusAwake {
  int count;
  bool awake;
};
inline CountAndCpusAwake ReadCountAndCpusAwake(int argc, char** argv, int count) {
  CountAndCpusAwake read{count, false};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--cpus-awake") == 0) {
      read.awake = true;
    } else {
      read.count = std::atoi(argv[i]);
    }
  }
  return read;
}

}  // namespace vantiro::bench
