/*
 * Turns a session's plot data into a list of shapes in pixel coordinates. All measures are worked
 * out first: the legend's width sets the right edge, the height is shared by one or two panels,
 * and the widest tick label sets the left edge. Drawing then appends shapes using those measures,
 * so the order of the drawing steps decides what lies over what. Panels and legend build their
 * choice marks with the same function, which keeps the legend true to the picture.
 */
#include "plot/session_drawing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "chart/text_width.h"
#include "figures/axis_ticks.h"

namespace vantiro::cli {
namespace {

// The picture's look, in one place.
namespace look {
constexpr Tcolour kText{0, 0, 0};
constexpr Tcolour kAxis{80, 80, 80};
constexpr Tcolour kGrid{228, 228, 228};
constexpr Tcolour kDelayLine{60, 60, 60};
constexpr Tcolour kFixed{31, 119, 180};
constexpr Tcolour kAdjustable{230, 120, 20};
constexpr Tcolour kFixedBand{206, 224, 241};
constexpr Tcolour kPause{150, 150, 150};
constexpr Tcolour kIndifference{200, 30, 30};
constexpr Tcolour kNeutral{110, 110, 110};  // the marks of free and forced in the legend
constexpr double kTitleSize = 15.0;
constexpr double kAxisTitleSize = 13.0;
constexpr double kTickSize = 11.0;
constexpr double kLegendSize = 12.0;
constexpr double kLineWidth = 2.0;
// The largest a mark gets; crowded panels shrink it, down to 5.
constexpr double kMarkerSize = 11.0;
constexpr double kMargin = 12.0;
constexpr double kTickLength = 4.0;
// Room under a panel for its tick labels and the axis title.
constexpr double kBelowPanel = 44.0;
// Height of one row of the legend; a wrapped label takes several rows.
constexpr double kLegendRow = 20.0;
// Width kept for the sample line, band or mark; the label starts 8 pixels to its right.
constexpr double kSwatch = 24.0;
// How the picture's height is shared when it has the panel of choice times: 3 to 2.
constexpr double kDelaysShare = 3.0 / 5.0;
// Least room between two labelled ticks, in pixels.
constexpr double kTickSpacingX = 50.0;
constexpr double kTickSpacingY = 40.0;
}  // namespace look

// Only the field that matches kind is read when the entry is drawn: stroke for a line, band for a
// band, marker for a mark. The others stay at their defaults.
struct Tlegendentry {
  enum class Kind { kLine, kBand, kMarker } kind = Kind::kLine;
  std::string label;
  Tstroke stroke;
  Tcolour band;
  Tmarker marker;
};

// A vertical scale: value 0 at bottom, top at the highest tick.
struct Tscale {
  // Pixel positions of the panel's edges. Y grows downwards, so top is the smaller number.
  double top = 0.0;
  double bottom = 0.0;
  double high = 1.0;
  double step = 1.0;
  // With top 39, bottom 556 and high 100, the value 50 lands at 556 - 0.5 * 517 = 297.5. high must
  // not be 0.
  double Y(double value) const { return bottom - value / high * (bottom - top); }
};

// The scale ends at the axis's top tick, not at the highest value itself, so the grid and the data
// share one range.
Tscale ScaleFor(double highest, double top, double bottom) {
  const Tvalueaxis axis = ValueAxis(highest, bottom - top, look::kTickSpacingY);
  return Tscale{top, bottom, axis.top, axis.step};
}

// The condition must have an indifference point, which LegendOf checks before calling. At most one
// of the two caveats is added, since they exclude each other.
std::string LegendText(const Tplotcondition& condition) {
  std::string text = "indiferença, condição " + std::to_string(condition.index) + ": " +
                     OneDecimal(*condition.indifference) + " s";
  if (condition.fewFreeTrials) text += " (poucas tentativas)";
  if (condition.unsettled) text += " (não estabilizou)";
  return text;
}

// Where a trial's mark stands on the panel of delays: at the adjustable delay where B was offered,
// at the delay it waited where only A was.
double DelayOf(const Tplotpoint& point) {
  // For a trial the replay did not reach, adjustableOffered is false by default and says nothing;
  // callers test known first.
  return point.adjustableOffered ? point.adjustableDelay : point.waited;
}

// Each property of a mark carries one fact: shape and colour tell the alternative, filling tells
// free from forced, and a cross tells a wrong answer. The centre is left for the caller to set.
Tmarker ChoiceMarker(int choice, bool right, bool free, double size) {
  Tmarker marker;
  marker.shape = choice == 1 ? Tmarkershape::kCircle : Tmarkershape::kSquare;
  marker.colour = choice == 1 ? look::kFixed : look::kAdjustable;
  marker.filled = free;
  marker.crossed = !right;
  marker.size = size;
  return marker;
}

// Bands, pauses and indifference points are listed only when the data has them; the adjustable
// line and the six mark entries are there for every session.
std::vector<Tlegendentry> LegendOf(const Tplotdata& data) {
  using Kind = Tlegendentry::Kind;
  std::vector<Tlegendentry> entries;
  entries.push_back({Kind::kLine, "atraso ajustável", {look::kDelayLine, look::kLineWidth}, {}, {}});
  const bool anyBand = std::any_of(data.conditions.begin(), data.conditions.end(),
                                   [](const Tplotcondition& c) { return c.fixedLow.has_value(); });
  if (anyBand) {
    entries.push_back({Kind::kBand, "atrasos do FIXO (af1 a af2)", {}, look::kFixedBand, {}});
  }
  if (!data.pauses.empty()) {
    entries.push_back({Kind::kLine, "pausa entre condições",
                       {look::kPause, look::kLineWidth, Tdash::kDashed}, {}, {}});
  }
  for (const Tplotcondition& condition : data.conditions) {
    if (!condition.indifference) continue;
    // The same choice of dash is made in DrawDelays; the two must change together, or the legend
    // no longer matches the lines.
    const Tdash dash = condition.fewFreeTrials ? Tdash::kDashed : Tdash::kDotted;
    entries.push_back(
        {Kind::kLine, LegendText(condition), {look::kIndifference, look::kLineWidth, dash}, {}, {}});
  }
  for (const int choice : {1, 2}) {
    for (const bool right : {true, false}) {
      entries.push_back({Kind::kMarker,
                         std::string(choice == 1 ? "FIXO" : "AJUSTÁVEL") +
                             (right ? ", certo" : ", errado"),
                         {}, {}, ChoiceMarker(choice, right, true, look::kMarkerSize)});
    }
  }
  for (const bool free : {true, false}) {
    // Filling is shown on a circle in a neutral colour, since free and forced apply to both
    // alternatives.
    Tmarker marker = ChoiceMarker(1, true, free, look::kMarkerSize);
    marker.colour = look::kNeutral;
    entries.push_back(
        {Kind::kMarker, free ? "escolha livre" : "escolha forçada", {}, {}, marker});
  }
  return entries;
}

// Keeps a reference to the plot data, which must outlive the layout.
class Tlayout {
 public:
  // The steps build on each other: the legend's width needs its labels, the left edge needs the
  // tick labels of the finished scales, and the mark size needs both edges.
  Tlayout(const Tplotdata& data, double width, double height) : data_(data) {
    drawing_.width = width;
    drawing_.height = height;
    drawing_.title = data.title;
    legend_ = LegendOf(data);
    double legendText = 0.0;
    for (const Tlegendentry& entry : legend_) {
      legendText = std::max(legendText, TextWidth(entry.label, look::kLegendSize));
    }
    // A little room beyond the measured text: a painter's hinting can widen it a little.
    const double legendWidth =
        std::min(width * 0.4, look::kSwatch + 8.0 + legendText * 1.03 + look::kMargin);
    // On a picture 1000 wide, a widest label of 200 pixels gives a legend of 24 + 8 + 206 + 12 =
    // 250, so the panels end at 738.
    right_ = width - legendWidth - look::kMargin;
    // Undoes the sum above to find what is left for text. This matters when the 40% limit applies:
    // on a picture 500 wide the legend gets 200, which leaves (200 - 44) / 1.03, about 151 pixels,
    // and wider labels wrap.
    legendTextRoom_ = (legendWidth - look::kSwatch - 8.0 - look::kMargin) / 1.03;

    // Without points the axis still spans the single trial 1, so the division by last_ - first_ +
    // 1 holds.
    first_ = 1.0;
    last_ = 1.0;
    if (!data.points.empty()) {
      first_ = last_ = data.points.front().trialno;
      for (const Tplotpoint& point : data.points) {
        first_ = std::min<double>(first_, point.trialno);
        last_ = std::max<double>(last_, point.trialno);
      }
    }

    const double panelTop = look::kMargin + look::kTitleSize + 12.0;
    // With a height of 600 and both panels, the split is at 360: delays run from 39 to 316 and
    // times from 389 to 556. Without choice times the delays run down to 556.
    const double split = data.choiceTimes ? std::round(height * look::kDelaysShare) : height;
    // Starting from 1 keeps the axis from collapsing when every delay is 0 or no trial is known.
    double highest = 1.0;
    for (const Tplotpoint& point : data.points) {
      if (point.known) highest = std::max<double>(highest, DelayOf(point));
    }
    for (const Tplotcondition& condition : data.conditions) {
      if (condition.fixedHigh) highest = std::max<double>(highest, *condition.fixedHigh);
      // The band and the indifference point are drawn on the same scale, so they must fit under
      // its top as well.
      if (condition.indifference) highest = std::max(highest, *condition.indifference);
    }
    delays_ = ScaleFor(highest, panelTop, split - look::kBelowPanel);
    if (data.choiceTimes) {
      double slowest = 1.0;
      for (const Tplotpoint& point : data.points) {
        if (point.choiceSeconds) slowest = std::max(slowest, *point.choiceSeconds);
      }
      times_ = ScaleFor(slowest, split + look::kAxisTitleSize + 16.0, height - look::kBelowPanel);
    }
    // Room at the left for the widest tick label and the turned axis title.
    double widest = 0.0;
    // Both panels share one left edge, so the wider labels of the two decide it.
    for (const Tscale* scale : {&delays_, times_ ? &*times_ : nullptr}) {
      if (scale == nullptr) continue;
      for (const double tick : TicksBetween(0.0, scale->high, scale->step)) {
        widest = std::max(widest, TextWidth(TickLabel(tick, scale->step), look::kTickSize));
      }
    }
    left_ = look::kMargin + look::kAxisTitleSize + 10.0 + widest + look::kTickLength + 2.0;
    // On a very narrow picture the legend and the tick labels could meet or cross; the panel keeps
    // at least 10 pixels, so its width stays positive.
    if (right_ < left_ + 10.0) right_ = left_ + 10.0;
    const double perTrial = (right_ - left_) / (last_ - first_ + 1.0);
    // In a panel 600 wide, 40 trials get 15 pixels each and marks of the full size 11, 60 trials
    // get marks of 8, and 100 trials would get 4.8 and are held at 5.
    markerSize_ = std::clamp(perTrial * 0.8, 5.0, look::kMarkerSize);
  }

