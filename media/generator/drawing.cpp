/*
 * Supplies the steps a picture is made of: a blank page and fonts to start with, gradient fills
 * and motifs to paint, and saving at the end. The motifs and the outlined text restore the
 * painter's state when done, so they can follow one another in any order without passing on a pen,
 * brush or rotation. SmoothPainter differs: its hints stay set for all later drawing with that
 * painter. A missing font or a failed save is reported by an exception.
 */
#include "drawing.h"

#include <QFontInfo>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

namespace vantiro::media {

namespace {
QFont InstalledFont(const QString& family, int pixelSize, bool bold) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setStyleStrategy(QFont::PreferAntialias);
  // QFont accepts an unknown family and silently substitutes another; QFontInfo tells which font
  // was really matched, so a substitute is caught here.
  if (QFontInfo(font).family() != family) {
    throw std::runtime_error("the font " + family.toStdString() +
                             " is not installed (fonts-liberation)");
  }
  return font;
}
}  // namespace

QFont SansFont(int pixelSize, bool bold) {
  return InstalledFont(QStringLiteral("Liberation Sans"), pixelSize, bold);
}

QFont NarrowFont(int pixelSize, bool bold) {
  return InstalledFont(QStringLiteral("Liberation Sans Narrow"), pixelSize, bold);
}

QImage NewPage() {
  QImage image(kPageWidth, kPageHeight, QImage::Format_RGB32);
  // A new QImage holds undefined pixels until it is filled.
  image.fill(Qt::white);
  return image;
}

