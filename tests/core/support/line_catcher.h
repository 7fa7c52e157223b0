#pragma once
// Follows an append-only list of lines the way a journal does, writing down each line and each
// completed step ("|step") in order.
#include <string>
#include <string_view>
#include <vector>

#include "text/line_listener.h"

namespace vantiro::testing {

class LineCatcher final : public LineListener {
 public:
  std::vector<std::string> seen;
  void LineAdded(std::string_view line) override { seen.emplace_back(line); }
  void StepComplete() override { seen.emplace_back("|step"); }
};

}  // namespace vantiro::testing
