/*
 * Paints a drawing's shapes onto a white image in memory and returns it encoded as PNG.
 * PngOfDrawing first makes sure that a Qt application exists, then sends each shape to the Paint
 * overload for its type, so later shapes cover earlier ones. The overloads share one painter: each
 * sets the pen and brush it relies on, and the text overload undoes its move and turn.
 */
#include "chart/png_painter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "chart/program_fonts.h"

namespace vantiro::cli {
namespace {

// Fonts need an application object, which this command line tool makes on the offscreen
// platform, so that no display is needed.
void EnsureApplication() {
  // An application that already exists is used as it is, without adding the fonts or replacing the
  // message handler.
  if (QCoreApplication::instance() != nullptr) return;
  // Qt's own notes (about the runtime folder and the like) are no findings of this tool.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  // QGuiApplication keeps references to argc and argv, so they must live as long as it does; hence
  // the statics.
  static int argc = 3;
  static char program[] = "vantiro";
  static char platformOption[] = "-platform";
  static char platform[] = "offscreen";
  static char* argv[] = {program, platformOption, platform, nullptr};
  static QGuiApplication application(argc, argv);
  AddProgramFonts();
}

QColor ColourOf(const Tcolour& colour) { return QColor(colour.r, colour.g, colour.b); }

QPen PenOf(const Tstroke& stroke) {
  QPen pen(ColourOf(stroke.colour), stroke.width);
  // Qt's default square cap would lengthen each dash by half the pen width at both ends and narrow
  // the gaps.
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  const std::vector<double> dashes = DashPattern(stroke.dash);
  if (!dashes.empty()) {
    // Qt counts a dash pattern in pen widths.
    QList<qreal> pattern;
    // At width 2 the dashed lengths 7 and 4 become 3.5 and 2.
    for (const double length : dashes) pattern.append(length / stroke.width);
    pen.setDashPattern(pattern);
  }
  return pen;
}

void Paint(QPainter& painter, const Tpolyline& line) {
  if (line.points.size() < 2) return;
  QPolygonF polygon;
  for (const Tpoint& point : line.points) polygon.append(QPointF(point.x, point.y));
  painter.setPen(PenOf(line.stroke));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(polygon);
}

void Paint(QPainter& painter, const Tbox& box) {
  painter.fillRect(QRectF(box.x, box.y, box.width, box.height), ColourOf(box.fill));
}

void Paint(QPainter& painter, const Tmarker& marker) {
  const double half = marker.size / 2.0;
  // The pen is centred on the outline, so a mark of size 11 covers about 13 pixels across.
  painter.setPen(PenOf({marker.colour, 2.0, Tdash::kSolid}));
  painter.setBrush(marker.filled ? QBrush(ColourOf(marker.colour)) : QBrush(Qt::white));
  const QPointF centre(marker.centre.x, marker.centre.y);
  if (marker.shape == Tmarkershape::kCircle) {
    painter.drawEllipse(centre, half, half);
  } else {
    painter.drawRect(QRectF(centre.x() - half, centre.y() - half, marker.size, marker.size));
  }
  if (!marker.crossed) return;
  const double arm = half * 0.8;
  painter.setPen(PenOf({{0, 0, 0}, 1.6, Tdash::kSolid}));
  painter.drawLine(QPointF(centre.x() - arm, centre.y() - arm),
                   QPointF(centre.x() + arm, centre.y() + arm));
  painter.drawLine(QPointF(centre.x() - arm, centre.y() + arm),
                   QPointF(centre.x() + arm, centre.y() - arm));
}

void Paint(QPainter& painter, const Ttext& text) {
  QFont font(QString::fromLatin1(kChartFont));
  // Qt accepts only pixel sizes above zero, so a size that rounds to 0 becomes 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(text.size))));
  font.setBold(text.bold);
  // Unhinted, the texts keep the advances the layout measures, and the picture is the same on
  // every system, whatever its fonts' hinting.
  font.setHintingPreference(QFont::PreferNoHinting);
  const QString shown = QString::fromUtf8(text.utf8.data(), static_cast<qsizetype>(text.utf8.size()));
  const QFontMetricsF metrics(font);
  double shift = 0.0;
  // The shift runs along the baseline and is applied after the turn, so anchors work the same way
  // for vertical text.
  if (text.anchor == Tanchor::kMiddle) shift = -metrics.horizontalAdvance(shown) / 2.0;
  if (text.anchor == Tanchor::kEnd) shift = -metrics.horizontalAdvance(shown);
  painter.save();
  painter.setFont(font);
  painter.setPen(ColourOf(text.colour));
  // Moving the origin to at before turning makes at the pivot; in the other order the position
  // itself would be turned.
  painter.translate(text.at.x, text.at.y);
  if (text.vertical) painter.rotate(-90.0);
  painter.drawText(QPointF(shift, 0.0), shown);
  painter.restore();
}

}  // namespace

std::string PngOfDrawing(const Tdrawing& drawing) {
  EnsureApplication();
  QImage image(static_cast<int>(std::lround(drawing.width)),
               static_cast<int>(std::lround(drawing.height)), QImage::Format_RGB32);
  // A new QImage has undefined pixels until it is filled.
  image.fill(Qt::white);
  {
    // The inner block ends the painter before the image is saved, so that all painting is finished
    // by then.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const Tshape& shape : drawing.shapes) {
      std::visit([&](const auto& s) { Paint(painter, s); }, shape);
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // The size is passed explicitly because PNG data contains zero bytes, at which a plain C string
  // would stop.
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace vantiro::cli
