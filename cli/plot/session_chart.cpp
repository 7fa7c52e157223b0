#include "plot/session_chart.h"

#include "chart/png_painter.h"
#include "chart/svg_writer.h"
#include "files/file_write.h"
#include "plot/session_drawing.h"

namespace vantiro::cli {

void WriteSessionChart(const Tplotdata& data, const std::string& path, std::int32_t width,
                       std::int32_t height) {
  const Tdrawing drawing = DrawSession(data, width, height);
  const bool svg = path.size() >= 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
  // A link planted at the name is replaced, never written through.
  WriteFileReplacing(path, svg ? SvgOfDrawing(drawing, true) : PngOfDrawing(drawing),
                     LinkAtName::kReplaced);
}

}  // namespace vantiro::cli
