#pragma once
// Where the view of the session stands beside the setup window, never over it: on the side of
// the setup window where the screen's work area has room for it; where neither side has, the
// setup window moves aside as little as lets the view stand beside it, and on a screen too narrow
// for both at full width the view narrows, down to the least width it can take. Only a screen
// narrower than the setup window and that least width together leaves them overlapping.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace vantiro::runner {

struct Tviewplace {
  QPoint setup;  // the setup window's frame's top-left, moved or not
  QRect view;    // the view's frame
};

// room: the work area of the setup window's screen; setup: the setup window's frame; view and
// least: the frame sizes the view wants and the least it can take; gap: between the two frames.
Tviewplace PlaceViewBeside(const QRect& room, const QRect& setup, QSize view, QSize least, int gap);

}  // namespace vantiro::runner
