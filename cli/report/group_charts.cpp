/*
 * Draws two charts of pooled rows: each participant's indifference point by condition, and the
 * fitted k by age. Both add shapes to a drawing in the order they are to be layered: title and
 * legend, then the frame, then the intervals and markers. The highest value to show sets the y
 * axis, whose tick labels in turn set the panel's left edge, so the axis must be known before the
 * panel is made. Tpanel then turns values into places in the drawing, and needs SetX and SetY
 * before anything is placed by value.
 */
#include "report/group_charts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "chart/text_width.h"
#include "figures/axis_ticks.h"
#include "report/figure_text.h"
#include "report/session_order.h"
#include "text/cp1252.h"

namespace vantiro::cli {
namespace {

// The charts' look, in one place; the session chart's colours and sizes.
namespace look {
constexpr Tcolour kText{0, 0, 0};
constexpr Tcolour kAxis{80, 80, 80};
constexpr Tcolour kGrid{228, 228, 228};
constexpr Tcolour kFixedBand{206, 224, 241};
constexpr Tcolour kNeutral{110, 110, 110};  // the marks of the legend that stand for any colour
constexpr std::array<Tcolour, 6> kConditions = {
    {{31, 119, 180}, {230, 120, 20}, {44, 160, 44}, {148, 103, 189}, {214, 39, 40}, {23, 190, 207}}};
constexpr double kTitleSize = 15.0;
constexpr double kAxisTitleSize = 13.0;
constexpr double kTickSize = 11.0;
constexpr double kLegendSize = 12.0;
constexpr double kMarkerSize = 9.0;
constexpr double kMargin = 12.0;
constexpr double kTickLength = 4.0;
constexpr double kBelowPanel = 44.0;
constexpr double kLegendRow = 22.0;
constexpr double kTickSpacingX = 50.0;
constexpr double kTickSpacingY = 40.0;
}  // namespace look

// Conditions count from 1, and the six colours come round again: condition 7 has the colour of
// condition 1.
Tcolour ConditionColour(std::int32_t condition) {
  return look::kConditions[static_cast<std::size_t>(condition - 1) % look::kConditions.size()];
}

// Odd and even conditions differ in shape, so neighbours can be told apart without colour.
Tmarkershape ConditionShape(std::int32_t condition) {
  return condition % 2 == 1 ? Tmarkershape::kCircle : Tmarkershape::kSquare;
}

// A frame with value axes, in which shapes are placed by their values.
class Tpanel {
 public:
  // Holds the drawing by reference, so the drawing must outlive the panel. The edges are in
  // drawing units, with y growing downwards: bottom is the larger number.
  Tpanel(Tdrawing& drawing, double left, double top, double right, double bottom)
      : drawing_(drawing), left_(left), top_(top), right_(right), bottom_(bottom) {}

  // An empty or reversed range becomes one unit wide, which keeps X from dividing by zero.
  void SetX(double low, double high) {
    xLow_ = low;
    xHigh_ = high > low ? high : low + 1.0;
  }
  // The y axis starts at 0, and high must be above 0 because Y divides by it.
  void SetY(double high) { yHigh_ = high; }

  // With edges at 50 and 450 and a range from 0.5 to 2.5, the value 1 lies a quarter of the way
  // along, at 150.
  double X(double value) const {
    return left_ + (value - xLow_) / (xHigh_ - xLow_) * (right_ - left_);
  }
  // Value 0 falls on the bottom edge. Nothing is clipped: a value above yHigh_ lands above the
  // panel, so callers cap it or make the axis high enough.
  double Y(double value) const { return bottom_ - value / yHigh_ * (bottom_ - top_); }

  void Line(std::vector<Tpoint> points, Tstroke stroke) {
    drawing_.shapes.push_back(Tpolyline{std::move(points), stroke});
  }
  void Text(Tpoint at, std::string text, double size, Tanchor anchor, bool vertical = false,
            bool bold = false) {
    drawing_.shapes.push_back(Ttext{at, std::move(text), size, anchor, vertical, bold, look::kText});
  }

