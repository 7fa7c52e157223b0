#pragma once
// The operating system's timer under Tprecisetimer: one absolute deadline at a time on the
// monotonic clock (the clock steady_clock reads), its expiry told on the thread's event loop, in
// every event loop of the thread, nested ones included. One implementation a platform
// (precise_timer_<platform>.cpp).
#include <chrono>
#include <functional>
#include <memory>

namespace vantiro {

class SystemTimer {
 public:
  // Needs the thread's event loop (an application object); asks the system for nothing yet.
  // onExpired comes once for each deadline reached, and must not throw.
  explicit SystemTimer(std::function<void()> onExpired);
  SystemTimer(const SystemTimer&) = delete;
  SystemTimer& operator=(const SystemTimer&) = delete;
  ~SystemTimer();

  // Asks the system for its timer, once; false when it grants none.
  bool Create();
  // Sets the one deadline, replacing any other; once created only.
  void Arm(std::chrono::steady_clock::time_point deadline);
  void Disarm();

 private:
  struct Handle;
  std::function<void()> onExpired_;
  std::unique_ptr<Handle> handle_;
};

}  // namespace vantiro
