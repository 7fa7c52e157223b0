// The session picture as its SVG file shows it: marks, lines, bands and legend, and the round
// ticks of its axes.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "figures/axis_ticks.h"
#include "chart/drawing.h"
#include "chart/png_painter.h"
#include "chart/svg_writer.h"
#include "chart/text_width.h"
#include "plot/plot_data.h"
#include "plot/session_drawing.h"

namespace vantiro::cli {
namespace {

struct Tsessionfixture {
  Trecordedsession session;
  std::vector<Treplayedtrial> replayed;

  void Add(std::int32_t condition, int choice, bool right, bool free, std::int32_t delay,
           std::int32_t af1 = 5, std::int32_t af2 = 15) {
    Trecordedtrial trial;
    trial.trialno = static_cast<std::int32_t>(session.trials.size()) + 1;
    trial.condition = condition;
    trial.choice = choice;
    trial.right = right;
    trial.delay = choice == 2 ? delay : af1;
    session.trials.push_back(trial);
    replayed.push_back({true, free, 0, delay, af1, af2, free || choice == 2});
  }

  // A trial that offers only FIXO: B would have cost adjustable, FIXO waited waited.
  void AddOnlyFixed(std::int32_t condition, std::int32_t adjustable, std::int32_t waited,
                    std::int32_t af1 = 5, std::int32_t af2 = 15) {
    Add(condition, 1, true, false, adjustable, af1, af2);
    session.trials.back().delay = waited;
    replayed.back().adjustableOffered = false;
  }

