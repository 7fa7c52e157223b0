// When a press happened on Windows: the message's time is the tick count in milliseconds, and
// the press lies that tick count's age before its reception.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>

#include "screen_timing/press_time.h"

namespace vantiro::runner {
namespace {

constexpr std::int64_t kMs = 1'000'000;
// The tick count moves in steps of the system's timer (up to 16 ms).
constexpr std::int64_t kTickStep = 16 * kMs;

TEST(PressTimeOnWindows, AMessagesTimeCountsBackFromTheReception) {
  for (const std::uint32_t ageMs : {0u, 3u, 250u, 2000u}) {
    SCOPED_TRACE(ageMs);
    const std::int64_t received = MonotonicNs();
    const std::uint32_t stamp = ::GetTickCount() - ageMs;
    const Tpresstime press = PressTime(stamp, received);
    EXPECT_TRUE(press.fromWindowSystem);
    EXPECT_LE(press.ns, received - std::int64_t{ageMs} * kMs);
    EXPECT_GE(press.ns, received - std::int64_t{ageMs} * kMs - kTickStep);
  }
}

TEST(PressTimeOnWindows, AStampNotOfThisMomentIsTheReception) {
  const std::int64_t received = MonotonicNs();
  const std::uint32_t now = ::GetTickCount();
  for (const std::uint64_t stamp : {std::uint64_t{now} - 2100, std::uint64_t{now} + 100,
                                    std::uint64_t{UINT32_MAX} + 1}) {
    SCOPED_TRACE(stamp);
    const Tpresstime press = PressTime(stamp, received);
    EXPECT_FALSE(press.fromWindowSystem);
    EXPECT_EQ(press.ns, received);
  }
}

}  // namespace
}  // namespace vantiro::runner
