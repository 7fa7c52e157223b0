#include "random/random.h"

#include <chrono>

namespace vantiro {
namespace {

// The stream of the generator's reference demonstration, which its known outputs come from.
constexpr std::uint64_t kStream = 54;
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;

// SplitMix64's finaliser: spreads a counter or a clock reading over all 64 bits.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

std::uint64_t ClockSeed() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return Mix(static_cast<std::uint64_t>(now));
}

}  // namespace

Pcg32::Pcg32(std::uint64_t seed) { Seed(seed); }

void Pcg32::Seed(std::uint64_t seed) {
  state_ = 0;
  inc_ = (kStream << 1u) | 1u;
  Next();
  state_ += seed;
  Next();
}

std::uint32_t Pcg32::Next() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + inc_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t Pcg32::Below(std::uint32_t bound) {
  // Values below threshold would make the low results more likely; they are drawn again.
  const std::uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const std::uint32_t r = Next();
    if (r >= threshold) return r % bound;
  }
}

ClockRandom::ClockRandom() : pcg_(ClockSeed()) {}

std::int32_t ClockRandom::Below(std::int32_t n) {
  return static_cast<std::int32_t>(pcg_.Below(static_cast<std::uint32_t>(n)));
}

void ClockRandom::Reseed() { pcg_.Seed(ClockSeed()); }

SeededRandom::SeededRandom(std::uint64_t seed) : seed_(seed), pcg_(seed) {}

std::int32_t SeededRandom::Below(std::int32_t n) {
  return static_cast<std::int32_t>(pcg_.Below(static_cast<std::uint32_t>(n)));
}

void SeededRandom::Reseed() {
  ++reseeds_;
  pcg_.Seed(Mix(seed_ ^ Mix(reseeds_)));
}

}  // namespace vantiro
