// How early the tick that ends a wait comes: the recent pages' median, kept between zero and the
// most a wait may end early.
#include "timing/page_latency.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vantiro::runner {
namespace {

using namespace std::chrono_literals;

constexpr std::int64_t Ms(double ms) { return static_cast<std::int64_t>(ms * 1e6); }

TEST(PageLatency, TheEstimateIsTheMedianOfTheRecentPagesWithinItsBounds) {
  struct Case {
    const char* what;
    std::vector<std::int64_t> pages;  // in the order shown
    std::chrono::nanoseconds estimate;
  };
  const Case cases[] = {
      {"no page yet", {}, 0ns},
      {"one page", {Ms(1.7)}, 1700us},
      {"a page held back moves it little", {Ms(1.7), Ms(1.5), Ms(12), Ms(1.9), Ms(1.6)}, 1700us},
      {"an even count takes the smaller middle", {Ms(2), Ms(1)}, 1ms},
      {"never more than the most", {Ms(6), Ms(7), Ms(9)}, Tpagelatency::kMostEarly},
      {"never below zero", {-Ms(3), -Ms(1), Ms(2)}, 0ns},
      {"only the last nine count",
       {Ms(3), Ms(3), Ms(3), Ms(3), Ms(3), Ms(1), Ms(1), Ms(1), Ms(1), Ms(1), Ms(3), Ms(3), Ms(3),
        Ms(3)},
       1ms},
  };
  for (const Case& c : cases) {
    Tpagelatency latency;
    for (const std::int64_t ns : c.pages) latency.Add(ns);
    EXPECT_EQ(latency.Estimate(), c.estimate) << c.what;
  }
}

}  // namespace
}  // namespace vantiro::runner
