#pragma once
// Where a protocol's text lives. The text is seen as segments: the pieces between its CR LF
// breaks, so a text with k breaks has k + 1 segments and the empty text is one empty segment.
// An in-memory text (TextLineStore) implements it for the core alone; each program's text box
// implements it too, so that the box IS the protocol, with no second copy.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "text/text_buffer.h"

namespace vantiro {

class LineStore {
 public:
  virtual ~LineStore() = default;

  // Number of segments, at least 1.
  virtual std::int64_t SegmentCount() const = 0;
  // Segment i (0 <= i < SegmentCount()) as Windows-1252 bytes, without its break.
  virtual std::string Segment(std::int64_t i) const = 0;
  // True when the last segment is empty: the text is empty or ends with a break.
  virtual bool LastSegmentEmpty() const = 0;
  // The whole text as bytes, segments joined by CR LF.
  virtual std::string Text() const = 0;
  // True when the whole text is bytes. A store that can compare in place overrides this to spare
  // the copy of a long text.
  virtual bool HoldsText(std::string_view bytes) const { return Text() == bytes; }

  // Adds bytes (whose breaks are CR LF) at the end of the text.
  virtual void Append(std::string_view bytes) = 0;
  // Replaces the whole text by bytes (whose breaks are CR LF).
  virtual void Assign(std::string_view bytes) = 0;
  // As Assign, taking the bytes over where the store can keep them as they are (a long text is
  // then not copied).
  virtual void Take(std::string&& bytes) { Assign(bytes); }
  // As Take, for a text already indexed (built away from the store, e.g. on another thread). text
  // is left holding the store's former text, so that the caller chooses where it is freed.
  virtual void TakeText(TextBuffer& text) {
    TextBuffer former(Text());
    Take(std::string(text.Text()));
    text = std::move(former);
  }

  // Called after every change of the text, by Append and Assign as by any other edit the store
  // allows (a text box's edits by hand).
  virtual void SetChangeHandler(std::function<void()> handler) = 0;
};

}  // namespace vantiro