  // Can run only once per layout, because the drawing is moved out at the end.
  Tdrawing Draw() {
    Text({drawing_.width / 2.0, look::kMargin + look::kTitleSize}, data_.title, look::kTitleSize,
         Tanchor::kMiddle, false, true);
    DrawDelays();
    if (times_) DrawTimes();
    DrawLegend();
    return std::move(drawing_);
  }

 private:
  // Each trial owns a column and stands in its middle. With trials 1 to 10, trial 1 falls at 5% of
  // the panel's width and trial 10 at 95%; 0.5 and 10.5 are the edges. That is why bands and lines
  // of a condition run from half a trial before to half a trial after it.
  double X(double trial) const {
    return left_ + (trial - (first_ - 0.5)) / (last_ - first_ + 1.0) * (right_ - left_);
  }

  void Line(std::vector<Tpoint> points, Tstroke stroke) {
    drawing_.shapes.push_back(Tpolyline{std::move(points), stroke});
  }

  void Text(Tpoint at, std::string text, double size, Tanchor anchor, bool vertical = false,
            bool bold = false) {
    drawing_.shapes.push_back(Ttext{at, std::move(text), size, anchor, vertical, bold, look::kText});
  }

  // Grid, frame, ticks and titles of one panel.
  void Axes(const Tscale& scale, const std::string& yTitle) {
    const std::vector<double> yTicks = TicksBetween(0.0, scale.high, scale.step);
    for (const double tick : yTicks) {
      // The line at 0 is left out because the frame's bottom edge runs there.
      if (tick > 0.0) Line({{left_, scale.Y(tick)}, {right_, scale.Y(tick)}}, {look::kGrid, 1.0});
    }
    // Pauses are already positions on the trial axis, so they go through X like trial numbers, and
    // both panels show them.
    for (const double x : data_.pauses) {
      Line({{X(x), scale.top}, {X(x), scale.bottom}},
           {look::kPause, look::kLineWidth, Tdash::kDashed});
    }
    Line({{left_, scale.top}, {left_, scale.bottom}, {right_, scale.bottom}}, {look::kAxis, 1.0});
    for (const double tick : yTicks) {
      const double y = scale.Y(tick);
      Line({{left_ - look::kTickLength, y}, {left_, y}}, {look::kAxis, 1.0});
      // The text is lowered by about a third of its size, so that it looks level with its tick.
      Text({left_ - look::kTickLength - 3.0, y + look::kTickSize * 0.35},
           TickLabel(tick, scale.step), look::kTickSize, Tanchor::kEnd);
    }
    const double xStep = TrialStep(first_, last_, right_ - left_, look::kTickSpacingX);
    for (const double tick : TicksBetween(first_, last_, xStep)) {
      const double x = X(tick);
      Line({{x, scale.bottom}, {x, scale.bottom + look::kTickLength}}, {look::kAxis, 1.0});
      Text({x, scale.bottom + look::kTickLength + look::kTickSize + 1.0}, TickLabel(tick, xStep),
           look::kTickSize, Tanchor::kMiddle);
    }
    Text({(left_ + right_) / 2.0, scale.bottom + look::kBelowPanel - 6.0}, "Tentativa",
         look::kAxisTitleSize, Tanchor::kMiddle);
    Text({look::kMargin + look::kAxisTitleSize, (scale.top + scale.bottom) / 2.0}, yTitle,
         look::kAxisTitleSize, Tanchor::kMiddle, true);
  }

