#pragma once
// A protocol text held in memory (a TextBuffer): every segment is found in constant time,
// appending costs amortised constant time, and bytes can be replaced anywhere, as a text box's
// edits by hand do. Besides the protocol's change handler, an observer (the box that shows the
// text) hears what each change did, and once the handler has run.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "protocol/line_store.h"
#include "text/text_buffer.h"

namespace vantiro {

class TextLineStore final : public LineStore {
 public:
  // What a change did: removed bytes at offset were replaced by inserted ones; whole when the
  // whole text was replaced.
  struct Change {
    std::size_t offset = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;
    bool whole = false;
  };

  std::int64_t SegmentCount() const override;
  std::string Segment(std::int64_t i) const override;
  bool LastSegmentEmpty() const override;
  std::string Text() const override;
  bool HoldsText(std::string_view bytes) const override;
  void Append(std::string_view bytes) override;
  void Assign(std::string_view bytes) override;
  void Take(std::string&& bytes) override;
  void TakeText(TextBuffer& text) override;
  void SetChangeHandler(std::function<void()> handler) override;

  // Replaces count bytes at offset (offset + count <= the text's size) by bytes.
  void Replace(std::size_t offset, std::size_t count, std::string_view bytes);
  const TextBuffer& Buffer() const { return text_; }
  // Called at every change: before with what it did, ahead of the change handler, and after,
  // once the change handler has run.
  void SetObserver(std::function<void(const Change&)> before, std::function<void()> after = {});
  // Called before every change touches the text, so that whoever reads the bytes on another
  // thread stops doing so first.
  void SetChangeGuard(std::function<void()> guard) { guard_ = std::move(guard); }
  // Counts the changes: equal revisions mean the same text.
  std::uint64_t Revision() const { return revision_; }

 private:
  void Changing();
  void Changed(const Change& change);

  TextBuffer text_;
  std::function<void()> changed_;
  std::function<void(const Change&)> observer_;
  std::function<void()> after_;
  std::function<void()> guard_;
  std::uint64_t revision_ = 0;
};

}  // namespace vantiro
