#pragma once
// Drawing helpers shared by the pictures of the media set: the page size, the fonts, soft
// backgrounds and the small motifs (stars, clouds, flowers, balloons) the pictures are made of.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <string>

namespace vantiro::media {

// The experiment screen's page area: full-page pictures are made at exactly this size.
inline constexpr int kPageWidth = 784;
inline constexpr int kPageHeight = 561;

// Liberation Sans at a character height in pixels. Fails when the font is not installed, so that
// a picture is never drawn with whatever font happens to stand in for it.
QFont SansFont(int pixelSize, bool bold);
// Liberation Sans Narrow, likewise.
QFont NarrowFont(int pixelSize, bool bold);

// A white page-sized picture, ready to paint on.
QImage NewPage();

// A painter with antialiasing for shapes and text.
void SmoothPainter(QPainter& painter);

void FillVerticalGradient(QPainter& painter, const QRectF& rect, const QColor& top,
                          const QColor& bottom);
void FillRadialGlow(QPainter& painter, const QRectF& rect, const QColor& centre,
                    const QColor& edge);

// A five-pointed star standing upright around centre.
void DrawStar(QPainter& painter, QPointF centre, qreal radius, const QColor& fill);
// A fluffy cloud of overlapping circles, width about 2.6 × size.
void DrawCloud(QPainter& painter, QPointF centre, qreal size, const QColor& fill);
// A daisy-like flower on a short stem, its head at centre.
void DrawFlower(QPainter& painter, QPointF centre, qreal size, const QColor& petals);
// A balloon with its knot and string, the balloon's middle at centre.
void DrawBalloon(QPainter& painter, QPointF centre, qreal size, const QColor& fill);
// Small confetti pieces scattered over rect, placed by a fixed seed so that every run draws
// the same picture; the pieces avoid the keep-clear rectangle.
void DrawConfetti(QPainter& painter, const QRectF& rect, const QRectF& keepClear, int count,
                  unsigned seed);

// Text with a coloured outline around its letters, laid out in box with Qt alignment flags.
void DrawOutlinedText(QPainter& painter, const QRectF& box, int flags, const QString& text,
                      const QFont& font, const QColor& fill, const QColor& outline,
                      qreal outlineWidth);

// Writes the picture, failing with the file's path when it cannot be written.
void SaveJpeg(const QImage& image, const std::string& path);
void SaveBmp(const QImage& image, const std::string& path);

}  // namespace vantiro::media
