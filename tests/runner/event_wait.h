#pragma once
// Runs the thread's event loop until a condition holds. The time limit only keeps a broken test
// from hanging; no test asserts on how long the wait took.
#include <chrono>
#include <functional>

namespace vantiro::testing {

// True when the condition came to hold within the limit.
bool RunEventsUntil(const std::function<bool()>& condition,
                    std::chrono::milliseconds limit = std::chrono::seconds(10));
// Runs the event loop for a while.
void RunEventsFor(std::chrono::milliseconds duration);

}  // namespace vantiro::testing
