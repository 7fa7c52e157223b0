/*
 * Draws delays against trials with a scale worked out anew from the stored points and the widget's
 * size, so a resize needs no separate handling. SetPoints stores the data and asks for a repaint;
 * paintEvent then draws from back to front: background, condition ends, axes with their labels,
 * line and dots. The functions that report labels and positions use the same scale as the
 * painting, so both agree as long as the size and the points stay the same.
 */
#include "desk/delay_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "figures/axis_ticks.h"

namespace vantiro::runner {
namespace {

// Room for the axes' numbers, in pixels.
constexpr qreal kLeftMargin = 34;
constexpr qreal kBottomMargin = 20;
constexpr qreal kTopMargin = 12;
constexpr qreal kRightMargin = 10;
constexpr qreal kDotRadius = 3.5;
constexpr qreal kTickLength = 3;
// Least room between two labelled ticks, in pixels.
constexpr qreal kDelaySpacing = 22;
constexpr qreal kTrialSpacing = 40;

QString Label(double value, double step) { return QString::fromStdString(TickLabel(value, step)); }

}  // namespace

// At the least size the plot keeps 256 by 78 pixels once the margins are taken off. The background
// needs no automatic fill, since paintEvent paints the whole widget white.
Tdelaychart::Tdelaychart(QWidget* parent) : QWidget(parent) {
  setMinimumSize(300, 110);
  setAutoFillBackground(false);
}

void Tdelaychart::SetPoints(std::vector<Tdelaypoint> points, std::int64_t trials,
                            std::vector<std::int32_t> conditionStarts) {
  points_ = std::move(points);
  trials_ = std::max<std::int64_t>(trials, 1);
  // A point past the expected number of trials widens the axis, so that its dot stays inside the
  // plot: 40 trials and a point at trial 43 give an axis to 43.
  for (const Tdelaypoint& point : points_) trials_ = std::max<std::int64_t>(trials_, point.trial);
  conditionStarts_ = std::move(conditionStarts);
  update();
}

QRectF Tdelaychart::PlotArea() const {
  // At least one pixel each way, so that a tiny widget never gives an empty or inverted area.
  return QRectF(kLeftMargin, kTopMargin, std::max<qreal>(width() - kLeftMargin - kRightMargin, 1),
                std::max<qreal>(height() - kTopMargin - kBottomMargin, 1));
}

Tvalueaxis Tdelaychart::DelayAxis() const {
  // Starting from 1 keeps the axis from collapsing when no delay was offered or all are zero.
  // Trials without B do not stretch it.
  double highest = 1.0;
  for (const Tdelaypoint& point : points_) {
    if (point.offered) highest = std::max<double>(highest, point.delay);
  }
  return ValueAxis(highest, PlotArea().height(), kDelaySpacing, true);
}

double Tdelaychart::DelayStep() const { return DelayAxis().step; }

double Tdelaychart::TopDelay() const { return DelayAxis().top; }

double Tdelaychart::TrialStepShown() const {
  return TrialStep(1.0, static_cast<double>(trials_), PlotArea().width(), kTrialSpacing);
}

qreal Tdelaychart::XAt(double trial) const {
  const QRectF area = PlotArea();
  // Trial 1 stands at the left edge and the last trial at the right one.
  if (trials_ <= 1) return area.left() + area.width() / 2;
  // With 5 trials over 400 pixels, trial 2 stands 100 pixels from the left edge. A single trial
  // would divide by zero here, so it was centred above.
  return area.left() + area.width() * (trial - 1.0) / static_cast<qreal>(trials_ - 1);
}

qreal Tdelaychart::YAt(double delay) const {
  const QRectF area = PlotArea();
  // Widget coordinates grow downwards, so the height is taken from the bottom: delay 5 under a top
  // of 20 stands a quarter of the way up. A negative delay is held at the axis.
  return area.bottom() - area.height() * std::max(delay, 0.0) / TopDelay();
}

QPointF Tdelaychart::DotAt(const Tdelaypoint& point) const {
  return {XAt(point.trial), YAt(point.delay)};
}

QStringList Tdelaychart::DelayLabels() const {
  QStringList labels;
  const double step = DelayStep();
  for (const double delay : TicksBetween(0.0, TopDelay(), step)) labels << Label(delay, step);
  return labels;
}

QStringList Tdelaychart::TrialLabels() const {
  QStringList labels;
  const double step = TrialStepShown();
  for (const double trial : TicksBetween(1.0, static_cast<double>(trials_), step)) {
    labels << Label(trial, step);
  }
  return labels;
}

std::vector<qreal> Tdelaychart::ConditionEnds() const {
  std::vector<qreal> ends;
  for (const std::int32_t start : conditionStarts_) ends.push_back(std::round(XAt(ConditionEndAt(start))));
  return ends;
}

void Tdelaychart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  const QRectF area = PlotArea();

  // Where each condition ends, under the rest.
  painter.setPen(QPen(QColor::fromRgb(kConditionEndColour), 1, Qt::DashLine));
  for (const qreal x : ConditionEnds()) {
    painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
  }

  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(area.bottomLeft(), area.bottomRight());
  painter.drawLine(area.bottomLeft(), area.topLeft());
  const QFontMetricsF metrics(font());
  const double delayStep = DelayStep();
  for (const double delay : TicksBetween(0.0, TopDelay(), delayStep)) {
    const QString text = Label(delay, delayStep);
    const qreal y = YAt(delay);
    // The text starts its own width to the left, so that labels of different lengths end 2 pixels
    // before the tick. The vertical position is the baseline, lowered by about half the ascent to
    // centre the digits on the tick.
    painter.drawText(QPointF(area.left() - kTickLength - 2 - metrics.horizontalAdvance(text),
                             y + metrics.ascent() / 2 - 1),
                     text);
    painter.drawLine(QPointF(area.left() - kTickLength, y), QPointF(area.left(), y));
  }
  const double trialStep = TrialStepShown();
  for (const double trial : TicksBetween(1.0, static_cast<double>(trials_), trialStep)) {
    const QString text = Label(trial, trialStep);
    const qreal x = XAt(trial);
    painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + kTickLength));
    // Centred under the tick, with the baseline one ascent below it so that the text does not run
    // into the tick.
    painter.drawText(QPointF(x - metrics.horizontalAdvance(text) / 2,
                             area.bottom() + kTickLength + metrics.ascent()),
                     text);
  }

  // The delays B was offered at: a trial without B is left out of the line and has no dot.
  std::vector<QPointF> dots;
  for (const Tdelaypoint& point : points_) {
    if (point.offered) dots.push_back(DotAt(point));
  }
  // Returns before dots.front(), which must not be called on an empty vector.
  if (dots.empty()) return;
  // Switched on only now, so the axes, ticks and dashed lines are drawn without smoothing.
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour = QColor::fromRgb(kDotColour);
  QPainterPath line(dots.front());
  for (const QPointF& dot : dots) line.lineTo(dot);
  painter.setPen(QPen(colour, 1.5));
  painter.drawPath(line);
  // The brush is set only after the line is drawn, because drawPath would also fill the shape the
  // line encloses. Without a pen the dots keep their exact radius.
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  for (const QPointF& dot : dots) painter.drawEllipse(dot, kDotRadius, kDotRadius);
}

}  // namespace vantiro::runner
