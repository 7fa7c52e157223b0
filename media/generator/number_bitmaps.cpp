/*
 * Draws a number as a vector path, fits it to a small square bitmap and puts a rim around it. The
 * font face and scale are settled from the path's bounds before painting starts, and the rim goes
 * under the digits.
 */
#include "number_bitmaps.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include "drawing.h"

namespace vantiro::media {

namespace {
const QColor kDigitColour(28, 36, 96);
const QColor kRimColour(247, 247, 244);
constexpr qreal kRimWidth = 5;
// The widest the number may be, leaving room for the rim inside the bitmap.
constexpr qreal kMaxWidth = kNumberBitmapSize - 2 * kRimWidth - 8;
constexpr int kFontPixels = 92;
}  // namespace

QImage NumberBitmap(int value) {
  const QString text = QString::number(value);
  // Two digits take the narrow face, so that 10 stands as tall as the others.
  QPainterPath digits;
  digits.addText(0, 0, SansFont(kFontPixels, true), text);
  if (digits.boundingRect().width() > kMaxWidth) {
    digits = QPainterPath();
    digits.addText(0, 0, NarrowFont(kFontPixels, true), text);
  }
  const QRectF bounds = digits.boundingRect();
  // The scale only ever shrinks, for text still wider than 84 pixels in the narrow face.
  const qreal scale = bounds.width() > kMaxWidth ? kMaxWidth / bounds.width() : 1.0;

  QImage image(kNumberBitmapSize, kNumberBitmapSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.translate(kNumberBitmapSize / 2.0, kNumberBitmapSize / 2.0);
  painter.scale(scale, scale);
  // The painter applies these transforms last to first: centre the path on the origin, scale it,
  // then move it to the bitmap's middle.
  painter.translate(-bounds.center());

  QPainterPathStroker stroker;
  // Half the stroke falls outside the outline, hence the doubling. Dividing by the scale cancels
  // the painter's: at 0.5 a width of 20 paints as 10.
  stroker.setWidth(2 * kRimWidth / scale);
  stroker.setJoinStyle(Qt::RoundJoin);
  stroker.setCapStyle(Qt::RoundCap);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kRimColour);
  painter.drawPath(stroker.createStroke(digits).united(digits));

  // The rim already lies beneath, so the smoothed digit edges blend with it and not with the
  // white.
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(kDigitColour);
  painter.drawPath(digits);
  painter.end();
  return image;
}

void WriteNumberBitmaps(const std::string& midia) {
  for (int value = 0; value <= kHighestNumber; ++value) {
    SaveBmp(NumberBitmap(value), midia + "/" + std::to_string(value) + ".bmp");
  }
}

}  // namespace vantiro::media