void SmoothPainter(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

void FillVerticalGradient(QPainter& painter, const QRectF& rect, const QColor& top,
                          const QColor& bottom) {
  QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  painter.fillRect(rect, gradient);
}

void FillRadialGlow(QPainter& painter, const QRectF& rect, const QColor& centre,
                    const QColor& edge) {
  // The radius is half the diagonal, so the edge colour is reached exactly at the corners. On a
  // 784 × 561 page it is about 482 pixels, and the middle of a side edge, 392 away, is still some
  // 81% of the way.
  QRadialGradient gradient(rect.center(), std::hypot(rect.width(), rect.height()) / 2);
  gradient.setColorAt(0, centre);
  gradient.setColorAt(1, edge);
  painter.fillRect(rect, gradient);
}

void DrawStar(QPainter& painter, QPointF centre, qreal radius, const QColor& fill) {
  QPainterPath star;
  for (int k = 0; k < 10; ++k) {
    const qreal r = k % 2 == 0 ? radius : radius * 0.45;
    // Starts straight up, as y grows downwards, and turns 36 degrees a step: even steps are tips,
    // odd ones the notches between them.
    const qreal angle = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
    const QPointF point(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
    if (k == 0) {
      star.moveTo(point);
    } else {
      star.lineTo(point);
    }
  }
  star.closeSubpath();
  painter.save();
  painter.setPen(QPen(fill.darker(125), std::max<qreal>(1, radius / 12), Qt::SolidLine,
                      Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(fill);
  painter.drawPath(star);
  painter.restore();
}

void DrawCloud(QPainter& painter, QPointF centre, qreal size, const QColor& fill) {
  struct Puff {
    qreal dx, dy, r;
  };
  // Offsets and radii are in units of size: at size 42 the circles reach 58.8 pixels to either
  // side. One opaque fill without a pen merges them; an outline or a translucent fill would show
  // the overlaps.
  static constexpr Puff kPuffs[] = {
      {-0.85, 0.15, 0.55}, {-0.3, -0.25, 0.7}, {0.35, -0.15, 0.65}, {0.9, 0.18, 0.5},
      {0.0, 0.25, 0.6}};
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  for (const Puff& p : kPuffs) {
    painter.drawEllipse(QPointF(centre.x() + p.dx * size, centre.y() + p.dy * size), p.r * size,
                        p.r * size);
  }
  painter.restore();
}

void DrawFlower(QPainter& painter, QPointF centre, qreal size, const QColor& petals) {
  painter.save();
  painter.setPen(QPen(QColor(120, 175, 95), size * 0.18, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(centre, centre + QPointF(0, size * 1.6));
  painter.setPen(Qt::NoPen);
  painter.setBrush(petals);
  for (int k = 0; k < 6; ++k) {
    const qreal angle = k * std::numbers::pi / 3;
    painter.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * size * 0.55,
                        size * 0.42, size * 0.42);
  }
  painter.setBrush(QColor(250, 205, 90));
  painter.drawEllipse(centre, size * 0.38, size * 0.38);
  painter.restore();
}

void DrawBalloon(QPainter& painter, QPointF centre, qreal size, const QColor& fill) {
  painter.save();
  // The knot sits at the lowest point of the balloon's ellipse, whose vertical radius is 1.2 ×
  // size; string and tie both hang from it.
  const QPointF knot(centre.x(), centre.y() + size * 1.2);
  QPainterPath string;
  string.moveTo(knot);
  string.cubicTo(knot + QPointF(-size * 0.3, size * 0.6), knot + QPointF(size * 0.3, size * 1.0),
                 knot + QPointF(0, size * 1.7));
  painter.setPen(QPen(QColor(150, 150, 160), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(string);
  painter.setPen(QPen(fill.darker(130), 2));
  painter.setBrush(fill);
  painter.drawEllipse(centre, size * 0.95, size * 1.2);
  QPolygonF tie;
  tie << knot << knot + QPointF(-size * 0.15, size * 0.18) << knot + QPointF(size * 0.15, size * 0.18);
  painter.drawPolygon(tie);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 110));
  painter.drawEllipse(centre + QPointF(-size * 0.38, -size * 0.5), size * 0.2, size * 0.32);
  painter.restore();
}

void DrawConfetti(QPainter& painter, const QRectF& rect, const QRectF& keepClear, int count,
                  unsigned seed) {
  static const QColor kColours[] = {QColor(240, 110, 120), QColor(255, 190, 70),
                                    QColor(110, 190, 240), QColor(140, 210, 120),
                                    QColor(190, 140, 230)};
  std::minstd_rand random(seed);
  // Maps the engine's whole range onto 0 to 1, both ends included.
  auto unit = [&random] {
    return static_cast<qreal>(random() - std::minstd_rand::min()) /
           static_cast<qreal>(std::minstd_rand::max() - std::minstd_rand::min());
  };
  painter.save();
  painter.setPen(Qt::NoPen);
  int placed = 0;
  while (placed < count) {
    const QPointF at(rect.left() + unit() * rect.width(), rect.top() + unit() * rect.height());
    const qreal angle = unit() * 180;
    const QColor colour = kColours[random() % std::size(kColours)];
    const bool round = random() % 3 == 0;
    // The 12-pixel margin exceeds a piece's greatest reach from its middle, about 7.8 pixels, so
    // none touches the clear area at any angle. Rejected pieces are not counted, so rect must
    // leave room outside the widened area for the loop to end.
    if (keepClear.adjusted(-12, -12, 12, 12).contains(at)) continue;
    painter.save();
    painter.translate(at);
    painter.rotate(angle);
    painter.setBrush(colour);
    if (round) {
      painter.drawEllipse(QPointF(0, 0), 5, 5);
    } else {
      painter.drawRoundedRect(QRectF(-7, -3.5, 14, 7), 2, 2);
    }
    painter.restore();
    ++placed;
  }
  painter.restore();
}

void DrawOutlinedText(QPainter& painter, const QRectF& box, int flags, const QString& text,
                      const QFont& font, const QColor& fill, const QColor& outline,
                      qreal outlineWidth) {
  const QFontMetricsF metrics(font);
  // Lines break only at newlines, never to fit the box, so text too wide or too tall spills over
  // its edges.
  const QStringList lines = text.split(QLatin1Char('\n'));
  const qreal lineHeight = metrics.height();
  const qreal blockHeight = lineHeight * lines.size();
  qreal y = box.top();
  if (flags & Qt::AlignVCenter) y = box.center().y() - blockHeight / 2;
  if (flags & Qt::AlignBottom) y = box.bottom() - blockHeight;

  // All lines share one path, so every outline is painted before any fill and cannot cover a
  // neighbouring line's letters.
  QPainterPath path;
  for (const QString& line : lines) {
    const qreal width = metrics.horizontalAdvance(line);
    qreal x = box.left();
    if (flags & Qt::AlignHCenter) x = box.center().x() - width / 2;
    if (flags & Qt::AlignRight) x = box.right() - width;
    path.addText(QPointF(x, y + metrics.ascent()), font, line);
    y += lineHeight;
  }
  painter.save();
  // A stroke is centred on the letter's edge and the fill painted afterwards hides its inner half,
  // hence the doubling: an outlineWidth of 3 gives a pen of 6, of which 3 show outside.
  painter.setPen(QPen(outline, outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawPath(path);
  painter.restore();
}

namespace {
void Save(const QImage& image, const std::string& path, const char* format, int quality) {
  if (!image.save(QString::fromStdString(path), format, quality)) {
    throw std::runtime_error("cannot write " + path);
  }
}
}  // namespace

void SaveJpeg(const QImage& image, const std::string& path) { Save(image, path, "JPG", 92); }

void SaveBmp(const QImage& image, const std::string& path) {
  // The conversion drops any alpha channel or palette; -1 selects Qt's default quality.
  Save(image.convertToFormat(QImage::Format_RGB32), path, "BMP", -1);
}

}  // namespace vantiro::media
