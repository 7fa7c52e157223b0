#pragma once
// A generator that gives the draws it was given, in order, and writes down what was asked of it
// ("Below 11", "Reseed"), so that a test fixes every draw and sees the bounds asked.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "random/random.h"

namespace vantiro::testing {

class ScriptedRandom final : public Trandom {
 public:
  std::vector<std::string> asked;

  void Push(std::initializer_list<std::int32_t> draws) { draws_.insert(draws_.end(), draws); }
  void Push(const std::vector<std::int32_t>& draws) {
    draws_.insert(draws_.end(), draws.begin(), draws.end());
  }
  std::size_t Left() const { return draws_.size(); }

  std::int32_t Below(std::int32_t n) override {
    asked.push_back("Below " + std::to_string(n));
    if (draws_.empty()) {
      ADD_FAILURE() << "a draw below " << n << " was asked for and none was scripted";
      return 0;
    }
    const std::int32_t draw = draws_.front();
    draws_.pop_front();
    EXPECT_TRUE(draw >= 0 && draw < n) << "scripted draw " << draw << " for a draw below " << n;
    return draw;
  }
  void Reseed() override { asked.push_back("Reseed"); }

 private:
  std::deque<std::int32_t> draws_;
};

}  // namespace vantiro::testing
