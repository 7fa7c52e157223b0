#pragma once
// A text held as bytes with the offset at which each of its segments starts: the pieces between
// its CR LF breaks (k breaks give k + 1 segments; the empty text is one empty segment). Finding a
// segment, or the segment holding an offset, is a direct index or a binary search; appending costs
// amortised constant time; replacing bytes anywhere moves the bytes and offsets after the change
// once. The index costs one offset a segment beside the bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stop_flag.h"

namespace vantiro {

class TextBuffer {
 public:
  TextBuffer();
  explicit TextBuffer(std::string bytes);
  // As the constructor, indexing a piece at a time: when stop is requested between two pieces,
  // the work is abandoned and gives nothing.
  static std::optional<TextBuffer> Indexed(std::string bytes, const StopFlag& stop);

  std::size_t Size() const { return text_.size(); }
  std::string_view View() const { return text_; }
  const std::string& Text() const { return text_; }

  // Number of segments, at least 1.
  std::int64_t SegmentCount() const { return static_cast<std::int64_t>(starts_.size()); }
  // Offset of segment i's first byte, and the offset just past its last byte (before its break).
  std::size_t SegmentStart(std::int64_t i) const { return starts_[static_cast<std::size_t>(i)]; }
  std::size_t SegmentEnd(std::int64_t i) const;
  std::size_t SegmentLength(std::int64_t i) const { return SegmentEnd(i) - SegmentStart(i); }
  std::string_view SegmentView(std::int64_t i) const;
  // The segment an offset (0 <= offset <= Size()) stands in: the last segment starting at or
  // before it.
  std::int64_t SegmentOf(std::size_t offset) const;
  // True when offset falls between the CR and the LF of a break.
  bool InsideBreak(std::size_t offset) const;

  // Gives the memory of the bytes and of the index back to the system a few MiB at a time, and
  // leaves the text empty. Freeing a long text at once keeps the process's memory map locked for
  // milliseconds, which any other thread of the process that maps or unmaps memory then waits
  // for; in pieces, that wait is short.
  void Release();

  // Replaces count bytes at offset by bytes (offset + count <= Size()).
  void Replace(std::size_t offset, std::size_t count, std::string_view bytes);
  void Append(std::string_view bytes);

 private:
  // False when stop was requested before the index was whole.
  bool Reindex(const StopFlag& stop = StopFlag());

  std::string text_;
  std::vector<std::size_t> starts_;  // starts_[i]: offset of segment i
};

}  // namespace vantiro
