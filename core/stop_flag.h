#pragma once
// A request that a long piece of work stop: whoever runs the work asks it to stop (from any
// thread), and the work looks between two of its pieces whether it was asked. The work is handed
// the flag by reference, so the flag must outlive it; a flag nobody keeps (made for the call)
// is never raised.
#include <atomic>

namespace vantiro {

class StopFlag {
 public:
  StopFlag() = default;
  StopFlag(const StopFlag&) = delete;
  StopFlag& operator=(const StopFlag&) = delete;

  void RequestStop() { requested_.store(true); }
  bool StopRequested() const { return requested_.load(); }

 private:
  std::atomic<bool> requested_ = false;
};

}  // namespace vantiro