  std::string Svg(std::int32_t lastFree = 6) const {
    return SvgOfDrawing(DrawSession(BuildPlotData(session, replayed, lastFree), 1000, 600), true);
  }
};

std::size_t Count(const std::string& text, const std::string& pattern) {
  const std::regex re(pattern);
  return static_cast<std::size_t>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

// Filled marks of a free choice, open (white) marks of a forced one; an × over a wrong answer.
TEST(SessionDrawing, MarksTellChoiceFreedomAndAnswer) {
  Tsessionfixture f;
  f.Add(1, 1, true, false, 10);   // forced FIXO, right
  f.Add(1, 1, false, false, 10);  // forced FIXO, wrong
  f.Add(1, 2, true, true, 9);     // free AJUSTÁVEL, right
  f.Add(1, 2, false, true, 8);    // free AJUSTÁVEL, wrong
  f.Add(1, 1, true, true, 8);     // free FIXO, right
  const std::string svg = f.Svg();
  // In the plot: 3 FIXO circles (2 open), 2 AJUSTÁVEL squares (filled); in the legend: 2 filled
  // circles and 2 filled squares of each choice's answers, a grey filled and a grey open circle.
  EXPECT_EQ(Count(svg, "<circle [^>]*fill=\"#ffffff\" stroke=\"#1f77b4\""), 2u);
  EXPECT_EQ(Count(svg, "<circle [^>]*fill=\"#1f77b4\""), 1u + 2u);
  EXPECT_EQ(Count(svg, "<rect [^>]*fill=\"#e67814\""), 2u + 2u);
  EXPECT_EQ(Count(svg, "<rect [^>]*fill=\"#ffffff\" stroke"), 0u);
  EXPECT_EQ(Count(svg, "<circle [^>]*fill=\"#6e6e6e\""), 1u);
  EXPECT_EQ(Count(svg, "<circle [^>]*fill=\"#ffffff\" stroke=\"#6e6e6e\""), 1u);
  // Two wrong answers in the plot, two wrong entries in the legend: two strokes for each ×.
  EXPECT_EQ(Count(svg, "<line [^>]*stroke=\"#000000\""), 2u * (2u + 2u));
  for (const char* label : {"FIXO, certo", "FIXO, errado", "AJUSTÁVEL, certo",
                            "AJUSTÁVEL, errado", "escolha livre", "escolha forçada"}) {
    EXPECT_NE(svg.find(std::string(">") + label + "<"), std::string::npos) << label;
  }
}

// The delay line stops at each condition pause; each condition has its fixed delays as a band.
TEST(SessionDrawing, TheDelayLineBreaksAtPausesAndEachConditionHasItsBand) {
  Tsessionfixture f;
  for (int i = 0; i < 4; ++i) f.Add(1, 1, true, true, 10 - i, 2, 20);
  for (int i = 0; i < 4; ++i) f.Add(2, 2, true, true, 20 + i, 5, 15);
  for (int i = 0; i < 3; ++i) f.Add(3, 2, true, true, 4, 8, 8);
  const std::string svg = f.Svg();
  // The delay lines' points, and the pauses' places.
  std::vector<std::vector<double>> lines;
  const std::regex delayLine("<polyline [^>]*points=\"([^\"]*)\" stroke=\"#3c3c3c\" stroke-width=\"2\"/>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), delayLine);
       it != std::sregex_iterator(); ++it) {
    std::vector<double> xs;
    std::istringstream points((*it)[1]);
    for (std::string point; points >> point;) xs.push_back(std::stod(point));
    lines.push_back(xs);
  }
  std::vector<double> pauses;
  const std::regex pauseLine("<polyline [^>]*points=\"([0-9.]+),[0-9.]+ ([0-9.]+),[0-9.]+\" stroke=\"#969696\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), pauseLine);
       it != std::sregex_iterator(); ++it) {
    if ((*it)[1] == (*it)[2]) pauses.push_back(std::stod((*it)[1]));  // vertical: in the plot
  }
  ASSERT_EQ(pauses.size(), 2u);
  // One line per condition through its trials, and the legend's.
  ASSERT_EQ(lines.size(), 3u + 1u);
  EXPECT_EQ(lines[0].size(), 4u);
  EXPECT_EQ(lines[1].size(), 4u);
  EXPECT_EQ(lines[2].size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    for (const double pause : pauses) {
      const bool before = lines[i].front() < pause;
      for (const double x : lines[i]) EXPECT_EQ(x < pause, before) << "line " << i << " crosses a pause";
    }
  }
  EXPECT_EQ(Count(svg, "<rect [^>]*fill=\"#cee0f1\""), 3u + 1u) << "a band per condition";
  EXPECT_NE(svg.find(">atrasos do FIXO (af1 a af2)<"), std::string::npos);
  EXPECT_EQ(Count(svg, "<polyline [^>]*stroke=\"#969696\"[^>]*stroke-dasharray"), 2u + 1u)
      << "both pauses, and the legend's";
}

// A trial that offers only FIXO offered no adjustable delay: it is no point of the titration's
// line, sets nothing of its scale, and its mark stands at the delay it waited, in the band of
// FIXO's delays.
TEST(SessionDrawing, ATrialWithoutTheAdjustableAlternativeIsNoPointOfTheDelayLine) {
  Tsessionfixture f;
  f.Add(1, 2, true, true, 8);
  f.Add(1, 1, true, true, 8);
  f.AddOnlyFixed(1, 40, 5);
  f.Add(1, 2, true, true, 8);
  f.Add(1, 2, true, false, 8);  // forced AJUSTÁVEL: on the line
  const std::string svg = f.Svg();
  const std::regex delayLine("<polyline [^>]*points=\"([^\"]*)\" stroke=\"#3c3c3c\" stroke-width=\"2\"/>");
  std::smatch line;
  ASSERT_TRUE(std::regex_search(svg, line, delayLine));
  std::vector<std::pair<double, double>> points;
  std::istringstream texts(line[1]);
  for (std::string point; texts >> point;) {
    points.emplace_back(std::stod(point), std::stod(point.substr(point.find(',') + 1)));
  }
  ASSERT_EQ(points.size(), 4u) << line[1];
  for (const auto& [x, y] : points) EXPECT_DOUBLE_EQ(y, points.front().second) << "all at 8 s";
  EXPECT_EQ(svg.find(">40<"), std::string::npos) << "the scale reaches 40 s";
  // The open FIXO circle at the band's foot: 5 s.
  const std::regex band("<rect x=\"[0-9.]+\" y=\"([0-9.]+)\" width=\"[0-9.]+\" height=\"([0-9.]+)\" fill=\"#cee0f1\"/>");
  std::smatch bandMatch;
  ASSERT_TRUE(std::regex_search(svg, bandMatch, band));
  const double foot = std::stod(bandMatch[1]) + std::stod(bandMatch[2]);
  const std::regex open("<circle cx=\"([0-9.]+)\" cy=\"([0-9.]+)\" r=\"[0-9.]+\" fill=\"#ffffff\" stroke=\"#1f77b4\"");
  std::smatch circle;
  ASSERT_TRUE(std::regex_search(svg, circle, open));
  EXPECT_NEAR(std::stod(circle[2]), foot, 0.02);
  EXPECT_GT(std::stod(circle[1]), points[1].first);
  EXPECT_LT(std::stod(circle[1]), points[2].first);
}

// A point from fewer free trials than the rule averages is dashed and says so; one from enough
// is dotted, and says when its titration did not settle.
TEST(SessionDrawing, AnIndifferencePointFromFewFreeTrialsIsDashedWithItsCaveat) {
  Tsessionfixture f;
  for (int i = 0; i < 6; ++i) f.Add(1, 1 + i % 2, true, true, 5 + i % 2);
  f.Add(2, 1, true, false, 9);
  for (int i = 0; i < 2; ++i) f.Add(2, 2, true, true, 3);
  for (int i = 0; i < 6; ++i) f.Add(3, 2, true, true, i < 3 ? 10 : 13);
  // A window of 3 free trials, and the 3 before it to judge the settling.
  const std::string svg = f.Svg(3);
  EXPECT_NE(svg.find(">indiferença, condição 1: 5,7 s<"), std::string::npos);
  EXPECT_NE(svg.find(">indiferença, condição 2: 3,0 s (poucas tentativas)<"), std::string::npos);
  EXPECT_NE(svg.find(">indiferença, condição 3: 13,0 s (não estabilizou)<"), std::string::npos);
  EXPECT_EQ(Count(svg, "stroke=\"#c81e1e\" stroke-width=\"2\" stroke-dasharray=\"2 3\""), 4u);
  EXPECT_EQ(Count(svg, "stroke=\"#c81e1e\" stroke-width=\"2\" stroke-dasharray=\"7 4\""), 2u);
}

// In a picture as narrow as the report's, a legend label too long for the legend's room goes on
// a second row instead of running out of the picture.
TEST(SessionDrawing, LegendLabelsStayInsideANarrowPicture) {
  Tsessionfixture f;
  for (int i = 0; i < 6; ++i) f.Add(1, 1 + i % 2, true, true, 5 + i % 2);
  f.Add(2, 1, true, false, 9);
  for (int i = 0; i < 2; ++i) f.Add(2, 2, true, true, 3);
  const Tdrawing drawing = DrawSession(BuildPlotData(f.session, f.replayed, 6), 720, 460);
  std::string texts;
  for (const Tshape& shape : drawing.shapes) {
    const Ttext* text = std::get_if<Ttext>(&shape);
    if (text == nullptr) continue;
    texts += text->utf8 + "|";
    if (text->anchor == Tanchor::kStart && !text->vertical) {
      EXPECT_LE(text->at.x + TextWidth(text->utf8, text->size), drawing.width) << text->utf8;
    }
  }
  EXPECT_NE(texts.find("|indiferença, condição 2: 3,0 s|(poucas tentativas)|"), std::string::npos)
      << texts;
}

// Every tick label of both axes is a multiple of a round step.
TEST(SessionDrawing, AxisTicksAreRound) {
  Tsessionfixture f;
  for (int i = 0; i < 37; ++i) f.Add(1, 1, true, true, 7 + i * 3);
  const std::string svg = f.Svg();
  const std::regex label("font-size=\"11\"[^>]*>([0-9,]+)<");
  std::vector<std::string> labels;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), label);
       it != std::sregex_iterator(); ++it) {
    labels.push_back((*it)[1]);
  }
  ASSERT_FALSE(labels.empty());
  for (const std::string& text : labels) {
    const int value = std::stoi(text);
    EXPECT_TRUE(value % 5 == 0 || value % 2 == 0) << text;
    EXPECT_EQ(text.find(','), std::string::npos) << text;
  }
  // Delays up to 115 s: 0 to 140 in steps of 20; trials 1 to 37 in steps of 5.
  for (const char* tick : {">0<", ">20<", ">140<", ">5<", ">35<"}) {
    EXPECT_NE(svg.find(tick), std::string::npos) << tick;
  }
  for (const char* tick : {">130<", ">160<", ">36<"}) {
    EXPECT_EQ(svg.find(tick), std::string::npos) << tick;
  }
}

