#pragma once
// Waiting on a condition, for tests that wait for what a program does (a window, a page, a file):
// the condition is looked at every few milliseconds until it holds or the limit passes.
#include <chrono>
#include <thread>

namespace vantiro::testing {

// True once condition() holds; false when it did not within limit (it is looked at once more
// at the end).
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds limit,
               std::chrono::milliseconds every = std::chrono::milliseconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return condition();
    std::this_thread::sleep_for(every);
  }
  return true;
}

}  // namespace vantiro::testing
