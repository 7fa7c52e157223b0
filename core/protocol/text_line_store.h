#pragma once
// A protocol text held in memory (a TextBuffer): every segment is found in constant time,
// appending costs amortised constant time, and bytes can be replaced anywhere, as a text box's
// edits by hand do. Besides the protocol's change handler, an observer (the box that shows the
// text) hears what each change did, and once the handler has run.
#include <cstddef>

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

 private:
  void Changed(const Change& change);

  TextBuffer text_;
  std::function<void()> changed_;
  std::function<void(const Change&)> observer_;
  std::function<void()> after_;
};

}  // namespace vantiro
