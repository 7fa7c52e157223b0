#pragma once
// A picture as a list of plain shapes in pixel coordinates (origin top left, y downwards), drawn
// in order: what the chart code lays out, and what the SVG writer and the PNG painter draw alike.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace vantiro::cli {

struct Tcolour {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Tcolour&, const Tcolour&) = default;
};

enum class Tdash { kSolid, kDashed, kDotted };

struct Tstroke {
  Tcolour colour;
  double width = 1.0;
  Tdash dash = Tdash::kSolid;
};

struct Tpoint {
  double x = 0.0;
  double y = 0.0;
};

// A line through the points, in order.
struct Tpolyline {
  std::vector<Tpoint> points;
  Tstroke stroke;
};

// A filled rectangle, without outline.
struct Tbox {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
  Tcolour fill;
};

enum class Tmarkershape { kCircle, kSquare };

// A mark of one trial: filled or open (white inside), and crossed by an × when the answer was
// wrong. size is the mark's width.
struct Tmarker {
  Tpoint centre;
  Tmarkershape shape = Tmarkershape::kCircle;
  Tcolour colour;
  bool filled = true;
  bool crossed = false;
  double size = 11.0;
};

enum class Tanchor { kStart, kMiddle, kEnd };

// A line of text (UTF-8) whose baseline starts, is centred or ends at at; vertical text reads
// upwards, turned a quarter about at.
struct Ttext {
  Tpoint at;
  std::string utf8;
  double size = 12.0;  // pixel height of the font
  Tanchor anchor = Tanchor::kStart;
  bool vertical = false;
  bool bold = false;
  Tcolour colour;
};

using Tshape = std::variant<Tpolyline, Tbox, Tmarker, Ttext>;

struct Tdrawing {
  double width = 0.0;
  double height = 0.0;
  std::string title;  // UTF-8: the picture's name, for the SVG's title
  std::vector<Tshape> shapes;
};

// The lengths of the dashes and gaps of a dashed or dotted line, in pixels; empty for solid.
std::vector<double> DashPattern(Tdash dash);

// The font every text of a picture is drawn in, and its fallbacks of the same widths.
inline constexpr const char* kChartFont = "Liberation Sans";

}  // namespace vantiro::cli
