#pragma once
// A widget's own background: painted in one colour under everything it holds, or in the system's
// button-face colour, as the programs' windows and panels are.
#include <QColor>

class QWidget;

namespace vantiro::gui {

void FillWith(QWidget& widget, const QColor& colour);
void FillWithButtonFace(QWidget& widget);

}  // namespace vantiro::gui
