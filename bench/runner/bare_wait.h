#pragma once
// The system's own timer waited on by a thread with nothing around it: the machine's floor for
// a timer's lateness. One file per platform.
#include <chrono>

namespace vantiro::bench {

class BareWait {
 public:
  BareWait();
  BareWait(const BareWait&) = delete;
  BareWait& operator=(const BareWait&) = delete;
  ~BareWait();
  // Sleeps until deadline (on steady_clock); false when the system timer failed.
  bool Until(std::chrono::steady_clock::time_point deadline);

 private:
  void* timer_;  // the system's timer: a file descriptor's number, or a HANDLE
};

}  // namespace vantiro::bench
