/*
 * Paints two full-page pictures from gradients, computed paths and small motifs, then writes them
 * as JPEG files. Each picture is built from back to front on a new page: the gradient covers
 * everything, and what is painted later hides what lies beneath, so the order of the calls decides
 * the composition. The motif helpers save and restore the painter, whereas the picture functions
 * set pen and brush themselves before filling a path. Coordinates are page pixels, with y growing
 * downwards.
 */
#include "choice_pictures.h"

#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "drawing.h"

namespace vantiro::media {

namespace {

// A hill: the area under a gentle wave from the left edge to the right edge.
QPainterPath Hill(qreal baseY, qreal height, qreal phase, qreal waves) {
  // The sine's argument runs from phase·π to (phase + waves)·π. With baseY 385, height 38, phase
  // 0.15 and waves 1.6 the crest, at y 347, falls where 1.6t + 0.15 = 0.5, near x 171, and the
  // trough, at y 423, near x 661.
  QPainterPath hill;
  hill.moveTo(0, kPageHeight);
  // 784 is a multiple of 4, so the last step lands exactly on the right edge; otherwise the ridge
  // would end short and slope straight to the corner.
  for (int x = 0; x <= kPageWidth; x += 4) {
    const qreal t = static_cast<qreal>(x) / kPageWidth;
    hill.lineTo(x, baseY - height * std::sin(std::numbers::pi * (waves * t + phase)));
  }
  hill.lineTo(kPageWidth, kPageHeight);
  hill.closeSubpath();
  return hill;
}

void DrawSun(QPainter& painter, QPointF centre, qreal radius) {
  painter.save();
  painter.setPen(QPen(QColor(255, 214, 120), 9, Qt::SolidLine, Qt::RoundCap));
  for (int k = 0; k < 12; ++k) {
    const qreal angle = k * std::numbers::pi / 6;
    const QPointF direction(std::cos(angle), std::sin(angle));
    painter.drawLine(centre + direction * (radius + 14), centre + direction * (radius + 38));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 218, 115));
  painter.drawEllipse(centre, radius, radius);
  painter.setBrush(QColor(255, 232, 160));
  painter.drawEllipse(centre, radius * 0.72, radius * 0.72);
  painter.restore();
}

void DrawFish(QPainter& painter, QPointF centre, qreal length, const QColor& body, bool facingLeft) {
  painter.save();
  painter.translate(centre);
  // Mirrors about the fish's centre, because the origin was moved there first; everything below is
  // laid out for a fish facing right.
  if (facingLeft) painter.scale(-1, 1);
  const qreal h = length * 0.55;
  painter.setPen(QPen(body.darker(125), 3));
  painter.setBrush(body);
  QPolygonF tail;
  tail << QPointF(-length * 0.35, 0) << QPointF(-length * 0.62, -h * 0.5)
       << QPointF(-length * 0.62, h * 0.5);
  // The tail goes first: its point at -0.35 length lies just inside the body, whose edge is at
  // -0.37, so the body covers the joint.
  painter.drawPolygon(tail);
  painter.drawEllipse(QPointF(length * 0.05, 0), length * 0.42, h * 0.5);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPointF(length * 0.25, -h * 0.1), length * 0.08, length * 0.08);
  painter.setBrush(QColor(60, 60, 80));
  painter.drawEllipse(QPointF(length * 0.27, -h * 0.1), length * 0.04, length * 0.04);
  painter.setPen(QPen(body.darker(135), 3, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  // Qt counts arc angles in sixteenths of a degree: this one goes from -60 to 60 degrees, bulging
  // towards the head.
  painter.drawArc(QRectF(-length * 0.15, -h * 0.25, length * 0.2, h * 0.5), -60 * 16, 120 * 16);
  painter.restore();
}

void DrawBubble(QPainter& painter, QPointF centre, qreal radius) {
  painter.save();
  painter.setPen(QPen(QColor(255, 255, 255, 230), 3));
  painter.setBrush(QColor(255, 255, 255, 70));
  painter.drawEllipse(centre, radius, radius);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 200));
  painter.drawEllipse(centre + QPointF(-radius * 0.35, -radius * 0.35), radius * 0.22, radius * 0.22);
  painter.restore();
}

