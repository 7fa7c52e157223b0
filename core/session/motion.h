#pragma once
// One motion step of the five numbers: move, bounce off the four limits in the order left, right,
// top, bottom (pushing back 5 pixels and reversing the step, with a bounce sound each), place.
#include "session/screen.h"
#include "session/session_state.h"

namespace vantiro {

namespace limits {
inline constexpr std::int32_t kLeft = 0;      // bounces at left <= 0
inline constexpr std::int32_t kRight = 690;   // bounces at left >= 690
inline constexpr std::int32_t kTop = 0;       // bounces at top <= 0
inline constexpr std::int32_t kBottom = 493;  // bounces at top > 493
inline constexpr std::int32_t kPushBack = 5;
}  // namespace limits

// Allocates nothing.
void MoveNumbers(Tsession& session, Tscreen& screen);

}  // namespace vantiro
