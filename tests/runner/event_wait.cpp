/*
 * Alternates between testing a condition and processing Qt events, until it holds or the limit
 * passes.
 */
#include "event_wait.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace vantiro::testing {

bool RunEventsUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  }
  return true;
}

void RunEventsFor(std::chrono::milliseconds duration) {
  const auto end = std::chrono::steady_clock::now() + duration;
  // The doubled limit leaves the condition to end the wait: for 50 ms, the limit is 100.
  RunEventsUntil([end] { return std::chrono::steady_clock::now() >= end; }, duration * 2);
}

}  // namespace vantiro::testing
