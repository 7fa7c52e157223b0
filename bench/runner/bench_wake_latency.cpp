// How quickly this machine wakes a thread that waits, the floor under every time tobrin records:
// a page's time waits for the X server and for Qt's thread that reads the server's replies, each
// in a process or thread of its own that sleeps until it is woken. Three figures, each over
// waits that follow 5 ms of idleness (as between a session's events):
//
// - a timer: a thread sleeps until a moment 5 ms ahead; how late it wakes;
// - a round trip between two threads on the same CPU: one writes a byte into a pipe, the other
//   echoes it back, as a request and its reply;
// - the same round trip between two threads on two different CPUs, the other one idle until then.
//
// A virtual machine's idle CPU may be halted and take milliseconds to wake: the third figure then
// shows it, while the first two stay small. With --cpus-awake every CPU is kept busy at the lowest
// priority (see cpus_awake.h), so none halts.
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

#include "../support/cpus_awake.h"
#include "../support/figures.h"

namespace {

using vantiro::bench::Percentile;

constexpr int kDefaultWaits = 1000;
constexpr double kIdleMs = 5.0;

double MonotonicMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void SleepUntil(double ms) {
  timespec at{};
  at.tv_sec = static_cast<time_t>(ms / 1e3);
  at.tv_nsec = static_cast<long>((ms - static_cast<double>(at.tv_sec) * 1e3) * 1e6);
  while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
  }
}

void PinTo(int cpu) {
  cpu_set_t only;
  CPU_ZERO(&only);
  CPU_SET(cpu, &only);
  ::pthread_setaffinity_np(::pthread_self(), sizeof only, &only);
}

void Print(const char* what, const std::vector<double>& ms) {
  std::printf("%-46s median %7.3f  p90 %7.3f  p99 %7.3f  p99.9 %7.3f  max %7.3f ms  (n=%zu)\n",
              what, Percentile(ms, 0.5), Percentile(ms, 0.9), Percentile(ms, 0.99),
              Percentile(ms, 0.999), Percentile(ms, 1.0), ms.size());
}

std::vector<double> TimerLateness(int waits) {
  std::vector<double> late;
  for (int i = 0; i < waits; ++i) {
    const double due = MonotonicMs() + kIdleMs;
    SleepUntil(due);
    late.push_back(MonotonicMs() - due);
  }
  return late;
}

// Round trips from a thread on CPU `from` to an echoing thread on CPU `to`.
std::vector<double> RoundTrips(int waits, int from, int to) {
  int there[2], back[2];
  if (::pipe(there) != 0 || ::pipe(back) != 0) {
    std::perror("pipe");
    std::exit(1);
  }
  std::thread echo([&] {
    PinTo(to);
    char byte = 0;
    while (::read(there[0], &byte, 1) == 1) {
      if (::write(back[1], &byte, 1) != 1) break;
    }
  });
  PinTo(from);
  std::vector<double> trips;
  char byte = 'x';
  for (int i = 0; i < waits; ++i) {
    SleepUntil(MonotonicMs() + kIdleMs);
    const double sent = MonotonicMs();
    if (::write(there[1], &byte, 1) != 1 || ::read(back[0], &byte, 1) != 1) break;
    trips.push_back(MonotonicMs() - sent);
  }
  ::close(there[1]);
  echo.join();
  for (int fd : {there[0], back[0], back[1]}) ::close(fd);
  return trips;
}

}  // namespace

int main(int argc, char** argv) {
  const auto [waits, awake] = vantiro::bench::ReadCountAndCpusAwake(argc, argv, kDefaultWaits);
  if (waits < 10 || waits > 100000) {
    std::printf("usage: bench_wake_latency [WAITS] [--cpus-awake]   (10 to 100000; default %d)\n",
                kDefaultWaits);
    return 2;
  }
  vantiro::bench::PrintLoadAverage();
  const long cpus = ::sysconf(_SC_NPROCESSORS_ONLN);
  std::unique_ptr<vantiro::bench::CpusAwake> spinning;
  if (awake) spinning = std::make_unique<vantiro::bench::CpusAwake>();
  std::printf("%ld CPUs; %s\n", cpus,
              awake ? "every CPU kept busy at the lowest priority (--cpus-awake)"
                    : "idle CPUs left to halt");
  Print("timer, 5 ms ahead: how late it wakes", TimerLateness(waits));
  Print("round trip, both threads on one CPU", RoundTrips(waits, 0, 0));
  if (cpus > 1) Print("round trip, the other thread on another CPU", RoundTrips(waits, 0, 1));
  return 0;
}
