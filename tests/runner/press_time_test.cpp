// When a press happened: the window system's stamp mapped onto the monotonic clock where it is
// plausibly the X server's, the reception time otherwise.
#include <gtest/gtest.h>

#include <cstdint>

#include "screen_timing/press_time.h"

namespace vantiro::runner {
namespace {

constexpr std::int64_t kMs = 1'000'000;
constexpr std::int64_t kWrap = std::int64_t{1} << 32;  // the X clock's period, in ms

struct Case {
  const char* what;
  std::uint64_t stampMs;
  std::int64_t receivedNs;
  std::int64_t expectedNs;
  bool fromWindowSystem;
};

const Case kCases[] = {
    {"three milliseconds queued", 5'000'997 - 3, 5'000'997 * kMs + 456'789, (5'000'997 - 3) * kMs, true},
    {"received in the millisecond of the press", 5'000'997, 5'000'997 * kMs + 999'999, 5'000'997 * kMs, true},
    {"the longest wait that counts", 7'000'000 - 2000, 7'000'000 * kMs + 1, (7'000'000 - 2000) * kMs, true},
    {"pressed before the 32-bit clock wrapped, received after",
     static_cast<std::uint64_t>(kWrap - 3), (3 * kWrap + 5) * kMs + 7, (3 * kWrap - 3) * kMs, true},
    {"a stamp after the reception is no server's", 5'000'998, 5'000'997 * kMs, 5'000'997 * kMs, false},
    {"waited too long to be this server's", 7'000'000 - 2001, 7'000'000 * kMs + 1, 7'000'000 * kMs + 1, false},
    {"the time since the program started, as a platform without a server gives",
     350, 86'400'000 * kMs + 12, 86'400'000 * kMs + 12, false},
    {"wider than the X clock", static_cast<std::uint64_t>(kWrap) + 5'000'000, 5'000'001 * kMs,
     5'000'001 * kMs, false},
    {"a wrapped stamp reaching before the clock's start", static_cast<std::uint64_t>(kWrap - 6),
     100 * kMs, 100 * kMs, false},
};

TEST(PressTime, MapsTheServersStampOnlyWhereItIsPlausible) {
  for (const Case& c : kCases) {
    const Tpresstime time = PressTime(c.stampMs, c.receivedNs);
    EXPECT_EQ(time.ns, c.expectedNs) << c.what;
    EXPECT_EQ(time.fromWindowSystem, c.fromWindowSystem) << c.what;
  }
}

// On this machine the X server's clock is the monotonic clock: a stamp taken from it just now
// maps onto the very millisecond. A reception longer after the stamp than a press may wait
// (a thread the machine kept waiting between the two readings) is no case of this: the reading is
// made again.
TEST(PressTime, TheMonotonicClocksOwnMillisecondsMapOntoThemselves) {
  for (int tries = 0; tries < 100; ++tries) {
    const std::int64_t before = MonotonicNs();
    const std::uint64_t stamp = static_cast<std::uint64_t>(before / kMs) & 0xFFFFFFFFu;
    const std::int64_t received = MonotonicNs();
    ASSERT_GE(received, before);
    if (received - before > kLongestInputWaitMs * kMs / 2) continue;
    const Tpresstime time = PressTime(stamp, received);
    EXPECT_TRUE(time.fromWindowSystem);
    EXPECT_EQ(time.ns, before / kMs * kMs);
    return;
  }
  ADD_FAILURE() << "no stamp received within a second of its reading";
}

}  // namespace
}  // namespace vantiro::runner
