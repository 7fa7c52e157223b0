/*
 * Draws two icons as shapes on one square and renders each by the same draw function to an SVG
 * file and to PNG files of several sizes. WriteIcons pairs each name with its draw function, while
 * WriteSvg and WritePng provide the painter, so the drawing code knows nothing of the output's
 * kind or size. Some helpers leave their pen and brush set, so each sets what it needs before it
 * draws. A file that cannot be written throws, which ends the whole run.
 */
#include "icons.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QSvgGenerator>
#include <stdexcept>

#include "drawing.h"

namespace vantiro::media {
namespace {

const QColor kOutline(70, 62, 84);

// The icon's ground: a rounded square filling most of the square, with a soft vertical shading.
void DrawTile(QPainter& painter, const QColor& top, const QColor& bottom) {
  // The gradient uses the same coordinates as the tile, from its top at 16 to its bottom at 16 +
  // 224 = 240; moving one means moving the other.
  QLinearGradient gradient(0, 16, 0, 240);
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  painter.setPen(QPen(kOutline, 6));
  painter.setBrush(gradient);
  painter.drawRoundedRect(QRectF(16, 16, 224, 224), 44, 44);
}

// One alternative's picture: a rounded card with a sky, and a ground of the given colour.
void DrawCard(QPainter& painter, const QRectF& card, const QColor& sky, const QColor& ground) {
  QPainterPath outline;
  outline.addRoundedRect(card, 14, 14);
  painter.save();
  painter.setClipPath(outline);
  painter.fillRect(card, sky);
  painter.fillRect(QRectF(card.left(), card.top() + card.height() * 0.55, card.width(),
                          card.height() * 0.45),
                   ground);
  // Lifts the clip that rounds the fills' corners before the outline is drawn; otherwise the outer
  // half of its 5-unit line would be cut away.
  painter.restore();
  painter.setPen(QPen(kOutline, 5));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(outline);
}

void DrawClock(QPainter& painter, QPointF centre, qreal radius) {
  painter.setPen(QPen(kOutline, 8));
  painter.setBrush(Qt::white);
  painter.drawEllipse(centre, radius, radius);
  painter.setPen(QPen(kOutline, 9, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(centre, centre + QPointF(0, -radius * 0.62));
  painter.drawLine(centre, centre + QPointF(radius * 0.45, radius * 0.2));
}

void DrawPencil(QPainter& painter) {
  painter.save();
  // The pencil is laid out upright around its own origin, point down. Moving first and turning
  // second rotates it about (186, 160), and 35 degrees clockwise swings the point to the lower
  // left, to about (150, 211), on the sheet.
  painter.translate(186, 160);
  painter.rotate(35);
  painter.setPen(QPen(kOutline, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(QColor(246, 170, 60));
  painter.drawRect(QRectF(-13, -70, 26, 100));
  painter.setBrush(QColor(240, 140, 150));
  painter.drawRect(QRectF(-13, -88, 26, 18));
  painter.setBrush(QColor(250, 226, 190));
  QPainterPath tip;
  tip.moveTo(-13, 30);
  tip.lineTo(13, 30);
  tip.lineTo(0, 62);
  tip.closeSubpath();
  painter.drawPath(tip);
  painter.restore();
}

void WriteSvg(void (*draw)(QPainter&), const QString& title, const std::string& path) {
  QBuffer bytes;
  QSvgGenerator svg;
  svg.setOutputDevice(&bytes);
  svg.setSize(QSize(kIconSide, kIconSide));
  svg.setViewBox(QRect(0, 0, kIconSide, kIconSide));
  svg.setTitle(title);
  svg.setDescription(QStringLiteral("Vantiro"));
  {
    // The painter's end completes the SVG document, so this scope must close before the buffer is
    // read.
    QPainter painter(&svg);
    SmoothPainter(painter);
    draw(painter);
  }
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(bytes.data()) != bytes.size()) {
    throw std::runtime_error("cannot write " + path);
  }
}

void WritePng(void (*draw)(QPainter&), int size, const std::string& path) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    SmoothPainter(painter);
    // Redraws the shapes at each size instead of shrinking a bitmap: at size 16 the factor is
    // 1/16, and a 6-unit outline becomes 0.375 pixels wide.
    painter.scale(static_cast<qreal>(size) / kIconSide, static_cast<qreal>(size) / kIconSide);
    draw(painter);
  }
  if (!image.convertToFormat(QImage::Format_ARGB32).save(QString::fromStdString(path), "PNG")) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace

void DrawTobrinIcon(QPainter& painter) {
  DrawTile(painter, QColor(255, 248, 222), QColor(255, 222, 160));
  DrawCard(painter, QRectF(34, 44, 90, 100), QColor(190, 228, 255), QColor(120, 196, 90));
  DrawCard(painter, QRectF(132, 44, 90, 100), QColor(210, 236, 255), QColor(70, 150, 220));
  DrawStar(painter, QPointF(60, 70), 14, QColor(255, 205, 70));
  // Drawn last because its top, at y 132, overlaps the cards, which end at 144.
  DrawClock(painter, QPointF(128, 178), 46);
}

void DrawLusketIcon(QPainter& painter) {
  DrawTile(painter, QColor(240, 234, 255), QColor(210, 198, 246));
  // The sheet, its corner folded.
  QPainterPath sheet;
  sheet.moveTo(52, 36);
  sheet.lineTo(154, 36);
  sheet.lineTo(186, 68);
  sheet.lineTo(186, 220);
  sheet.lineTo(52, 220);
  sheet.closeSubpath();
  painter.setPen(QPen(kOutline, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::white);
  painter.drawPath(sheet);
  // These two lines complete the fold that the sheet's slanted corner leaves open.
  painter.drawLine(QPointF(154, 36), QPointF(154, 68));
  painter.drawLine(QPointF(154, 68), QPointF(186, 68));
  // A block's lines: a header, then values.
  painter.setPen(QPen(QColor(96, 72, 168), 9, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(72, 64), QPointF(136, 64));
  painter.setPen(QPen(QColor(150, 150, 170), 8, Qt::SolidLine, Qt::RoundCap));
  for (int line = 0; line < 6; ++line) {
    const qreal y = 92 + line * 20;
    painter.drawLine(QPointF(72, y), QPointF(line % 2 == 0 ? 132 : 112, y));
  }
  DrawPencil(painter);
}

void WriteIcons(const std::string& icones) {
  struct Icon {
    const char* name;
    void (*draw)(QPainter&);
  };
  for (const Icon icon : {Icon{"tobrin", DrawTobrinIcon}, Icon{"lusket", DrawLusketIcon}}) {
    // With icones "out" the first icon gives out/tobrin.svg and out/tobrin-16.png up to
    // out/tobrin-256.png. The folder must already exist, as saving does not create it.
    const std::string base = icones + "/" + icon.name;
    WriteSvg(icon.draw, QString::fromLatin1(icon.name), base + ".svg");
    for (const int size : kIconSizes) {
      WritePng(icon.draw, size, base + "-" + std::to_string(size) + ".png");
    }
  }
}

}  // namespace vantiro::media
