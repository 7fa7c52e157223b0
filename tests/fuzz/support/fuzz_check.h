#pragma once
// What a fuzz target requires of the code under test. A broken requirement prints what was
// expected and aborts, which the fuzzer records as a crash with the input that caused it, and
// which ends a replay with a failure.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#define FUZZ_REQUIRE(condition)                                                          \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: requirement broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)

namespace vantiro::fuzz {

// Aborts with the unexpected text shown.
[[noreturn]] inline void Unexpected(std::string_view what, std::string_view text) {
  std::fprintf(stderr, "unexpected %.*s: \"%.*s\"\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(text.size()), text.data());
  std::abort();
}

}  // namespace vantiro::fuzz
