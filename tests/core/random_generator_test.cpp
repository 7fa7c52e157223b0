// The run's pseudo-random generator: the PCG32 sequence, uniform draws in range, reproducible
// reseeding for simulations.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "random/random.h"

namespace vantiro {
namespace {

TEST(Pcg32, GivesTheReferenceSequence) {
  // The first outputs of the generator's reference demonstration for seed 42, stream 54.
  Pcg32 pcg(42);
  const std::array<std::uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  // Order counts: each pass takes one output, so a generator that discards or adds one fails here
  // even with the right constants.
  for (std::uint32_t value : expected) EXPECT_EQ(pcg.Next(), value);
}

TEST(Pcg32, DrawsBelowTheBoundCoverEveryValue) {
  Pcg32 pcg(7);
  for (std::uint32_t bound : {1u, 2u, 5u, 11u, 20u, 999u}) {
    std::vector<int> seen(bound, 0);
    for (std::uint32_t i = 0; i < bound * 200; ++i) {
      const std::uint32_t draw = pcg.Below(bound);
      // An assert, not an expect, because the draw indexes seen next: a value at or past the bound
      // must end the test before that write.
      ASSERT_LT(draw, bound);
      ++seen[draw];
    }
    // Each value is due about 200 times, e.g. 199800 draws over 999 values, so over 100 leaves
    // wide room for chance; the fixed seed makes the counts repeatable.
    for (std::uint32_t v = 0; v < bound; ++v) EXPECT_GT(seen[v], 100) << v << " below " << bound;
  }
}

// Works on the caller's generator, so a second call starts from the state the first one left.
std::vector<std::int32_t> DrawsOfARun(Trandom& random) {
  std::vector<std::int32_t> draws;
  for (int i = 0; i < 5; ++i) draws.push_back(random.Below(11));
  random.Reseed();
  for (int i = 0; i < 5; ++i) draws.push_back(random.Below(20));
  random.Reseed();
  for (int i = 0; i < 5; ++i) draws.push_back(random.Below(999));
  return draws;
}

TEST(SeededRandom, SameSeedRepeatsARunWithReseeds) {
  SeededRandom a(2011);
  SeededRandom b(2011);
  EXPECT_EQ(DrawsOfARun(a), DrawsOfARun(b));
  SeededRandom c(2012);
  EXPECT_NE(DrawsOfARun(a), DrawsOfARun(c));
}

TEST(SeededRandom, ReseedStartsAnotherSequence) {
  SeededRandom a(5);
  SeededRandom b(5);
  // The seeds are equal, so this call alone can make the sequences differ.
  b.Reseed();
  std::vector<std::int32_t> fromA, fromB;
  for (int i = 0; i < 8; ++i) {
    fromA.push_back(a.Below(1000000));
    fromB.push_back(b.Below(1000000));
  }
  EXPECT_NE(fromA, fromB);
}

TEST(ClockRandom, DrawsStayInRangeAcrossReseeds) {
  ClockRandom random;
  for (int round = 0; round < 50; ++round) {
    for (std::int32_t n : {1, 2, 5, 11, 20, 999}) {
      const std::int32_t draw = random.Below(n);
      // With no seed to fix the values, only the range is checked; for n = 1 that means exactly 0.
      EXPECT_GE(draw, 0);
      EXPECT_LT(draw, n);
    }
    random.Reseed();
  }
}

}  // namespace
}  // namespace vantiro
