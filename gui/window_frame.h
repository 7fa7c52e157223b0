#pragma once
// Placing a window by its outer frame, title bar and borders included. The frame's thickness is
// known only once the window manager has framed the shown window, so the window is first given
// the frame's size as its client size and shrunk by the frame's thickness as soon as that is
// known, before anything else resizes it. A frame that would leave part of the window off its
// screen's work area (under the task bar or past the screen's edge), where no one could reach the
// controls there, is moved within it.
#include <QRect>

class QWidget;

namespace vantiro::gui {

// Places the window's frame at frame, within the work area of the screen that holds frame's
// top-left corner (else the primary screen's).
void PlaceOuterFrame(QWidget& window, const QRect& frame);

// frame where it lies wholly within workArea; else moved in as little as brings it inside,
// and, where wider or taller than the area, as wide or tall as the area from its left or top edge.
QRect FrameWithin(const QRect& frame, const QRect& workArea);

// The work area of the screen that holds point, else the primary screen's; empty without screens.
QRect WorkAreaAt(const QPoint& point);

}  // namespace vantiro::gui