  void Mark(const Tplotpoint& point, double y) {
    // A trial the replay did not reach is drawn filled, as its kind is unknown. This happens only
    // in the panel of times, since the panel of delays skips such trials.
    Tmarker marker = ChoiceMarker(point.choice, point.right, !point.known || point.free, markerSize_);
    marker.centre = {X(point.trialno), y};
    drawing_.shapes.push_back(marker);
  }

  void DrawDelays() {
    const Tscale& s = delays_;
    // The fixed alternative's delays under everything else.
    for (const Tplotcondition& condition : data_.conditions) {
      if (!condition.fixedLow) continue;
      const double x0 = X(condition.firstTrial - 0.5);
      const double x1 = X(condition.lastTrial + 0.5);
      // The longer delay gives the upper edge, hence the smaller y.
      double y0 = s.Y(*condition.fixedHigh);
      double y1 = s.Y(*condition.fixedLow);
      if (y1 - y0 < 3.0) {  // both delays alike: a thin band at that delay
        y0 -= 1.5;
        y1 += 1.5;
      }
      drawing_.shapes.push_back(Tbox{x0, y0, x1 - x0, y1 - y0, look::kFixedBand});
    }
    Axes(s, "Atraso ajustável (s)");
    // The adjustable delay, one line per condition and per run of trials the replay reached.
    for (const Tplotcondition& condition : data_.conditions) {
      std::vector<Tpoint> run;
      const auto flush = [&] {
        // A run of one trial has no line to draw and shows only as its mark.
        if (run.size() >= 2) Line(run, {look::kDelayLine, look::kLineWidth});
        run.clear();
      };
      for (const Tplotpoint& point : data_.points) {
        if (point.trialno < condition.firstTrial || point.trialno > condition.lastTrial) continue;
        if (!point.known) {
          // An unknown trial breaks the line, so no stroke suggests delays that the replay did not
          // work out.
          flush();
          continue;
        }
        // A trial without B offered no adjustable delay: the line passes it by.
        if (point.adjustableOffered) run.push_back({X(point.trialno), s.Y(point.adjustableDelay)});
      }
      // The last run has no unknown trial after it to close it.
      flush();
    }
    for (const Tplotcondition& condition : data_.conditions) {
      if (!condition.indifference) continue;
      const double y = s.Y(*condition.indifference);
      Line({{X(condition.firstTrial - 0.5), y}, {X(condition.lastTrial + 0.5), y}},
           {look::kIndifference, look::kLineWidth,
            condition.fewFreeTrials ? Tdash::kDashed : Tdash::kDotted});
    }
    for (const Tplotpoint& point : data_.points) {
      // Marks come last, so that lines and bands do not cover them.
      if (point.known) Mark(point, s.Y(DelayOf(point)));
    }
  }

