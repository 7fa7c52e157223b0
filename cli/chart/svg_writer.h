#pragma once
// A drawing as SVG text (UTF-8): standalone, an SVG file with its XML declaration; otherwise the
// <svg> element alone, to stand inside an HTML page. The texts name the chart's font first, and
// fonts of the same widths after it.
#include <string>

#include "chart/drawing.h"

namespace vantiro::cli {

std::string SvgOfDrawing(const Tdrawing& drawing, bool standalone);

// text with &, <, > and " written as XML entities.
std::string XmlEscaped(std::string_view text);

}  // namespace vantiro::cli
