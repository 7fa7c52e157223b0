#include "text/page_release.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace vantiro {
namespace {

// The memory given back at once.
constexpr std::size_t kReleasePiece = 2 * 1024 * 1024;

}  // namespace

// A piece at a time; the pages read as zeros afterwards.
void ReleasePages(void* data, std::size_t size) {
  static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + page - 1) / page * page;
  const std::uintptr_t end = (begin + size) / page * page;
  for (std::uintptr_t at = first; at < end; at += kReleasePiece) {
    const std::size_t length = std::min<std::uintptr_t>(kReleasePiece, end - at);
    ::madvise(reinterpret_cast<void*>(at), length, MADV_DONTNEED);
  }
}

}  // namespace vantiro
