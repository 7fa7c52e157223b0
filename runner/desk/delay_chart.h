#pragma once
// The chart of the adjustable delay trial by trial: the trials along the bottom (1 to at least the
// protocol's blocks), the delay in seconds up the left side (from 0), one dot for each trial that
// came in force, joined by lines. Drawn with the painter alone.
#include <QWidget>
#include <cstdint>
#include <vector>

#include "session/session_watch.h"

namespace vantiro::runner {

class Tdelaychart final : public QWidget {
 public:
  explicit Tdelaychart(QWidget* parent = nullptr);

  // The points to draw and the trials the bottom axis spans.
  void SetPoints(std::vector<Tdelaypoint> points, std::int64_t trials);
  const std::vector<Tdelaypoint>& Points() const { return points_; }
  // Where the dot of a point stands in the widget.
  QPointF DotAt(const Tdelaypoint& point) const;

  static constexpr QRgb kDotColour = 0xff1f5fa8;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF PlotArea() const;
  std::int64_t TopDelay() const;

  std::vector<Tdelaypoint> points_;
  std::int64_t trials_ = 1;
};

}  // namespace vantiro::runner
