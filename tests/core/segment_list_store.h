#pragma once
// The plainest store a protocol can live in: a list of segments, split anew at each change, with
// nothing but the required operations (the way a text box of paragraphs holds a text). The
// protocol's tests run on it as on TextLineStore, so that Tprotocol is seen to rely on nothing
// but what every store promises.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/line_store.h"

namespace vantiro::testkit {

class SegmentListStore final : public LineStore {
 public:
  std::int64_t SegmentCount() const override {
    return static_cast<std::int64_t>(segments_.size());
  }
  std::string Segment(std::int64_t i) const override {
    return segments_.at(static_cast<std::size_t>(i));
  }
  bool LastSegmentEmpty() const override { return segments_.back().empty(); }
  std::string Text() const override {
    std::string text = segments_.front();
    for (std::size_t i = 1; i < segments_.size(); ++i) text += "\r\n" + segments_[i];
    return text;
  }
  void Append(std::string_view bytes) override { Split(Text() + std::string(bytes)); }
  void Assign(std::string_view bytes) override { Split(std::string(bytes)); }
  void SetChangeHandler(std::function<void()> handler) override { changed_ = std::move(handler); }

 private:
  void Split(const std::string& text) {
    segments_.clear();
    std::size_t begin = 0;
    for (std::size_t at; (at = text.find("\r\n", begin)) != std::string::npos; begin = at + 2) {
      segments_.push_back(text.substr(begin, at - begin));
    }
    segments_.push_back(text.substr(begin));
    if (changed_) changed_();
  }

  std::vector<std::string> segments_{""};
  std::function<void()> changed_;
};

}  // namespace vantiro::testkit
