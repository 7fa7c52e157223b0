/*
 * Keeps the record as one growing byte string with a line count beside it, and passes lines and
 * completed steps on to the listener, if one is set.
 */
#include "record/session_record.h"

#include "record/record_lines.h"
#include "text/line_breaks.h"

namespace vantiro {

// No listener can be set yet, so one that follows later has to take this line from Bytes().
Tsessionrecord::Tsessionrecord() { AddLine(recordlines::kProduct); }

void Tsessionrecord::AddLine(std::string_view text) {
  bytes_.append(text).append(kLineBreak);
  ++lines_;
  if (listener_ != nullptr) listener_->LineAdded(text);
}

void Tsessionrecord::CompleteStep() {
  if (listener_ != nullptr) listener_->StepComplete();
}

std::int64_t Tsessionrecord::LineCount() const { return lines_; }

std::string Tsessionrecord::LineAt(std::int64_t i) const {
  if (i < 0 || i >= lines_) return {};
  // Lines hold no break, so line i begins after the i-th CR LF.
  std::size_t begin = 0;
  // For i = 1 a single find passes the product line; a later line costs a longer walk.
  for (; i > 0; --i) begin = bytes_.find(kLineBreak, begin) + kLineBreak.size();
  return bytes_.substr(begin, bytes_.find(kLineBreak, begin) - begin);
}

}  // namespace vantiro