TEST(AxisTicks, RoundStepsAndLabels) {
  struct Tcase {
    double least;
    double step;
  };
  for (const Tcase& c : std::vector<Tcase>{{0.3, 0.5}, {0.1, 0.1}, {1.0, 1.0}, {1.2, 2.0},
                                           {3.0, 5.0}, {7.35, 10.0}, {36.8, 50.0}, {110.3, 200.0},
                                           {0.0031, 0.005}}) {
    EXPECT_DOUBLE_EQ(RoundStep(c.least), c.step) << c.least;
  }
  EXPECT_EQ(TicksBetween(0.0, 1.5, 0.5), (std::vector<double>{0.0, 0.5, 1.0, 1.5}));
  EXPECT_EQ(TicksBetween(1.0, 28.0, 5.0), (std::vector<double>{5.0, 10.0, 15.0, 20.0, 25.0}));
  EXPECT_DOUBLE_EQ(RoundUp(31.5, 5.0), 35.0);
  EXPECT_DOUBLE_EQ(RoundUp(30.0, 5.0), 30.0);
  EXPECT_EQ(TickLabel(1.5, 0.5), "1,5");
  EXPECT_EQ(TickLabel(20.0, 5.0), "20");
  EXPECT_EQ(TickLabel(0.25, 0.05), "0,25");
  EXPECT_EQ(OneDecimal(-0.01), "0,0");
  EXPECT_EQ(OneDecimal(8.25), "8,3");
  EXPECT_EQ(TickLabel(0.75, 0.05), "0,75");
}

