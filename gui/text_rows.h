#pragma once
// A text laid out in rows at a width, for a box that draws only the rows it shows. Each segment
// (line) is cut into pieces of at most kPieceBytes bytes, each laid out alone and wrapped at the
// width (at word boundaries where a word fits, anywhere otherwise), so that laying out any row
// costs at most one piece whatever the length of its line. A row is named by its segment, its
// piece in the segment and its row in the piece; rows are visited one after another from any
// row, so that nothing is ever laid out beyond what is drawn or walked through.
#include <QFont>
#include <QTextLayout>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "text/text_buffer.h"

namespace vantiro::gui {

struct RowPlace {
  std::int64_t segment = 0;
  std::int64_t piece = 0;
  int row = 0;
  auto operator<=>(const RowPlace&) const = default;
};

class TextRows {
 public:
  // The most bytes of a line laid out together.
  static constexpr std::size_t kPieceBytes = 2048;

  // text must outlive the rows; call Forget after every change of it.
  explicit TextRows(const TextBuffer& text);

  void SetFont(const QFont& font);
  // The width rows wrap at, in pixels.
  void SetWidth(int width);
  // Drops every layout: the text changed.
  void Forget();

  int RowHeight() const { return rowHeight_; }
  std::int64_t PieceCount(std::int64_t segment) const;
  // The offset in the text of a piece's first byte.
  std::size_t PieceStart(std::int64_t segment, std::int64_t piece) const;
  // A piece laid out, its rows placed one under another from 0, RowHeight() apart.
  std::shared_ptr<const QTextLayout> Layout(std::int64_t segment, std::int64_t piece) const;
  int RowCount(std::int64_t segment, std::int64_t piece) const;

  std::optional<RowPlace> Next(const RowPlace& place) const;
  std::optional<RowPlace> Previous(const RowPlace& place) const;
  RowPlace First() const { return {}; }
  RowPlace Last() const;
  // The nearest row that exists, for a place named before the text or the width changed.
  RowPlace Valid(RowPlace place) const;

  // The row an offset stands on (an offset where a row wraps stands at the start of the next).
  RowPlace RowOf(std::size_t offset) const;
  // The offset nearest to x (pixels from the rows' left edge) on a row.
  std::size_t OffsetAt(const RowPlace& place, qreal x) const;
  // The x of an offset on its row.
  qreal XOf(std::size_t offset) const;
  // The offsets of a row's first byte, and of the place after its last one where the caret ends
  // the row (before the first byte of the next row when the line goes on).
  std::size_t RowStart(const RowPlace& place) const;
  std::size_t RowEnd(const RowPlace& place) const;

 private:
  const TextBuffer& text_;
  QFont font_;
  int width_ = 1;
  int rowHeight_ = 1;
  mutable std::unordered_map<std::size_t, std::shared_ptr<const QTextLayout>> layouts_;
};

}  // namespace vantiro::gui