  void DrawTimes() {
    const Tscale& s = *times_;
    Text({(left_ + right_) / 2.0, s.top - 10.0}, "Tempo de escolha: da tela de escolha ao clique",
         look::kAxisTitleSize, Tanchor::kMiddle, false, true);
    Axes(s, "Tempo (s)");
    for (const Tplotpoint& point : data_.points) {
      // Unlike the delays, this needs no replayed trial: a measured time is enough for a mark.
      if (point.choiceSeconds) Mark(point, s.Y(*point.choiceSeconds));
    }
  }

  void DrawLegend() {
    const double x = right_ + look::kMargin;
    double y = delays_.top + 4.0;
    for (Tlegendentry& entry : legend_) {
      // Taken before the label is written, so the sample stays beside the first row of a wrapped
      // label.
      const double middle = y + look::kLegendRow / 2.0;
      switch (entry.kind) {
        case Tlegendentry::Kind::kLine:
          Line({{x, middle}, {x + look::kSwatch, middle}}, entry.stroke);
          break;
        case Tlegendentry::Kind::kBand:
          drawing_.shapes.push_back(Tbox{x, middle - 5.0, look::kSwatch, 10.0, entry.band});
          break;
        case Tlegendentry::Kind::kMarker:
          entry.marker.centre = {x + look::kSwatch / 2.0, middle};
          drawing_.shapes.push_back(entry.marker);
          break;
      }
      // A label wider than the legend's room goes on as many rows as it needs.
      for (const std::string& row : WrappedLabel(entry.label)) {
        Text({x + look::kSwatch + 8.0, y + look::kLegendRow / 2.0 + look::kLegendSize * 0.35},
             row, look::kLegendSize, Tanchor::kStart);
        // Advances once per row, so the next entry starts below the whole label.
        y += look::kLegendRow;
      }
    }
  }

