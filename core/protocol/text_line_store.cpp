#include "protocol/text_line_store.h"

#include <cstring>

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

void TextLineStore::Append(std::string_view bytes) {
  const std::size_t old = text_.size();
  text_.append(bytes);
  // A break may straddle the old end when the text ended with a lone CR.
  IndexFrom(old == 0 ? 0 : old - 1);
  if (changed_) changed_();
}

void TextLineStore::Assign(std::string_view bytes) {
  text_.assign(bytes);
  starts_.assign(1, 0);
  IndexFrom(0);
  if (changed_) changed_();
}

void TextLineStore::SetChangeHandler(std::function<void()> handler) {
  changed_ = std::move(handler);
}

void TextLineStore::IndexFrom(std::size_t offset) {
  const char* data = text_.data();
  const std::size_t size = text_.size();
  std::size_t i = offset;
  while (i + 1 < size) {
    const void* cr = std::memchr(data + i, '\r', size - i - 1);
    if (cr == nullptr) break;
    i = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
    if (data[i + 1] == '\n') {
      starts_.push_back(i + 2);
      i += 2;
    } else {
      ++i;
    }
  }
}

}  // namespace vantiro
