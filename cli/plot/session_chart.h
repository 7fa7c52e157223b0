#pragma once
// Draws a session's plot data as a chart and writes it as a PNG or an SVG file, by the name's
// ending. Runs without a display.
#include <cstdint>
#include <string>

#include "plot/plot_data.h"

namespace vantiro::cli {

// Fails with "Cannot create file <path>" or "Stream write error <path>"; an existing file is
// replaced only once the whole picture is written.
void WriteSessionChart(const Tplotdata& data, const std::string& path, std::int32_t width,
                       std::int32_t height);

}  // namespace vantiro::cli
