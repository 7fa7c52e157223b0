#include "timing/page_latency.h"

#include <algorithm>
#include <vector>

namespace vantiro::runner {

void Tpagelatency::Add(std::int64_t ns) {
  kept_.push_back(ns);
  if (kept_.size() > kKept) kept_.pop_front();
}

std::chrono::nanoseconds Tpagelatency::Estimate() const {
  if (kept_.empty()) return std::chrono::nanoseconds{0};
  std::vector<std::int64_t> sorted(kept_.begin(), kept_.end());
  // The lower median where the count is even: the smaller estimate of the two.
  const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>((sorted.size() - 1) / 2);
  std::nth_element(sorted.begin(), middle, sorted.end());
  return std::clamp(std::chrono::nanoseconds{*middle}, std::chrono::nanoseconds{0}, kMostEarly);
}

}  // namespace vantiro::runner
