#pragma once
// Signed 32-bit arithmetic that wraps as two's complement, as the session's integers do,
// without the undefined behaviour of signed overflow.
#include <cstdint>

namespace vantiro {

constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr std::int32_t WrapNeg(std::int32_t a) { return WrapSub(0, a); }

}  // namespace vantiro
