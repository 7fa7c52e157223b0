#include "text/page_release.h"

#include <windows.h>

#include <cstdint>

namespace vantiro {

// The pages are marked as holding nothing of interest (MEM_RESET): the system takes them back
// without writing them out.
void ReleasePages(void* data, std::size_t size) {
  SYSTEM_INFO system{};
  ::GetSystemInfo(&system);
  const auto page = static_cast<std::uintptr_t>(system.dwPageSize);
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + page - 1) / page * page;
  const std::uintptr_t end = (begin + size) / page * page;
  if (end > first) {
    ::VirtualAlloc(reinterpret_cast<void*>(first), end - first, MEM_RESET, PAGE_READWRITE);
  }
}

}  // namespace vantiro
