#pragma once
// The runner's one pseudo-random generator: uniform draws below n, re-seeded from the clock.
#include <cstdint>

namespace vantiro {

class Trandom {
 public:
  virtual ~Trandom() = default;
  // A uniform draw from 0 to n - 1 (n >= 1).
  virtual std::int32_t Below(std::int32_t n) = 0;
  // Seeds the generator afresh from the clock (the program's generator) or from the generator's
  // own stand-in for a clock (generators given to tests and simulations).
  virtual void Reseed() = 0;
};

// PCG32 (O'Neill): the same sequence for the same seed on every platform.
class Pcg32 {
 public:
  explicit Pcg32(std::uint64_t seed = 0);
  void Seed(std::uint64_t seed);
  std::uint32_t Next();
  // Uniform below bound (bound >= 1), without modulo bias.
  std::uint32_t Below(std::uint32_t bound);

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

// The program's generator: seeded from a high-resolution clock at construction and at Reseed.
class ClockRandom final : public Trandom {
 public:
  ClockRandom();
  std::int32_t Below(std::int32_t n) override;
  void Reseed() override;

 private:
  Pcg32 pcg_;
};

// A reproducible generator: seeded with a number; Reseed derives the next seed from the seed and
// the count of reseeds, so a run with the same seed repeats exactly.
class SeededRandom final : public Trandom {
 public:
  explicit SeededRandom(std::uint64_t seed);
  std::int32_t Below(std::int32_t n) override;
  void Reseed() override;

 private:
  std::uint64_t seed_;
  std::uint64_t reseeds_ = 0;
  Pcg32 pcg_;
};

}  // namespace vantiro
