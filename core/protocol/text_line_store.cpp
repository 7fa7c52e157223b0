#include "protocol/text_line_store.h"

#include "text/line_breaks.h"

namespace vantiro {

TextLineStore::TextLineStore() : starts_{0} {}

std::int64_t TextLineStore::SegmentCount() const {
  return static_cast<std::int64_t>(starts_.size());
}

std::string TextLineStore::Segment(std::int64_t i) const {
  const auto index = static_cast<std::size_t>(i);
  const std::size_t begin = starts_[index];
  const std::size_t end =
      index + 1 < starts_.size() ? starts_[index + 1] - kLineBreak.size() : text_.size();
  return text_.substr(begin, end - begin);
}

bool TextLineStore::LastSegmentEmpty() const { return starts_.back() == text_.size(); }

std::string TextLineStore::Text() const { return text_; }

bool TextLineStore::HoldsText(std::string_view bytes) const { return text_ == bytes; }

void TextLineStore::Append(std::string_view bytes) {
  const std::size_t old = text_.size();
  text_.append(bytes);
  // A break may straddle the old end when the text ended with a lone CR.
  IndexFrom(old == 0 ? 0 : old - 1);
  if (changed_) changed_();
}

void TextLineStore::Assign(std::string_view bytes) {
  text_.assign(bytes);
  Reindex();
}

void TextLineStore::Take(std::string&& bytes) {
  text_ = std::move(bytes);
  Reindex();
}

void TextLineStore::Reindex() {
  // The offsets are counted first and take their room at once: a long text then costs one
  // allocation rather than a series of doublings.
  std::size_t segments = 1;
  for (std::size_t at = 0; (at = NextLineStart(text_, at)) != std::string_view::npos;) ++segments;
  starts_.clear();
  starts_.reserve(segments);
  starts_.push_back(0);
  IndexFrom(0);
  if (changed_) changed_();
}

void TextLineStore::SetChangeHandler(std::function<void()> handler) {
  changed_ = std::move(handler);
}

void TextLineStore::IndexFrom(std::size_t offset) {
  for (std::size_t at = offset; (at = NextLineStart(text_, at)) != std::string_view::npos;) {
    starts_.push_back(at);
  }
}

}  // namespace vantiro
