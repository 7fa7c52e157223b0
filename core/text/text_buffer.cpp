#include "text/text_buffer.h"

#include <algorithm>
#include <cstdint>

#include "text/line_breaks.h"
#include "text/page_release.h"

namespace vantiro {

TextBuffer::TextBuffer() : starts_{0} {}

namespace {

// The bytes indexed between two looks at whether the work is to be abandoned.
constexpr std::size_t kIndexPiece = 4 * 1024 * 1024;

}  // namespace

TextBuffer::TextBuffer(std::string bytes) : text_(std::move(bytes)) { Reindex(); }

std::optional<TextBuffer> TextBuffer::Indexed(std::string bytes, const StopFlag& stop) {
  std::optional<TextBuffer> text(std::in_place);
  text->text_ = std::move(bytes);
  if (!text->Reindex(stop)) return std::nullopt;
  return text;
}

std::size_t TextBuffer::SegmentEnd(std::int64_t i) const {
  const auto index = static_cast<std::size_t>(i);
  return index + 1 < starts_.size() ? starts_[index + 1] - kLineBreak.size() : text_.size();
}

std::string_view TextBuffer::SegmentView(std::int64_t i) const {
  return std::string_view(text_).substr(SegmentStart(i), SegmentLength(i));
}

std::int64_t TextBuffer::SegmentOf(std::size_t offset) const {
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
  return static_cast<std::int64_t>(after - starts_.begin()) - 1;
}

bool TextBuffer::InsideBreak(std::size_t offset) const {
  return offset > 0 && offset < text_.size() && text_[offset - 1] == '\r' && text_[offset] == '\n';
}

void TextBuffer::Replace(std::size_t offset, std::size_t count, std::string_view bytes) {
  // Only the breaks within two bytes of the replaced span can appear or vanish: a segment start s
  // follows the break at s - 2 and s - 1. Starts in [offset, offset + count + 2] are dropped and
  // found anew in the changed text; the starts after them move by the change in length.
  const std::size_t inserted = bytes.size();
  text_.replace(offset, count, bytes);
  const auto first = std::lower_bound(starts_.begin() + 1, starts_.end(), offset);
  const auto last = std::upper_bound(first, starts_.end(), offset + count + 2);
  for (auto it = last; it != starts_.end(); ++it) *it = *it - count + inserted;
  std::vector<std::size_t> found;
  // A start at or before the limit has its LF before it: the scan never looks further.
  const std::string_view near = std::string_view(text_).substr(0, offset + inserted + 2);
  for (std::size_t at = offset >= 2 ? offset - 2 : 0;
       (at = NextLineStart(near, at)) != std::string_view::npos;) {
    found.push_back(at);
  }
  if (static_cast<std::size_t>(last - first) >= found.size()) {
    std::copy(found.begin(), found.end(), first);
    starts_.erase(first + static_cast<std::ptrdiff_t>(found.size()), last);
  } else {
    std::copy(found.begin(), found.begin() + (last - first), first);
    starts_.insert(last, found.begin() + (last - first), found.end());
  }
}

void TextBuffer::Append(std::string_view bytes) {
  const std::size_t old = text_.size();
  text_.append(bytes);
  // A break may straddle the old end when the text ended with a lone CR.
  for (std::size_t at = old == 0 ? 0 : old - 1;
       (at = NextLineStart(text_, at)) != std::string_view::npos;) {
    starts_.push_back(at);
  }
}


void TextBuffer::Release() {
  ReleasePages(text_.data(), text_.capacity());
  ReleasePages(starts_.data(), starts_.capacity() * sizeof(std::size_t));
  std::string().swap(text_);
  std::vector<std::size_t>{0}.swap(starts_);
}

bool TextBuffer::Reindex(const StopFlag& stop) {
  // Whether to abandon, looked at once every piece of the text.
  std::size_t nextLook = kIndexPiece;
  auto abandoned = [&](std::size_t at) {
    if (at < nextLook) return false;
    nextLook = at + kIndexPiece;
    return stop.StopRequested();
  };
  // The offsets are counted first and take their room at once: a long text then costs one
  // allocation rather than a series of doublings.
  std::size_t segments = 1;
  for (std::size_t at = 0; (at = NextLineStart(text_, at)) != std::string_view::npos;) {
    if (abandoned(at)) return false;
    ++segments;
  }
  starts_.clear();
  starts_.reserve(segments);
  starts_.push_back(0);
  nextLook = kIndexPiece;
  for (std::size_t at = 0; (at = NextLineStart(text_, at)) != std::string_view::npos;) {
    if (abandoned(at)) return false;
    starts_.push_back(at);
  }
  return !stop.StopRequested();
}

}  // namespace vantiro
