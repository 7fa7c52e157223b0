#include "desk/view_place.h"

#include <algorithm>
#include <cstdlib>

namespace vantiro::runner {

Tviewplace PlaceViewBeside(const QRect& room, const QRect& setup, QSize view, QSize least,
                           int gap) {
  const int roomEnd = room.left() + room.width();  // one past the work area's right edge
  const int height = std::min(view.height(), room.height());
  const int y = std::max(room.top(), std::min(setup.top(), room.top() + room.height() - height));
  int width = std::min(view.width(), room.width());
  int setupLeft = setup.left();
  int x = 0;
  const auto rightOf = [&](int left) { return left + setup.width() + gap; };
  if (rightOf(setupLeft) + width <= roomEnd) {
    x = rightOf(setupLeft);
  } else if (setupLeft - gap - width >= room.left()) {
    x = setupLeft - gap - width;
  } else if (setup.width() + gap + width <= room.width()) {
    // The setup window moves aside, towards the side that asks the shorter move.
    const int towardsLeft = roomEnd - width - gap - setup.width();
    const int towardsRight = room.left() + width + gap;
    if (std::abs(setupLeft - towardsLeft) <= std::abs(towardsRight - setupLeft)) {
      setupLeft = towardsLeft;
      x = rightOf(setupLeft);
    } else {
      setupLeft = towardsRight;
      x = room.left();
    }
  } else if (room.width() - setup.width() - gap >= least.width()) {
    // Both at the screen's edges, the view as wide as the room between them lets it.
    width = room.width() - setup.width() - gap;
    setupLeft = room.left();
    x = rightOf(setupLeft);
  } else {
    // Too narrow for both: the view on the side with more room, as far out as the screen allows.
    x = roomEnd - setup.right() - 1 >= setup.left() - room.left() ? roomEnd - width : room.left();
  }
  return {QPoint(setupLeft, setup.top()), QRect(x, y, width, height)};
}

}  // namespace vantiro::runner
