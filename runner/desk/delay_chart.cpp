#include "desk/delay_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace vantiro::runner {
namespace {

// Room for the axes' numbers, in pixels.
constexpr qreal kLeftMargin = 34;
constexpr qreal kBottomMargin = 20;
constexpr qreal kTopMargin = 8;
constexpr qreal kRightMargin = 10;
constexpr qreal kDotRadius = 3.5;

}  // namespace

Tdelaychart::Tdelaychart(QWidget* parent) : QWidget(parent) {
  setMinimumSize(300, 110);
  setAutoFillBackground(false);
}

void Tdelaychart::SetPoints(std::vector<Tdelaypoint> points, std::int64_t trials) {
  points_ = std::move(points);
  trials_ = std::max<std::int64_t>(trials, 1);
  for (const Tdelaypoint& point : points_) trials_ = std::max<std::int64_t>(trials_, point.trial);
  update();
}

QRectF Tdelaychart::PlotArea() const {
  return QRectF(kLeftMargin, kTopMargin, std::max<qreal>(width() - kLeftMargin - kRightMargin, 1),
                std::max<qreal>(height() - kTopMargin - kBottomMargin, 1));
}

std::int64_t Tdelaychart::TopDelay() const {
  // In 64 bits: a delay of the largest 32-bit integer still has room above it.
  std::int64_t top = 1;
  for (const Tdelaypoint& point : points_) top = std::max<std::int64_t>(top, point.delay);
  return top + 1;
}

QPointF Tdelaychart::DotAt(const Tdelaypoint& point) const {
  const QRectF area = PlotArea();
  // Trial 1 stands at the left edge and the last trial at the right one.
  const qreal x = trials_ <= 1 ? area.left() + area.width() / 2
                               : area.left() + area.width() * static_cast<qreal>(point.trial - 1) /
                                                   static_cast<qreal>(trials_ - 1);
  const qreal y = area.bottom() - area.height() * static_cast<qreal>(std::max(point.delay, 0)) /
                                      static_cast<qreal>(TopDelay());
  return {x, y};
}

void Tdelaychart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  const QRectF area = PlotArea();
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(area.bottomLeft(), area.bottomRight());
  painter.drawLine(area.bottomLeft(), area.topLeft());

  // The axes' numbers: 0 and the top delay up the side, the first and last trial along the
  // bottom.
  const QFontMetricsF metrics(font());
  const std::int64_t top = TopDelay();
  for (const std::int64_t delay : {std::int64_t{0}, top / 2, top}) {
    const QString text = QString::number(delay);
    const qreal y = area.bottom() - area.height() * delay / top;
    painter.drawText(QPointF(area.left() - 4 - metrics.horizontalAdvance(text),
                             y + metrics.ascent() / 2 - 1),
                     text);
    painter.drawLine(QPointF(area.left() - 2, y), QPointF(area.left(), y));
  }
  for (const std::int64_t trial : {std::int64_t{1}, trials_}) {
    const QString text = QString::number(trial);
    const qreal x = DotAt({static_cast<std::int32_t>(trial), 0}).x();
    painter.drawText(QPointF(x - metrics.horizontalAdvance(text) / 2,
                             area.bottom() + 3 + metrics.ascent()),
                     text);
  }

  if (points_.empty()) return;
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour = QColor::fromRgb(kDotColour);
  QPainterPath line(DotAt(points_.front()));
  for (const Tdelaypoint& point : points_) line.lineTo(DotAt(point));
  painter.setPen(QPen(colour, 1.5));
  painter.drawPath(line);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  for (const Tdelaypoint& point : points_) painter.drawEllipse(DotAt(point), kDotRadius, kDotRadius);
}

}  // namespace vantiro::runner