  // The grid, the frame, the y ticks and the axes' titles.
  void Frame(double yStep, const std::string& xTitle, const std::string& yTitle) {
    const std::vector<double> ticks = TicksBetween(0.0, yHigh_, yStep);
    for (const double tick : ticks) {
      // No grid line at 0, where the axis itself runs; the grid goes in before the axes so that
      // they lie over it.
      if (tick > 0.0) Line({{left_, Y(tick)}, {right_, Y(tick)}}, {look::kGrid, 1.0});
    }
    Line({{left_, top_}, {left_, bottom_}, {right_, bottom_}}, {look::kAxis, 1.0});
    for (const double tick : ticks) {
      Line({{left_ - look::kTickLength, Y(tick)}, {left_, Y(tick)}}, {look::kAxis, 1.0});
      // Text is placed by its baseline, so about a third of the type size is added to centre the
      // label on its tick.
      Text({left_ - look::kTickLength - 3.0, Y(tick) + look::kTickSize * 0.35},
           TickLabel(tick, yStep), look::kTickSize, Tanchor::kEnd);
    }
    Text({(left_ + right_) / 2.0, bottom_ + look::kBelowPanel - 6.0}, xTitle, look::kAxisTitleSize,
         Tanchor::kMiddle);
    Text({look::kMargin + look::kAxisTitleSize, (top_ + bottom_) / 2.0}, yTitle,
         look::kAxisTitleSize, Tanchor::kMiddle, true);
  }

  // Here x is a place in the drawing, not a value: callers pass it through X first. The same holds
  // for both coordinates of Mark.
  void XLabel(double x, std::string label) {
    Line({{x, bottom_}, {x, bottom_ + look::kTickLength}}, {look::kAxis, 1.0});
    Text({x, bottom_ + look::kTickLength + look::kTickSize + 1.0}, std::move(label),
         look::kTickSize, Tanchor::kMiddle);
  }

  void Mark(double x, double y, Tmarkershape shape, Tcolour colour, bool filled) {
    Tmarker marker;
    marker.centre = {x, y};
    marker.shape = shape;
    marker.colour = colour;
    marker.filled = filled;
    marker.size = look::kMarkerSize;
    drawing_.shapes.push_back(marker);
  }

  double Left() const { return left_; }
  double Right() const { return right_; }

