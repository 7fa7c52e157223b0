/*
 * Sets the palette's Window colour and turns on auto-fill, without which Qt leaves a child
 * widget's background unpainted.
 */
#include "gui/background.h"

#include <QPalette>
#include <QWidget>

namespace vantiro::gui {

void FillWith(QWidget& widget, const QColor& colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, colour);
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

void FillWithButtonFace(QWidget& widget) {
  FillWith(widget, widget.palette().color(QPalette::Button));
}

}  // namespace vantiro::gui
