#pragma once
// Counts the program's heap allocations by replacing the global operator new. Include it in
// exactly one source file of a benchmark program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace vantiro::bench {
inline std::atomic<long long> allocations{0};
}  // namespace vantiro::bench

// The replacements pair malloc with free, which the compiler cannot tell from a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  vantiro::bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
