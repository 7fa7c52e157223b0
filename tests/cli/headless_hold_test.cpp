// The headless screen holds its two virtual timers as tobrin's window holds its real ones: a timer
// held keeps what was left of its period and, let go, is due that much later; a stopped timer
// stays stopped.
#include <gtest/gtest.h>

#include "headless/headless_screen.h"

namespace vantiro::cli {
namespace {

TEST(HeadlessHold, ATimerHeldGoesOnWithWhatWasLeftOfItsPeriod) {
  Tvirtualtime time;
  Theadlessscreen screen(time);
  time.now = 100;
  screen.StartTick();    // due at 1100
  time.now = 400;
  screen.Hold();
  EXPECT_FALSE(time.tick.Due());
  EXPECT_FALSE(time.motion.Due());
  time.now = 5'000;
  screen.Resume();
  ASSERT_TRUE(time.tick.Due());
  EXPECT_EQ(*time.tick.Due(), 5'700) << "700 ms were left";
  EXPECT_FALSE(time.motion.Due()) << "stopped before the hold, stopped after it";

  time.tick.Elapsed();
  EXPECT_EQ(*time.tick.Due(), 6'700) << "then whole periods";
  screen.StartMotion();  // due at 5050
  time.now = 5'020;
  screen.Hold();
  time.now = 6'000;
  screen.Resume();
  EXPECT_EQ(*time.motion.Due(), 6'030);
  EXPECT_EQ(*time.tick.Due(), 7'680);
}

}  // namespace
}  // namespace vantiro::cli