  // The label cut at spaces into rows that each fit the legend's room; a part in parentheses is
  // never cut, and a part wider than the room stands alone on its row.
  std::vector<std::string> WrappedLabel(const std::string& label) const {
    std::vector<std::string> rows;
    std::string row;
    std::size_t start = 0;
    while (start <= label.size()) {
      // A part that begins with a parenthesis is searched for its closing one first, and only then
      // for a space: "atrasos do FIXO (af1 a af2)" splits into "atrasos", "do", "FIXO" and "(af1 a
      // af2)".
      std::size_t end = label.find(' ', label[start] == '(' ? label.find(')', start) : start);
      if (end == std::string::npos) end = label.size();
      const std::string word = label.substr(start, end - start);
      const std::string longer = row.empty() ? word : row + " " + word;
      // An empty row takes the part whatever its width, so no empty row is put out ahead of a part
      // that is too wide.
      if (!row.empty() && TextWidth(longer, look::kLegendSize) > legendTextRoom_) {
        rows.push_back(row);
        row = word;
      } else {
        row = longer;
      }
      // Skips the space; after the last part, start passes the label's size and the loop ends.
      start = end + 1;
    }
    // The row still being filled is added here, so even an empty label gives one row.
    rows.push_back(row);
    return rows;
  }

  const Tplotdata& data_;
  Tdrawing drawing_;
  std::vector<Tlegendentry> legend_;
  double legendTextRoom_ = 0.0;
  double left_ = 0.0;
  double right_ = 0.0;
  double first_ = 1.0;
  double last_ = 1.0;
  double markerSize_ = look::kMarkerSize;
  Tscale delays_;
  std::optional<Tscale> times_;
};

}  // namespace

Tdrawing DrawSession(const Tplotdata& data, double width, double height) {
  return Tlayout(data, width, height).Draw();
}

}  // namespace vantiro::cli
