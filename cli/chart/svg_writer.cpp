/*
 * Builds an SVG document by appending to one string. SvgOfDrawing writes the root element, the
 * title and a white background, then visits the shapes, and overload resolution picks the Write
 * that fits each one's type. Shapes are written in the drawing's order, so a later one covers an
 * earlier one. Coordinates and sizes go through Number, while the title and the text contents go
 * through XmlEscaped.
 */
#include "chart/svg_writer.h"

#include "figures/decimal_text.h"

namespace vantiro::cli {
namespace {

// A coordinate with at most two decimals and a decimal point, whatever the locale.
void Number(std::string& out, double value) { out += ShortDecimalText(value, 2, '.'); }

// The leading space lets calls follow an element name or another attribute directly.
void Attribute(std::string& out, const char* name, double value) {
  out += ' ';
  out += name;
  out += "=\"";
  Number(out, value);
  out += '"';
}

// Two lowercase hex digits a channel, high half first: 200 splits into 12 and 8 and gives "c8".
void Colour(std::string& out, const Tcolour& colour) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '#';
  for (const std::uint8_t part : {colour.r, colour.g, colour.b}) {
    out += kHex[part >> 4];
    out += kHex[part & 15];
  }
}

void ColourAttribute(std::string& out, const char* name, const Tcolour& colour) {
  out += ' ';
  out += name;
  out += "=\"";
  Colour(out, colour);
  out += '"';
}

void StrokeAttributes(std::string& out, const Tstroke& stroke) {
  ColourAttribute(out, "stroke", stroke.colour);
  Attribute(out, "stroke-width", stroke.width);
  const std::vector<double> dashes = DashPattern(stroke.dash);
  // With no dash lengths the attribute is left out, and SVG then draws an unbroken line.
  if (dashes.empty()) return;
  out += " stroke-dasharray=\"";
  for (std::size_t i = 0; i < dashes.size(); ++i) {
    if (i > 0) out += ' ';
    Number(out, dashes[i]);
  }
  out += '"';
}

void Write(std::string& out, const Tpolyline& line) {
  // Fewer than two points make no segment, so no element is written at all.
  if (line.points.size() < 2) return;
  // Without fill="none" SVG would fill the area between the points in black.
  out += "<polyline fill=\"none\" stroke-linejoin=\"round\" points=\"";
  for (std::size_t i = 0; i < line.points.size(); ++i) {
    if (i > 0) out += ' ';
    Number(out, line.points[i].x);
    out += ',';
    Number(out, line.points[i].y);
  }
  out += '"';
  StrokeAttributes(out, line.stroke);
  out += "/>\n";
}

void Write(std::string& out, const Tbox& box) {
  out += "<rect";
  Attribute(out, "x", box.x);
  Attribute(out, "y", box.y);
  Attribute(out, "width", box.width);
  Attribute(out, "height", box.height);
  ColourAttribute(out, "fill", box.fill);
  out += "/>\n";
}

void Write(std::string& out, const Tmarker& marker) {
  // The size is the full width: 10 gives a circle of radius 5, or a square whose corner lies 5
  // left of and 5 above the centre. The outline is 2 wide and centred on that edge, so the mark
  // reaches 1 further out.
  const double half = marker.size / 2.0;
  const Tstroke outline{marker.colour, 2.0, Tdash::kSolid};
  if (marker.shape == Tmarkershape::kCircle) {
    out += "<circle";
    Attribute(out, "cx", marker.centre.x);
    Attribute(out, "cy", marker.centre.y);
    Attribute(out, "r", half);
  } else {
    out += "<rect";
    Attribute(out, "x", marker.centre.x - half);
    Attribute(out, "y", marker.centre.y - half);
    Attribute(out, "width", marker.size);
    Attribute(out, "height", marker.size);
  }
  if (marker.filled) {
    ColourAttribute(out, "fill", marker.colour);
  } else {
    // White rather than "none", so that a line drawn earlier does not show through a hollow
    // marker.
    out += " fill=\"#ffffff\"";
  }
  StrokeAttributes(out, outline);
  out += "/>\n";
  if (!marker.crossed) return;
  // For size 10 the arms reach 4 from the centre on each axis and so stay inside the outline. Turn
  // 1.0 runs from top left to bottom right, -1.0 from bottom left to top right.
  const double arm = half * 0.8;
  const Tstroke cross{{0, 0, 0}, 1.6, Tdash::kSolid};
  for (const double turn : {1.0, -1.0}) {
    out += "<line";
    Attribute(out, "x1", marker.centre.x - arm);
    Attribute(out, "y1", marker.centre.y - arm * turn);
    Attribute(out, "x2", marker.centre.x + arm);
    Attribute(out, "y2", marker.centre.y + arm * turn);
    StrokeAttributes(out, cross);
    out += "/>\n";
  }
}

void Write(std::string& out, const Ttext& text) {
  out += "<text";
  Attribute(out, "x", text.at.x);
  Attribute(out, "y", text.at.y);
  Attribute(out, "font-size", text.size);
  if (text.anchor == Tanchor::kMiddle) out += " text-anchor=\"middle\"";
  if (text.anchor == Tanchor::kEnd) out += " text-anchor=\"end\"";
  if (text.bold) out += " font-weight=\"bold\"";
  // Left out for the default colour; the text then takes SVG's initial fill, black.
  if (!(text.colour == Tcolour{})) ColourAttribute(out, "fill", text.colour);
  // A quarter turn anticlockwise, so the text reads upwards. The two coordinates make it turn
  // about its own anchor point; without them it would swing around the picture's origin.
  if (text.vertical) {
    out += " transform=\"rotate(-90 ";
    Number(out, text.at.x);
    out += ' ';
    Number(out, text.at.y);
    out += ")\"";
  }
  out += '>';
  out += XmlEscaped(text.utf8);
  out += "</text>\n";
}

}  // namespace

std::string XmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Going byte by byte is enough for UTF-8: the bytes of a multi-byte character are all 0x80 or
  // above and never equal one of these four.
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string SvgOfDrawing(const Tdrawing& drawing, bool standalone) {
  std::string out;
  // Only a size estimate to spare reallocations; a longer text still grows the string.
  out.reserve(4096 + drawing.shapes.size() * 120);
  if (standalone) out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
  Attribute(out, "width", drawing.width);
  Attribute(out, "height", drawing.height);
  out += " viewBox=\"0 0 ";
  Number(out, drawing.width);
  out += ' ';
  Number(out, drawing.height);
  out += "\" font-family=\"'";
  out += kChartFont;
  out += "', Arial, Helvetica, sans-serif\">\n<title>";
  out += XmlEscaped(drawing.title);
  out += "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  for (const Tshape& shape : drawing.shapes) {
    std::visit([&](const auto& s) { Write(out, s); }, shape);
  }
  out += "</svg>\n";
  return out;
}

}  // namespace vantiro::cli
