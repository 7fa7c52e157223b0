#pragma once
// Placing a window by its outer frame, title bar and borders included. The frame's thickness is
// known only once the window manager has framed the shown window, so the window is first given
// the frame's size as its client size and shrunk by the frame's thickness as soon as that is
// known, before anything else resizes it.
#include <QRect>

class QWidget;

namespace vantiro::gui {

void PlaceOuterFrame(QWidget& window, const QRect& frame);

}  // namespace vantiro::gui
