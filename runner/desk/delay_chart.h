#pragma once
// The chart of the adjustable delay trial by trial: the trials along the bottom (1 to at least the
// protocol's blocks), the delay in seconds up the left side (from 0), both labelled at round
// steps as every chart of the system is (figures/axis_ticks.h); a dot for each trial that came in
// force and offers B, at the delay B costs there, joined by lines; a trial that offers only A has
// no dot (no one was offered that delay); a dashed line where each condition ends. Drawn with the
// painter alone.
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "figures/axis_ticks.h"
#include "session/session_watch.h"

namespace vantiro::runner {

class Tdelaychart final : public QWidget {
 public:
  explicit Tdelaychart(QWidget* parent = nullptr);

  // The points to draw, the trials the bottom axis spans, and the first trial of each condition
  // after the first.
  void SetPoints(std::vector<Tdelaypoint> points, std::int64_t trials,
                 std::vector<std::int32_t> conditionStarts = {});
  const std::vector<Tdelaypoint>& Points() const { return points_; }
  // Where the dot of a point stands in the widget (whether or not it is drawn).
  QPointF DotAt(const Tdelaypoint& point) const;
  // The labels as drawn: up the side, from 0; along the bottom, from the left.
  QStringList DelayLabels() const;
  QStringList TrialLabels() const;
  // Where the end of each condition is marked, across the widget.
  std::vector<qreal> ConditionEnds() const;

  static constexpr QRgb kDotColour = 0xff1f5fa8;
  static constexpr QRgb kConditionEndColour = 0xff969696;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF PlotArea() const;
  // The axis of delays: its round step and its top, over the delays B was offered at.
  Tvalueaxis DelayAxis() const;
  double DelayStep() const;
  double TopDelay() const;
  double TrialStepShown() const;
  qreal XAt(double trial) const;
  qreal YAt(double delay) const;

  std::vector<Tdelaypoint> points_;
  std::int64_t trials_ = 1;
  std::vector<std::int32_t> conditionStarts_;
};

}  // namespace vantiro::runner
