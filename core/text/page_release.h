#pragma once
// Giving a large text's memory back to the system before it is freed, so that the memory a
// closed session's text held is available again at once. One file per platform.
#include <cstddef>

namespace vantiro {

// Gives the whole pages within [data, data + size) back to the system; their content is lost.
void ReleasePages(void* data, std::size_t size);

}  // namespace vantiro
