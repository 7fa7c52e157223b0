/*
 * Paints the setup window's backdrop into an image of the layout's background size, its gradient
 * running from corner to corner so that the end colours land there.
 */
#include "setup/background_picture.h"

#include <QLinearGradient>
#include <QPainter>

#include "setup/config_layout.h"

namespace vantiro::runner {

QImage BackgroundPicture() {
  QImage picture(setuplayout::kBackground, QImage::Format_RGB32);
  QLinearGradient gradient(QPointF(0, 0), QPointF(picture.width(), picture.height()));
  gradient.setColorAt(0, setuplayout::kBackgroundTopLeft);
  gradient.setColorAt(1, setuplayout::kBackgroundBottomRight);
  QPainter painter(&picture);
  painter.fillRect(picture.rect(), gradient);
  return picture;
}

}  // namespace vantiro::runner