TEST(SvgWriter, TextsAreEscapedAndTheFontIsNamed) {
  Tdrawing drawing;
  drawing.width = 100;
  drawing.height = 50;
  drawing.title = "A & B";
  drawing.shapes.push_back(Ttext{{1, 2}, "<Jo\xC3\xA3o> \"x\"", 12, Tanchor::kStart, false, false, {}});
  const std::string svg = SvgOfDrawing(drawing, false);
  EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
  EXPECT_NE(svg.find("<title>A &amp; B</title>"), std::string::npos);
  EXPECT_NE(svg.find(">&lt;João&gt; &quot;x&quot;</text>"), std::string::npos);
  EXPECT_NE(svg.find("font-family=\"'Liberation Sans', Arial"), std::string::npos);
  EXPECT_EQ(SvgOfDrawing(drawing, true).rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg", 0),
            0u);
}

// The PNG is painted in the font the layout measures its texts in (Liberation Sans), whatever
// the machine's sans-serif is: a text ends where its measured width says, anchored at its start
// as at its end. In another font (DejaVu Sans is a tenth wider, Liberation Mono far wider) the
// legend's texts would run into each other and out of the picture.
TEST(PngPainter, DrawsTextsInTheFontTheLayoutMeasures) {
  const std::string text = "Atraso ajust\xC3\xA1vel (s) mmm";
  constexpr double kSize = 40;
  const double width = TextWidth(text, kSize);
  Tdrawing drawing;
  drawing.width = 1000;
  drawing.height = 140;
  drawing.shapes.push_back(Ttext{{20, 50}, text, kSize, Tanchor::kStart, false, false, {}});
  drawing.shapes.push_back(Ttext{{980, 120}, text, kSize, Tanchor::kEnd, false, false, {}});
  const std::string png = PngOfDrawing(drawing);
  QImage image;
  ASSERT_TRUE(image.loadFromData(QByteArray(png.data(), static_cast<qsizetype>(png.size())), "PNG"));
  // The leftmost and rightmost columns holding ink between rows top and bottom.
  const auto inked = [&](int top, int bottom) {
    int left = image.width();
    int right = -1;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) < 128) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    return std::pair{left, right};
  };
  const auto [startLeft, startRight] = inked(0, 70);
  const auto [endLeft, endRight] = inked(75, 140);
  // The ink lies within a few pixels of the advance (the side bearings of "A" and "m"); a font
  // a tenth wider would be off by 45 pixels.
  EXPECT_NEAR(startLeft, 20, 8);
  EXPECT_NEAR(startRight, 20 + width, 8);
  EXPECT_NEAR(endRight, 980, 8);
  EXPECT_NEAR(endLeft, 980 - width, 8);
}

}  // namespace
}  // namespace vantiro::cli
