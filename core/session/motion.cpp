/*
 * Moves the numbers one step and turns them round at the limits, in 32-bit arithmetic that wraps.
 * Each limit is tested for all numbers before the next one, so a number in a corner bounces twice
 * in one step, with two sounds.
 */
#include "session/motion.h"

#include "int32.h"

namespace vantiro {
namespace {

// One limit: pos is the coordinate it tests and step the step that a bounce reverses.
template <typename Beyond>
void BouncePass(Tfive& pos, Tfive& step, Beyond beyond, std::int32_t pushBack, Tscreen& screen) {
  // Left 689 with step 9 goes to 698, is pushed back to 693 and gets step -9, so the next move
  // takes it to 684.
  for (int i = 0; i < kNumbers; ++i) {
    if (!beyond(pos[i])) continue;
    pos[i] = WrapAdd(pos[i], pushBack);
    step[i] = WrapNeg(step[i]);
    screen.PlaySound(media::kBounceSound);
  }
}

}  // namespace

void MoveNumbers(Tsession& session, Tscreen& screen) {
  using namespace limits;
  for (int i = 0; i < kNumbers; ++i) {
    session.left[i] = WrapAdd(session.left[i], session.dx[i]);
    session.top[i] = WrapAdd(session.top[i], session.dy[i]);
  }
  BouncePass(session.left, session.dx, [](std::int32_t x) { return x <= kLeft; }, kPushBack,
             screen);
  BouncePass(session.left, session.dx, [](std::int32_t x) { return x >= kRight; }, -kPushBack,
             screen);
  BouncePass(session.top, session.dy, [](std::int32_t y) { return y <= kTop; }, kPushBack, screen);
  BouncePass(session.top, session.dy, [](std::int32_t y) { return y > kBottom; }, -kPushBack,
             screen);
  // Placed after all four passes, so the screen gets only the pushed-back positions.
  for (int i = 0; i < kNumbers; ++i) screen.MoveNumber(i + 1, session.left[i], session.top[i]);
}

}  // namespace vantiro
