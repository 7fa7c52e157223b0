#pragma once
// How long the page that follows the end of a wait takes to reach the screen, from the tick that
// ended the wait to the page's time, judged from the last few such pages of the run. The tick
// that ends a wait comes early by this much, so that the page shows about when the wait is due to
// end rather than a drawing's length after it.
//
// The estimate is the median of the last kKept pages (a single page held back by the machine
// moves it little), never below zero and never above kMostEarly, so that a wait never ends
// more than that before its delay. With no page yet it is zero.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>

namespace vantiro::runner {

class Tpagelatency {
 public:
  static constexpr std::size_t kKept = 9;
  static constexpr std::chrono::nanoseconds kMostEarly = std::chrono::milliseconds{4};

  // A page shown took ns from the tick that ended its wait.
  void Add(std::int64_t ns);
  std::chrono::nanoseconds Estimate() const;

 private:
  std::deque<std::int64_t> kept_;
};

}  // namespace vantiro::runner
