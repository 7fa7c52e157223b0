#pragma once
// A drawing painted into a PNG image by Qt's painter, on Qt's offscreen platform (no display).
#include <string>

#include "chart/drawing.h"

namespace vantiro::cli {

// The PNG file's bytes, of the drawing's size in pixels.
std::string PngOfDrawing(const Tdrawing& drawing);

}  // namespace vantiro::cli
