#pragma once
// Whoever clicks in a headless session: it is asked what to click whenever the choice page or the
// task page waits for a click. It sees the screen and the session state (the delays it has come to
// know, the numbers on the screen and whether they still move).
#include "headless/headless_screen.h"
#include "session/session_state.h"

namespace vantiro::cli {

class Tparticipant {
 public:
  virtual ~Tparticipant() = default;
  // The choice page shows: 1 (fixed) or 2 (adjustable), or 0 when there is nothing to choose.
  virtual int Choose(const Theadlessscreen& screen, const Tsession& state) = 0;
  // The task page shows: the number (1..5) to click next, or 0 when no click can end the task.
  virtual int Pick(const Theadlessscreen& screen, const Tsession& state) = 0;
};

}  // namespace vantiro::cli
