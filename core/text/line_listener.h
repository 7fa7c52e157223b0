#pragma once
// What follows an append-only list of lines as it grows: each line as it is appended, and the
// moments at which the lines so far complete a step worth keeping.
#include <string_view>

namespace vantiro {

class LineListener {
 public:
  virtual ~LineListener() = default;
  // A line (without its line break) was appended at the end of the list.
  virtual void LineAdded(std::string_view line) = 0;
  // The lines appended so far complete a step that must survive a crash.
  virtual void StepComplete() = 0;
};

}  // namespace vantiro
