/*
 * Paints the one-page instruction sheet with QPainter and saves it as a JPEG. InstructionPicture
 * lays down a gradient, the title, three numbered rows placed by shared position tables, and a
 * closing banner. The helpers draw on the painter they are given and put its state back, so a pen
 * or font set in one does not reach the next. Later drawing covers earlier drawing, which is why
 * the pointer follows the numbers.
 */
#include "instruction_picture.h"

#include "choice_pictures.h"
#include "drawing.h"
#include "number_bitmaps.h"

namespace vantiro::media {

namespace {

const QColor kInk(44, 48, 84);
const QColor kAccent(120, 78, 200);

// Where the parts of the picture lie, in page pixels.
constexpr int kTitleTop = 14;
constexpr int kStepLeft = 24;
// Badges end at 24 + 48 = 72, the art fills 86 to 358, and the text begins at 370; widening the
// art means moving kTextLeft too.
constexpr int kArtLeft = 86;
constexpr int kTextLeft = 370;
// Tops and heights are parallel arrays indexed by step. Row 1 ends at 96 + 118 = 214, 12 pixels
// above row 2 at 226, and row 3 ends at 470, above the banner at 484.
constexpr int kStepTops[] = {96, 226, 330};
constexpr int kStepHeights[] = {118, 92, 140};
constexpr int kBannerTop = 484;

void DrawStepBadge(QPainter& painter, int step, int top, int height) {
  // Dividing by 2.0 keeps the half pixel of an odd height. Row 1 gives the centre (48, 155).
  const QPointF centre(kStepLeft + 24, top + height / 2.0);
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(kAccent);
  painter.drawEllipse(centre, 24, 24);
  // The disc was filled with no pen, but text is drawn with the pen, so one must be set again.
  painter.setPen(Qt::white);
  painter.setFont(SansFont(30, true));
  painter.drawText(QRectF(centre.x() - 24, centre.y() - 24, 48, 48), Qt::AlignCenter,
                   QString::number(step));
  painter.restore();
}

void DrawStepText(QPainter& painter, int top, int height, const QString& text) {
  painter.save();
  painter.setPen(kInk);
  painter.setFont(SansFont(27, true));
  // The wrap width is 784 - 370 - 20 = 394 pixels, which leaves a margin of 20 at the right edge.
  painter.drawText(QRectF(kTextLeft, top, kPageWidth - kTextLeft - 20, height),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text);
  painter.restore();
}

void DrawFramedThumbnail(QPainter& painter, const QImage& picture, const QRectF& frame) {
  painter.save();
  painter.setPen(QPen(QColor(150, 150, 170), 3));
  painter.setBrush(Qt::NoBrush);
  // The image is scaled to fill the frame, and the outline follows so that its stroke covers the
  // picture's edge.
  painter.drawImage(frame, picture);
  painter.drawRoundedRect(frame, 4, 4);
  painter.restore();
}

// The height is that of the glass alone. The caps reach 10 pixels past each end, so a height of 76
// draws about 96 pixels from cap to cap.
void DrawHourglass(QPainter& painter, QPointF centre, qreal height) {
  const qreal w = height * 0.62;
  const qreal h = height / 2;
  painter.save();
  QPolygonF glass;
  // The outline runs clockwise from the top left through both sides of the neck, which is 12% of
  // the width.
  glass << centre + QPointF(-w / 2, -h) << centre + QPointF(w / 2, -h)
        << centre + QPointF(w * 0.06, 0) << centre + QPointF(w / 2, h)
        << centre + QPointF(-w / 2, h) << centre + QPointF(-w * 0.06, 0);
  painter.setPen(QPen(QColor(120, 140, 170), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(QColor(230, 242, 252));
  painter.drawPolygon(glass);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(240, 196, 110));
  QPolygonF topSand;
  topSand << centre + QPointF(-w * 0.3, -h * 0.45) << centre + QPointF(w * 0.3, -h * 0.45)
          << centre + QPointF(0, -h * 0.05);
  painter.drawPolygon(topSand);
  QPolygonF bottomSand;
  bottomSand << centre + QPointF(-w * 0.44, h * 0.92) << centre + QPointF(w * 0.44, h * 0.92)
             << centre + QPointF(0, h * 0.45);
  painter.drawPolygon(bottomSand);
  painter.setBrush(QColor(160, 110, 70));
  // Each cap is 12 high and overlaps the glass by 2 pixels, hiding the join.
  painter.drawRoundedRect(QRectF(centre.x() - w * 0.62, centre.y() - h - 10, w * 1.24, 12), 5, 5);
  painter.drawRoundedRect(QRectF(centre.x() - w * 0.62, centre.y() + h - 2, w * 1.24, 12), 5, 5);
  painter.restore();
}

// A number bitmap as the task shows it, white shown as transparent, with a trail of dots
// behind it to say that it moves.
void DrawMovingNumber(QPainter& painter, int value, QPointF topLeft, qreal size, qreal rise) {
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(150, 170, 210));
  for (int k = 1; k <= 4; ++k) {
    // Since y grows downwards, a positive rise sets the trail lower to the left and the number
    // seems to climb; a negative one makes it seem to fall. The radii shrink from 4.5 to 1.5 with
    // distance.
    const QPointF dot(topLeft.x() + size * 0.25 - k * 15, topLeft.y() + size * 0.55 + k * rise);
    painter.drawEllipse(dot, 5.5 - k, 5.5 - k);
  }
  // The bitmap has no alpha channel, so it is converted before pixels can be made transparent.
  QImage bitmap = NumberBitmap(value).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < bitmap.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
    for (int x = 0; x < bitmap.width(); ++x) {
      // The match is exact: the rim colour (247, 247, 244) differs from pure white and stays
      // opaque.
      if (line[x] == qRgb(255, 255, 255)) line[x] = qRgba(0, 0, 0, 0);
    }
  }
  painter.drawImage(QRectF(topLeft, QSizeF(size, size)), bitmap);
  painter.restore();
}

// A mouse pointer with its tip at tip.
void DrawPointer(QPainter& painter, QPointF tip) {
  // Offsets are taken from the tip, which is the first point, so the caller places the exact spot
  // being clicked.
  static constexpr QPointF kShape[] = {{0, 0},   {0, 30}, {7, 23},  {12, 35},
                                       {17, 33}, {12, 21}, {22, 21}};
  QPolygonF pointer;
  for (QPointF p : kShape) pointer << tip + p;
  painter.save();
  painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::white);
  painter.drawPolygon(pointer);
  painter.restore();
}

}  // namespace

