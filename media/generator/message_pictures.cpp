/*
 * Composes the two message pages in layers: background, confetti, figures, then outlined text, so
 * that the words lie on top. Both pages start from the shared blank page and use its pixel
 * coordinates. WriteMessagePictures renders them and saves each as a JPEG.
 */
#include "message_pictures.h"

#include "drawing.h"

namespace vantiro::media {

namespace {

// A big star with a happy face.
void DrawSmilingStar(QPainter& painter, QPointF centre, qreal radius) {
  // The star goes down first because the face is painted over it. Face measures are fractions of
  // the radius, so the face scales with the star: at 140 the eyes sit 22.4 pixels either side of
  // the centre.
  DrawStar(painter, centre, radius, QColor(255, 205, 70));
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(90, 60, 40));
  painter.drawEllipse(centre + QPointF(-radius * 0.16, -radius * 0.06), radius * 0.06, radius * 0.085);
  painter.drawEllipse(centre + QPointF(radius * 0.16, -radius * 0.06), radius * 0.06, radius * 0.085);
  // An alpha of 160 lets the star's yellow show through the cheeks.
  painter.setBrush(QColor(250, 150, 130, 160));
  painter.drawEllipse(centre + QPointF(-radius * 0.27, radius * 0.1), radius * 0.07, radius * 0.05);
  painter.drawEllipse(centre + QPointF(radius * 0.27, radius * 0.1), radius * 0.07, radius * 0.05);
  painter.setPen(QPen(QColor(90, 60, 40), radius * 0.045, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  const qreal w = radius * 0.26;
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting at
  // 200 and sweeping 140 passes the bottom at 270 and ends at 340, which makes a smile.
  painter.drawArc(QRectF(centre.x() - w / 2, centre.y() - w * 0.1, w, w * 0.7), 200 * 16, 140 * 16);
  painter.restore();
}

}  // namespace

QImage RightAnswerPicture() {
  QImage image = NewPage();
  QPainter painter(&image);
  SmoothPainter(painter);
  FillRadialGlow(painter, image.rect(), QColor(255, 251, 228), QColor(255, 218, 160));
  // The title ends at y = 430 and the subtitle takes 440 to 510, so the boxes do not overlap and
  // stay inside the page.
  const QRectF title(40, 300, kPageWidth - 80, 130);
  const QRectF subtitle(40, 440, kPageWidth - 80, 70);
  const QPointF starCentre(kPageWidth / 2.0, 165);
  DrawConfetti(painter, image.rect(), QRectF(150, 30, kPageWidth - 300, 500), 70, 7);
  DrawSmilingStar(painter, starCentre, 140);
  DrawStar(painter, QPointF(170, 120), 30, QColor(255, 225, 120));
  DrawStar(painter, QPointF(614, 100), 24, QColor(255, 225, 120));
  DrawStar(painter, QPointF(640, 230), 18, QColor(255, 225, 120));
  DrawOutlinedText(painter, title, Qt::AlignCenter, QStringLiteral("Muito bem!"),
                   SansFont(112, true), QColor(226, 96, 50), Qt::white, 7);
  DrawOutlinedText(painter, subtitle, Qt::AlignCenter, QStringLiteral("Você acertou!"),
                   SansFont(50, true), QColor(96, 72, 168), Qt::white, 5);
  return image;
}

QImage EndPicture() {
  QImage image = NewPage();
  QPainter painter(&image);
  SmoothPainter(painter);
  FillVerticalGradient(painter, image.rect(), QColor(236, 228, 255), QColor(208, 232, 255));
  const QRectF title(150, 90, kPageWidth - 300, 190);
  const QRectF subtitle(20, 320, kPageWidth - 40, 150);
  DrawConfetti(painter, image.rect(), QRectF(150, 60, kPageWidth - 300, 440), 60, 11);
  // The balloons form mirrored pairs about the page's middle: the x values of a pair add up to
  // 784, as 80 and 704 do. Move both of a pair to keep the balance.
  DrawBalloon(painter, QPointF(80, 130), 42, QColor(246, 128, 140));
  DrawBalloon(painter, QPointF(150, 215), 36, QColor(255, 200, 80));
  DrawBalloon(painter, QPointF(70, 330), 32, QColor(120, 196, 240));
  DrawBalloon(painter, QPointF(704, 130), 42, QColor(150, 214, 130));
  DrawBalloon(painter, QPointF(634, 215), 36, QColor(190, 150, 235));
  DrawBalloon(painter, QPointF(714, 330), 32, QColor(246, 128, 140));
  DrawOutlinedText(painter, title, Qt::AlignCenter, QStringLiteral("Fim!"), SansFont(160, true),
                   QColor(120, 78, 200), Qt::white, 8);
  // The text carries its own line break, so its box is 150 high.
  DrawOutlinedText(painter, subtitle, Qt::AlignCenter,
                   QStringLiteral("Obrigado por\nparticipar!"), SansFont(60, true),
                   QColor(46, 116, 186), Qt::white, 6);
  return image;
}

void WriteMessagePictures(const std::string& midia) {
  SaveJpeg(RightAnswerPicture(), midia + "/certoA.jpg");
  SaveJpeg(EndPicture(), midia + "/fimsessao.jpg");
}

}  // namespace vantiro::media
