// One motion step of the numbers: the move, the four limits in their order, the push-back, the
// bounce sounds and the placing of the pictures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "session/motion.h"
#include "support/recording_screen.h"

namespace vantiro {
namespace {

using testing::RecordingScreen;

// Recorded once for each limit met, so a number in a corner adds two.
constexpr const char* kBounce = "PlaySound midia/quica.wav";

// Number 3 starts at (left, top) with steps (dx, dy); the other numbers stand still in the
// middle of the page.
struct StepCase {
  const char* what;
  std::int32_t left, top, dx, dy;
  // Values after the whole step, push-back included: left 5 with dx -5 reaches 0, is pushed back
  // to 5, and dx becomes 5.
  std::int32_t leftAfter, topAfter, dxAfter, dyAfter;
  int bounces;
  // GoogleTest finds this function by argument-dependent lookup and prints the case's name instead
  // of the bytes of the struct.
  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.what; }
};

class MotionStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(MotionStep, MovesBouncesAndPlaces) {
  const StepCase& c = GetParam();
  Tsession session;
  // The other four stand inside the limits with zero steps, so every bounce counted below belongs
  // to number 3.
  session.left = {300, 300, c.left, 300, 300};
  session.top = {200, 200, c.top, 200, 200};
  session.dx = {0, 0, c.dx, 0, 0};
  session.dy = {0, 0, c.dy, 0, 0};
  RecordingScreen screen;
  MoveNumbers(session, screen);
  EXPECT_EQ(session.left[2], c.leftAfter) << c.what;
  EXPECT_EQ(session.top[2], c.topAfter) << c.what;
  EXPECT_EQ(session.dx[2], c.dxAfter) << c.what;
  EXPECT_EQ(session.dy[2], c.dyAfter) << c.what;
  EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), kBounce), c.bounces) << c.what;
  EXPECT_EQ(screen.calls.back(), "MoveNumber 5 300 200");
  // The five placings come last, after any sounds, so number 3 is third from the end however many
  // bounces there were.
  EXPECT_EQ(screen.calls[screen.calls.size() - 3],
            "MoveNumber 3 " + std::to_string(c.leftAfter) + " " + std::to_string(c.topAfter));
}

// The limits are tested after the move and include their own value: left 0 and 690, top 0 and 494.
// The push-back is a fixed 5, however far the number went: from left 2 with dx -10 it reaches -8
// and ends at -3. Position alone decides, so a number with a zero step bounces too when it lies
// beyond a limit.
INSTANTIATE_TEST_SUITE_P(
    Limits, MotionStep,
    ::testing::Values(
        StepCase{"free move", 100, 100, 7, -4, 107, 96, 7, -4, 0},
        StepCase{"left 0 bounces", 5, 100, -5, 0, 5, 100, 5, 0, 1},
        StepCase{"left 1 does not", 6, 100, -5, 0, 1, 100, -5, 0, 0},
        StepCase{"left 690 bounces", 680, 100, 10, 0, 685, 100, -10, 0, 1},
        StepCase{"left 689 does not", 679, 100, 10, 0, 689, 100, 10, 0, 0},
        StepCase{"top 0 bounces", 100, 3, 0, -3, 100, 5, 0, 3, 1},
        StepCase{"top 1 does not", 100, 4, 0, -3, 100, 1, 0, -3, 0},
        StepCase{"top 493 does not", 100, 483, 0, 10, 100, 493, 0, 10, 0},
        StepCase{"top 494 bounces", 100, 484, 0, 10, 100, 489, 0, -10, 1},
        StepCase{"overshoot left", 2, 100, -10, 0, -3, 100, 10, 0, 1},
        StepCase{"overshoot bottom", 100, 490, 0, 9, 100, 494, 0, -9, 1},
        StepCase{"top-left corner", 3, 3, -5, -5, 3, 3, 5, 5, 2},
        StepCase{"bottom-right corner", 685, 489, 9, 8, 689, 492, -9, -8, 2},
        StepCase{"vertical only", 100, 2, 0, -7, 100, 0, 0, 7, 1},
        StepCase{"standing still beyond the left", -3, 100, 0, 0, 2, 100, 0, 0, 1},
        StepCase{"standing still beyond the bottom", 100, 499, 0, 0, 100, 494, 0, 0, 1},
        StepCase{"standing still inside", 2, 493, 0, 0, 2, 493, 0, 0, 0}));

// Number 5 moves to 698, 498 and is pushed back to 693, 493, still past the right limit but inside
// the bottom one. All sounds are requested before the first placing.
TEST(Motion, OneStepRequestsSoundsThenPlacesAllFiveInOrder) {
  Tsession session;
  session.dx = {1, -10, 2, 0, 9};
  session.dy = {-1, 0, 5, 4, 9};
  session.left = {344, 5, 688, 232, 689};
  session.top = {96, 208, 208, 352, 489};
  RecordingScreen screen;
  MoveNumbers(session, screen);
  // Number 2 passes the left limit, 3 and 5 the right one, 5 also the bottom one.
  EXPECT_THAT(screen.calls,
              ::testing::ElementsAre(kBounce, kBounce, kBounce, kBounce, "MoveNumber 1 345 95",
                                     "MoveNumber 2 0 208", "MoveNumber 3 685 213",
                                     "MoveNumber 4 232 356", "MoveNumber 5 693 493"));
  // Only the axis that met a limit turns: number 3 goes from dx 2 to -2 and keeps dy 5.
  EXPECT_EQ(session.dx, (Tfive{1, 10, -2, 0, -9}));
  EXPECT_EQ(session.dy, (Tfive{-1, 0, 5, 4, -9}));
}

// The sounds of one step and the positions of number 1, step after step.
TEST(Motion, OvershootComesBackWithTheReversedStep) {
  // Only number 1 is changed; the expected count of one also needs the default places and steps of
  // the others to meet no limit.
  Tsession session;
  session.left[0] = 2;
  session.dx[0] = -10;
  RecordingScreen screen;
  MoveNumbers(session, screen);
  EXPECT_EQ(session.left[0], -3);
  EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), kBounce), 1);
  screen.calls.clear();
  MoveNumbers(session, screen);
  // The first step left it at -3, still outside; the reversed step of 10 brings it to 7 before the
  // limits are tested, so no second bounce follows.
  EXPECT_EQ(session.left[0], 7);
  EXPECT_EQ(session.dx[0], 10);
  EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), kBounce), 0);
}

TEST(Motion, PickedNumberBeyondALimitIsPushedInOnceThenStaysSilent) {
  Tsession session;
  // With a zero step it is tested at -3 and pushed to 2, clear of the limit. From -5 the push
  // would end on 0, which still counts as a bounce.
  session.left[0] = -3;
  RecordingScreen screen;
  MoveNumbers(session, screen);
  EXPECT_EQ(session.left[0], 2);
  EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), kBounce), 1);
  for (int step = 0; step < 3; ++step) {
    // Cleared before each step, so that the count below covers that step alone.
    screen.calls.clear();
    MoveNumbers(session, screen);
    EXPECT_EQ(session.left[0], 2);
    EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), kBounce), 0);
  }
}

}  // namespace
}  // namespace vantiro