void DrawSeaweed(QPainter& painter, qreal x, qreal bottom, qreal height, const QColor& colour) {
  QPainterPath weed;
  weed.moveTo(x, bottom);
  const int turns = 3;
  for (int k = 1; k <= turns; ++k) {
    const qreal y = bottom - height * k / turns;
    // The control points swing right, left, right by 18 pixels; a quadratic curve goes half as
    // far, so the stem bends 9 pixels each way.
    const qreal sway = (k % 2 == 0 ? -1 : 1) * 18;
    weed.quadTo(QPointF(x + sway, y + height / (2 * turns)), QPointF(x, y));
  }
  painter.save();
  painter.setPen(QPen(colour, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(weed);
  painter.restore();
}

}  // namespace

QImage MeadowPicture() {
  QImage image = NewPage();
  QPainter painter(&image);
  SmoothPainter(painter);
  FillVerticalGradient(painter, image.rect(), QColor(255, 240, 198), QColor(255, 228, 176));
  DrawSun(painter, QPointF(120, 150), 62);
  DrawCloud(painter, QPointF(430, 165), 42, QColor(255, 255, 255));
  DrawCloud(painter, QPointF(640, 230), 34, QColor(255, 255, 255));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(210, 236, 178));
  painter.drawPath(Hill(385, 38, 0.15, 1.6));
  painter.setBrush(QColor(188, 226, 160));
  painter.drawPath(Hill(455, 30, 0.9, 1.3));
  struct Bloom {
    qreal x, y, size;
    QColor colour;
  };
  const Bloom blooms[] = {
      {70, 470, 15, QColor(248, 178, 196)},  {175, 505, 13, QColor(255, 255, 255)},
      {300, 480, 15, QColor(214, 190, 240)}, {430, 512, 13, QColor(248, 178, 196)},
      {545, 470, 15, QColor(255, 255, 255)}, {660, 500, 14, QColor(214, 190, 240)},
      {740, 455, 13, QColor(248, 178, 196)}, {250, 420, 11, QColor(255, 255, 255)},
      {605, 418, 11, QColor(248, 178, 196)}};
  for (const Bloom& bloom : blooms) {
    DrawFlower(painter, QPointF(bloom.x, bloom.y), bloom.size, bloom.colour);
  }
  return image;
}

QImage SeaPicture() {
  QImage image = NewPage();
  QPainter painter(&image);
  SmoothPainter(painter);
  FillVerticalGradient(painter, image.rect(), QColor(222, 243, 252), QColor(172, 216, 238));
  // Light waves near the surface.
  painter.setPen(QPen(QColor(255, 255, 255, 170), 5, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  for (int row = 0; row < 2; ++row) {
    QPainterPath wave;
    const qreal y = 100 + row * 26;
    // Runs 20 pixels past both edges so that the round line ends stay off the page.
    wave.moveTo(-20, y);
    for (int x = -20; x <= kPageWidth + 20; x += 4) {
      wave.lineTo(x, y + 6 * std::sin(x / 28.0 + row * 1.7));
    }
    painter.drawPath(wave);
  }
  // Sand with seaweed and a starfish.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(246, 231, 194));
  QPainterPath sand;
  sand.moveTo(0, kPageHeight);
  for (int x = 0; x <= kPageWidth; x += 4) {
    sand.lineTo(x, 490 - 14 * std::sin(x / 110.0));
  }
  sand.lineTo(kPageWidth, kPageHeight);
  sand.closeSubpath();
  painter.drawPath(sand);
  // The roots, at y 505 and 495, lie below the sand's edge at these places, so the stems seem to
  // grow out of it.
  DrawSeaweed(painter, 60, 505, 150, QColor(150, 205, 160));
  DrawSeaweed(painter, 92, 505, 100, QColor(170, 215, 170));
  DrawSeaweed(painter, 700, 495, 130, QColor(150, 205, 160));
  DrawSeaweed(painter, 730, 495, 85, QColor(170, 215, 170));
  DrawStar(painter, QPointF(560, 522), 24, QColor(248, 180, 160));
  DrawFish(painter, QPointF(215, 265), 130, QColor(255, 186, 130), false);
  DrawFish(painter, QPointF(575, 345), 110, QColor(248, 170, 196), true);
  DrawFish(painter, QPointF(420, 205), 70, QColor(255, 222, 120), true);
  const QPointF bubbles[] = {{300, 200}, {318, 170}, {310, 140}, {640, 290}, {655, 262},
                             {150, 400}, {470, 430}, {480, 400}};
  const qreal sizes[] = {10, 8, 6, 9, 7, 12, 9, 7};
  // Each bubble takes the size at its own index, so the two lists must be equally long.
  for (std::size_t k = 0; k < std::size(bubbles); ++k) {
    DrawBubble(painter, bubbles[k], sizes[k]);
  }
  return image;
}

void WriteChoicePictures(const std::string& midia) {
  // A failed save throws, so the second picture is not attempted after the first fails.
  SaveJpeg(MeadowPicture(), midia + "/fundoa.jpg");
  SaveJpeg(SeaPicture(), midia + "/fundob.jpg");
}

}  // namespace vantiro::media