 private:
  Tdrawing& drawing_;
  double left_;
  double top_;
  double right_;
  double bottom_;
  double xLow_ = 0.0;
  double xHigh_ = 1.0;
  double yHigh_ = 1.0;
};

struct Tlegendmark {
  std::string label;
  Tmarkershape shape = Tmarkershape::kCircle;
  Tcolour colour;
  bool filled = true;
};

// The legend on one row under the chart's title, centred.
void Legend(Tdrawing& drawing, const std::vector<Tlegendmark>& marks, double y) {
  double width = 0.0;
  // Each entry takes 20 for the marker and its gap, the label's width, and 18 before the next. The
  // loop below must advance by the same sum or the row is no longer centred.
  for (const Tlegendmark& mark : marks) width += 20.0 + TextWidth(mark.label, look::kLegendSize) + 18.0;
  // A row too wide for the drawing starts at the margin instead of beyond the left edge.
  double x = std::max(look::kMargin, (drawing.width - width) / 2.0);
  for (const Tlegendmark& mark : marks) {
    Tmarker marker;
    marker.centre = {x + 6.0, y - look::kLegendSize * 0.35};
    marker.shape = mark.shape;
    marker.colour = mark.colour;
    marker.filled = mark.filled;
    marker.size = look::kMarkerSize;
    drawing.shapes.push_back(marker);
    drawing.shapes.push_back(Ttext{{x + 20.0, y}, mark.label, look::kLegendSize, Tanchor::kStart,
                                   false, false, look::kText});
    x += 20.0 + TextWidth(mark.label, look::kLegendSize) + 18.0;
  }
}

// The left edge of a panel whose y tick labels are those of an axis up to high in steps of step.
double PanelLeft(double high, double step) {
  double widest = 0.0;
  for (const double tick : TicksBetween(0.0, high, step)) {
    widest = std::max(widest, TextWidth(TickLabel(tick, step), look::kTickSize));
  }
  // Must agree with where Frame puts things. The vertical title's baseline is at 12 + 13 = 25; the
  // labels end 7 left of the panel, so the widest one starts at 34, clear of the title.
  return look::kMargin + look::kAxisTitleSize + 10.0 + widest + look::kTickLength + 2.0;
}

// The name comes from the first row alone, so the rows are expected to share one protocol.
std::string ProtocolTitle(const std::string& prefix, const std::vector<const Tpooledrow*>& rows) {
  return prefix + (rows.empty() ? std::string() : " — protocolo " + Cp1252ToUtf8(rows.front()->protocol));
}

}  // namespace

Tdrawing DrawGroupPoints(const std::vector<const Tpooledrow*>& rows, double width, double height) {
  Tdrawing drawing;
  drawing.width = width;
  drawing.height = height;
  drawing.title = ProtocolTitle("Pontos de indiferença por participante", rows);
  drawing.shapes.push_back(Ttext{{width / 2.0, look::kMargin + look::kTitleSize}, drawing.title,
                                 look::kTitleSize, Tanchor::kMiddle, false, true, look::kText});
  const double legendY = look::kMargin + look::kTitleSize + look::kLegendRow;
  Legend(drawing,
         {{"estável entre as sessões", Tmarkershape::kCircle, look::kNeutral, true},
          {"não estável, ou poucas sessões", Tmarkershape::kCircle, look::kNeutral, false}},
         legendY);
  // The participants in order, and the conditions.
  std::vector<const std::string*> participants;
  std::int32_t conditions = 1;
  // Starting at 1 keeps the axis top above 0 even when no row has a value.
  double highest = 1.0;
  for (const Tpooledrow* row : rows) {
    // Keeps one entry per participant, in order of first appearance. CompareParticipants decides
    // who is the same, here and in the search for a place below; the two must agree, or that
    // search would run past the end.
    if (std::none_of(participants.begin(), participants.end(), [&](const std::string* p) {
          return CompareParticipants(*p, row->participant) == 0;
        })) {
      participants.push_back(&row->participant);
    }
    // The highest condition number, not a count: a condition without rows keeps its empty column.
    conditions = std::max(conditions, row->condition);
    if (row->pooled.high) highest = std::max(highest, *row->pooled.high);
    if (row->af1 && row->af2) highest = std::max<double>(highest, std::max(*row->af1, *row->af2));
  }
  const double top = legendY + 14.0;
  const double bottom = height - look::kBelowPanel;
  const Tvalueaxis axis = ValueAxis(highest, bottom - top, look::kTickSpacingY);
  Tpanel panel(drawing, PanelLeft(axis.top, axis.step), top, width - look::kMargin, bottom);
  // Each condition gets a column one unit wide, centred on its number.
  panel.SetX(0.5, conditions + 0.5);
  panel.SetY(axis.top);
  // The fixed alternative's delays of each condition under everything else.
  for (std::int32_t c = 1; c <= conditions; ++c) {
    for (const Tpooledrow* row : rows) {
      // The first row of the condition that has both delays gives the band, and the break leaves
      // the other rows out.
      if (row->condition != c || !row->af1 || !row->af2) continue;
      double y0 = panel.Y(std::max(*row->af1, *row->af2));
      double y1 = panel.Y(std::min(*row->af1, *row->af2));
      // Equal or close delays would give a band too thin to see, so it grows by 1.5 each way;
      // equal ones end up 3 high.
      if (y1 - y0 < 3.0) {
        y0 -= 1.5;
        y1 += 1.5;
      }
      const double x0 = panel.X(c - 0.45);
      drawing.shapes.push_back(Tbox{x0, y0, panel.X(c + 0.45) - x0, y1 - y0, look::kFixedBand});
      break;
    }
  }
  panel.Frame(axis.step, "Condição", "Ponto de indiferença (s)");
  for (std::int32_t c = 1; c <= conditions; ++c) panel.XLabel(panel.X(c), std::to_string(c));
  // Each participant at a place of their own within the condition's column.
  const double share = 0.8 / static_cast<double>(participants.size());
  for (const Tpooledrow* row : rows) {
    if (!row->pooled.point) continue;
    std::size_t place = 0;
    while (CompareParticipants(*participants[place], row->participant) != 0) ++place;
    // The column's middle 0.8 is shared out equally. With four participants each gets 0.2, so in
    // condition 2 the first stands at 1.7 and the last at 2.3. A participant keeps the same place
    // in every condition.
    const double x = panel.X(row->condition - 0.4 + share * (static_cast<double>(place) + 0.5));
    const Tcolour colour = ConditionColour(row->condition);
    // A row with a point must also have low and high, which are read unchecked. The low end is cut
    // at 0, where the axis starts; the high end was counted in highest and fits.
    panel.Line({{x, panel.Y(std::max(0.0, *row->pooled.low))}, {x, panel.Y(*row->pooled.high)}},
               {colour, 1.5});
    panel.Mark(x, panel.Y(*row->pooled.point), ConditionShape(row->condition), colour,
               row->pooled.stable);
  }
  return drawing;
}

std::optional<Tdrawing> DrawRateByAge(const std::vector<const Tpooledrow*>& rows, double width,
                                      double height) {
  std::vector<const Tpooledrow*> shown;
  for (const Tpooledrow* row : rows) {
    // Everything read unchecked further down (age, rate and k) is made sure of here. Without one
    // such row there is no chart.
    if (row->ageYears && row->pooled.point && row->rate &&
        row->rate->kind == Tdiscountrate::Kind::kFitted && row->rate->k) {
      shown.push_back(row);
    }
  }
  if (shown.empty()) return std::nullopt;
  Tdrawing drawing;
  drawing.width = width;
  drawing.height = height;
  drawing.title = ProtocolTitle("k por idade", rows);
  drawing.shapes.push_back(Ttext{{width / 2.0, look::kMargin + look::kTitleSize}, drawing.title,
                                 look::kTitleSize, Tanchor::kMiddle, false, true, look::kText});
  std::vector<std::int32_t> conditions;
  double youngest = *shown.front()->ageYears;
  double oldest = youngest;
  double highest = 0.0;
  for (const Tpooledrow* row : shown) {
    if (std::find(conditions.begin(), conditions.end(), row->condition) == conditions.end()) {
      conditions.push_back(row->condition);
    }
    youngest = std::min(youngest, *row->ageYears);
    oldest = std::max(oldest, *row->ageYears);
    highest = std::max(highest, *row->rate->k);
  }
  // Room for the intervals, but not so much that a wide one flattens every k.
  double reach = highest;
  for (const Tpooledrow* row : shown) {
    // With a highest k of 0.1, an interval up to 0.5 counts only as 0.2; a missing upper end
    // counts as 0 and leaves reach as it was.
    reach = std::max(reach, std::min(row->rate->kHigh.value_or(0.0), 2.0 * highest));
  }
  // Sorted because the order serves both the legend and the side-by-side places of the markers.
  std::sort(conditions.begin(), conditions.end());
  std::vector<Tlegendmark> legend;
  for (const std::int32_t c : conditions) {
    legend.push_back({"condição " + std::to_string(c), ConditionShape(c), ConditionColour(c), true});
  }
  legend.push_back({"mal determinado, ou de um ponto não estável", Tmarkershape::kCircle,
                    look::kNeutral, false});
  const double legendY = look::kMargin + look::kTitleSize + look::kLegendRow;
  Legend(drawing, legend, legendY);
  const double top = legendY + 14.0;
  const double bottom = height - look::kBelowPanel;
  // An axis of k from 0, whose values are often far below 1.
  Tvalueaxis axis;
  // How many steps fit at 40 units each, but at least two: a panel 300 high takes 7. The factor
  // 1.05 below leaves some room above the highest value.
  const double most = std::max(2.0, std::floor((bottom - top) / look::kTickSpacingY));
  axis.step = RoundStep(reach * 1.05 / most);
  axis.top = RoundUp(reach * 1.05, axis.step);
  const double left = PanelLeft(axis.top, axis.step);
  const double right = width - look::kMargin;
  // Ages on round ticks, half a step of room at either end.
  const double step = RoundStep(std::max(oldest - youngest, 1.0) * look::kTickSpacingX * 2.0 /
                                (right - left));
  // With a step of 5 and a youngest age of 23, the axis starts at 20 - 2.5 = 17.5.
  const double low = std::floor(youngest / step) * step - step / 2.0;
  const double high = RoundUp(oldest, step) + step / 2.0;
  Tpanel panel(drawing, left, top, right, bottom);
  panel.SetX(low, high);
  panel.SetY(axis.top);
  panel.Frame(axis.step, "Idade (anos)", "k (por segundo)");
  for (const double tick : TicksBetween(low, high, step)) panel.XLabel(panel.X(tick), TickLabel(tick, step));
  for (const Tpooledrow* row : shown) {
    const Tdiscountrate& rate = *row->rate;
    // The conditions of one age side by side.
    const auto place = std::find(conditions.begin(), conditions.end(), row->condition) - conditions.begin();
    // The shift is in drawing units, a marker and a gap of 2 apart: three conditions stand at -11,
    // 0 and 11 from the age's own place.
    const double x = panel.X(*row->ageYears) +
                     (static_cast<double>(place) - static_cast<double>(conditions.size() - 1) / 2.0) *
                         (look::kMarkerSize + 2.0);
    const Tcolour colour = ConditionColour(row->condition);
    // An interval open at either end gets no line. The upper end is cut at the axis top, since
    // reach may have left part of it out.
    if (rate.kLow && rate.kHigh) {
      panel.Line({{x, panel.Y(*rate.kLow)}, {x, panel.Y(std::min(*rate.kHigh, axis.top))}},
                 {colour, 1.5});
    }
    // Compares with RateWord's own text, so a change to that word there must be made here too, or
    // every marker would be drawn open.
    const bool fitted = RateWord(true, row->rate, row->pooled.stable) == "ajustado";
    panel.Mark(x, panel.Y(*rate.k), ConditionShape(row->condition), colour, fitted);
  }
  return drawing;
}

}  // namespace vantiro::cli
