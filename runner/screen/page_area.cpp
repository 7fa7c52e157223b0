#include "screen/page_area.h"

#include "screen/mainform_layout.h"

namespace vantiro::runner {

QPoint PageAreaOrigin(const QSize& screen) {
  // C++ integer division truncates toward zero.
  return {(screen.width() - layout::kPageArea.width()) / 2,
          (screen.height() - layout::kPageArea.height()) / 2};
}

}  // namespace vantiro::runner
