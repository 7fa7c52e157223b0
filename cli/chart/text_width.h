#pragma once
// How wide a line of text is in the chart's font (Liberation Sans, whose widths Arial shares), so
// that a picture is laid out the same wherever it is drawn, without asking any font library.
#include <string_view>

namespace vantiro::cli {

// The advance width in pixels of utf8 at a font of size pixels; a character the table lacks
// counts as wide as a digit.
double TextWidth(std::string_view utf8, double size);

}  // namespace vantiro::cli
