#pragma once
// A protocol text held in memory: the bytes and the offset at which each segment starts, so
// that every segment is found in constant time and appending costs amortised constant time.
#include <vector>

#include "protocol/line_store.h"

namespace vantiro {

class TextLineStore final : public LineStore {
 public:
  TextLineStore();

  std::int64_t SegmentCount() const override;
  std::string Segment(std::int64_t i) const override;
  bool LastSegmentEmpty() const override;
  std::string Text() const override;
  bool HoldsText(std::string_view bytes) const override;
  void Append(std::string_view bytes) override;
  void Assign(std::string_view bytes) override;
  void Take(std::string&& bytes) override;
  void SetChangeHandler(std::function<void()> handler) override;

 private:
  // Indexes the whole text anew, then signals the change.
  void Reindex();
  // Adds the segments that start after offset.
  void IndexFrom(std::size_t offset);

  std::string text_;
  std::vector<std::size_t> starts_;  // starts_[i]: offset of segment i
  std::function<void()> changed_;
};

}  // namespace vantiro