QImage InstructionPicture() {
  QImage image = NewPage();
  QPainter painter(&image);
  SmoothPainter(painter);
  FillVerticalGradient(painter, image.rect(), QColor(255, 255, 255), QColor(236, 244, 255));

  DrawOutlinedText(painter, QRectF(0, kTitleTop, kPageWidth, 70), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Como jogar"), SansFont(56, true), kAccent, Qt::white, 4);

  const QString texts[] = {
      QStringLiteral("Escolha uma das duas figuras."),
      QStringLiteral("Espere um pouquinho."),
      QStringLiteral("Os números vão se mexer. Clique nos dois números que, somados, dão o "
                     "número da pergunta."),
  };
  // The texts and both row tables share this index, so a further step needs an entry in each of
  // them.
  for (int step = 0; step < 3; ++step) {
    DrawStepBadge(painter, step + 1, kStepTops[step], kStepHeights[step]);
    DrawStepText(painter, kStepTops[step], kStepHeights[step], texts[step]);
  }

  // Step 1: the two pictures, side by side as on the choice page.
  const int top1 = kStepTops[0] + 10;
  DrawFramedThumbnail(painter, MeadowPicture(), QRectF(kArtLeft, top1, 116, 94));
  DrawFramedThumbnail(painter, SeaPicture(), QRectF(kArtLeft + 156, top1, 116, 94));
  painter.setPen(kInk);
  painter.setFont(SansFont(22, true));
  // The word sits in the 40-pixel gap between the frames, from x = 202 to 242.
  painter.drawText(QRectF(kArtLeft + 116, top1, 40, 94), Qt::AlignCenter, QStringLiteral("ou"));

  // Step 2: an hourglass.
  DrawHourglass(painter, QPointF(kArtLeft + 136, kStepTops[1] + kStepHeights[1] / 2.0), 76);

  // Step 3: two moving numbers and their sum.
  const int top3 = kStepTops[2] + 4;
  // This number spans x = 126 to 210, and the trail of the next one ends near 223, so the two stay
  // apart.
  DrawMovingNumber(painter, 3, QPointF(kArtLeft + 40, top3 + 4), 84, 5);
  DrawMovingNumber(painter, 4, QPointF(kArtLeft + 176, top3 + 12), 84, -4);
  // The tip lands at (312, 392), close to the centre (304, 388) of the second number.
  DrawPointer(painter, QPointF(kArtLeft + 226, top3 + 58));
  painter.setPen(kInk);
  painter.setFont(SansFont(30, true));
  painter.drawText(QRectF(kArtLeft, top3 + 98, 272, 40), Qt::AlignCenter,
                   QStringLiteral("3 + 4 = 7"));

  // The banner that says how to begin.
  const QRectF banner(70, kBannerTop, kPageWidth - 140, 60);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(96, 176, 110));
  // A radius of 28 on a height of 60 makes the ends nearly half circles.
  painter.drawRoundedRect(banner, 28, 28);
  painter.setPen(Qt::white);
  painter.setFont(SansFont(32, true));
  painter.drawText(banner, Qt::AlignCenter, QStringLiteral("Clique na figura para começar!"));
  return image;
}

// The slash is added here, so the folder is passed without one at its end.
void WriteInstructionPicture(const std::string& protocolos) {
  SaveJpeg(InstructionPicture(), protocolos + "/instrucoes.jpg");
}

}  // namespace vantiro::media
