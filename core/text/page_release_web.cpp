#include "text/page_release.h"

namespace vantiro {

// A WebAssembly memory only ever grows: the page keeps its pages until it is closed, and the
// memory freed is used again by the page's own later allocations.
void ReleasePages(void*, std::size_t) {}

}  // namespace vantiro
