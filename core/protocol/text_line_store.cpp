/*
 * Edits the held text inside one bracket: Changing runs the guard while the old bytes still stand,
 * the buffer is altered, then Changed tells the listeners. Reads go straight to the buffer and
 * signal nothing. Assign reaches the bracket through Take.
 */
#include "protocol/text_line_store.h"

namespace vantiro {

std::int64_t TextLineStore::SegmentCount() const { return text_.SegmentCount(); }

std::string TextLineStore::Segment(std::int64_t i) const {
  return std::string(text_.SegmentView(i));
}

bool TextLineStore::LastSegmentEmpty() const {
  return text_.SegmentLength(text_.SegmentCount() - 1) == 0;
}

std::string TextLineStore::Text() const { return text_.Text(); }

bool TextLineStore::HoldsText(std::string_view bytes) const { return text_.View() == bytes; }

void TextLineStore::Append(std::string_view bytes) {
  Changing();
  // Taken before the append, since the old end is where the bytes land: 5 bytes added to 10 give
  // offset 10, removed 0, inserted 5.
  const std::size_t old = text_.Size();
  text_.Append(bytes);
  Changed({old, 0, bytes.size(), false});
}

void TextLineStore::Assign(std::string_view bytes) { Take(std::string(bytes)); }

void TextLineStore::Take(std::string&& bytes) {
  Changing();
  text_ = TextBuffer(std::move(bytes));
  // The size comes from text_ because bytes has been moved from; removed stays 0 whatever was
  // dropped, so observers must go by whole.
  Changed({0, 0, text_.Size(), true});
}

void TextLineStore::TakeText(TextBuffer& text) {
  Changing();
  std::swap(text_, text);
  Changed({0, 0, text_.Size(), true});
}

void TextLineStore::Replace(std::size_t offset, std::size_t count, std::string_view bytes) {
  Changing();
  text_.Replace(offset, count, bytes);
  Changed({offset, count, bytes.size(), false});
}

void TextLineStore::SetChangeHandler(std::function<void()> handler) {
  changed_ = std::move(handler);
}

void TextLineStore::SetObserver(std::function<void(const Change&)> before,
                                std::function<void()> after) {
  observer_ = std::move(before);
  after_ = std::move(after);
}

void TextLineStore::Changing() {
  if (guard_) guard_();
}

void TextLineStore::Changed(const Change& change) {
  // Raised first, so that every callback below already reads the new revision.
  ++revision_;
  if (observer_) observer_(change);
  if (changed_) changed_();
  if (after_) after_();
}

}  // namespace vantiro
