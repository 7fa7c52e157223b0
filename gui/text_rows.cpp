/*
 * Maps between byte offsets in the text and the wrapped rows on screen, without laying out the
 * whole text. Each line is cut into pieces of at most kPieceBytes, and a piece is laid out only
 * when one of its rows is asked for, then kept under its start offset. Stepping, clamping and hit
 * testing all go through Layout. The kept layouts are not checked against the text, so Forget must
 * run after the text changes, as it does here after a new font or width.
 */
#include "gui/text_rows.h"

#include <QFontMetricsF>
#include <QTextOption>
#include <QtMath>
#include <algorithm>

#include "gui/cp1252_qstring.h"

namespace vantiro::gui {
namespace {

// Layouts kept at once; beyond it they are all dropped and laid out again as needed.
constexpr std::size_t kKeptLayouts = 512;

}  // namespace

TextRows::TextRows(const TextBuffer& text) : text_(text) { SetFont(QFont()); }

void TextRows::SetFont(const QFont& font) {
  font_ = font;
  // Rounded up to whole pixels and at least 1, so that rows never overlap and the height can be
  // divided by.
  rowHeight_ = std::max(1, qCeil(QFontMetricsF(font_).height()));
  Forget();
}

void TextRows::SetWidth(int width) {
  if (width == width_) return;
  width_ = std::max(1, width);
  Forget();
}

void TextRows::Forget() { layouts_.clear(); }

// Rounds up: a line of exactly kPieceBytes is one piece, and one byte more makes two. An empty
// line still has one piece, so that it has a row for the caret.
std::int64_t TextRows::PieceCount(std::int64_t segment) const {
  const std::size_t length = text_.SegmentLength(segment);
  return std::max<std::int64_t>(
      1, static_cast<std::int64_t>((length + kPieceBytes - 1) / kPieceBytes));
}

std::size_t TextRows::PieceStart(std::int64_t segment, std::int64_t piece) const {
  return text_.SegmentStart(segment) + static_cast<std::size_t>(piece) * kPieceBytes;
}

// The caller shares ownership, so its layout stays valid even if a later call empties the cache.
// Layout positions serve as byte offsets within the piece, since each Windows-1252 byte becomes
// one QChar.
std::shared_ptr<const QTextLayout> TextRows::Layout(std::int64_t segment,
                                                    std::int64_t piece) const {
  const std::size_t start = PieceStart(segment, piece);
  if (const auto found = layouts_.find(start); found != layouts_.end()) return found->second;
  const std::size_t end = std::min(text_.SegmentEnd(segment), start + kPieceBytes);
  auto layout = std::make_shared<QTextLayout>(
      QStringFromCp1252(text_.View().substr(start, end - start)), font_);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  layout->beginLayout();
  for (int row = 0;; ++row) {
    QTextLine line = layout->createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width_);
    // Rows sit at whole multiples of the row height, whatever height the line itself reports.
    line.setPosition(QPointF(0, static_cast<qreal>(row) * rowHeight_));
  }
  layout->endLayout();
  if (layouts_.size() >= kKeptLayouts) layouts_.clear();
  layouts_.emplace(start, layout);
  return layout;
}

int TextRows::RowCount(std::int64_t segment, std::int64_t piece) const {
  return std::max(1, Layout(segment, piece)->lineCount());
}

std::optional<RowPlace> TextRows::Next(const RowPlace& place) const {
  if (place.row + 1 < RowCount(place.segment, place.piece)) {
    return RowPlace{place.segment, place.piece, place.row + 1};
  }
  if (place.piece + 1 < PieceCount(place.segment))
    return RowPlace{place.segment, place.piece + 1, 0};
  if (place.segment + 1 < text_.SegmentCount()) return RowPlace{place.segment + 1, 0, 0};
  return std::nullopt;
}

// Going back from the first row of segment 5 gives the last row of the last piece of segment 4;
// the very first row has none before it.
std::optional<RowPlace> TextRows::Previous(const RowPlace& place) const {
  if (place.row > 0) return RowPlace{place.segment, place.piece, place.row - 1};
  RowPlace before{place.segment, place.piece - 1, 0};
  if (place.piece == 0) {
    if (place.segment == 0) return std::nullopt;
    before.segment = place.segment - 1;
    before.piece = PieceCount(before.segment) - 1;
  }
  before.row = RowCount(before.segment, before.piece) - 1;
  return before;
}

RowPlace TextRows::Last() const {
  RowPlace last{text_.SegmentCount() - 1, 0, 0};
  last.piece = PieceCount(last.segment) - 1;
  last.row = RowCount(last.segment, last.piece) - 1;
  return last;
}

// Clamps from the outside in, because the piece's range depends on the segment and the row's on
// both.
RowPlace TextRows::Valid(RowPlace place) const {
  if (place.segment >= text_.SegmentCount()) return Last();
  place.segment = std::max<std::int64_t>(0, place.segment);
  place.piece = std::clamp<std::int64_t>(place.piece, 0, PieceCount(place.segment) - 1);
  place.row = std::clamp(place.row, 0, RowCount(place.segment, place.piece) - 1);
  return place;
}

RowPlace TextRows::RowOf(std::size_t offset) const {
  RowPlace place;
  place.segment = text_.SegmentOf(offset);
  const std::size_t inSegment =
      std::min(offset, text_.SegmentEnd(place.segment)) - text_.SegmentStart(place.segment);
  // The end of a line exactly two pieces long divides to piece 2, which does not exist, so it is
  // held to piece 1, the last.
  place.piece = std::min<std::int64_t>(static_cast<std::int64_t>(inSegment / kPieceBytes),
                                       PieceCount(place.segment) - 1);
  const auto layout = Layout(place.segment, place.piece);
  const int inPiece = static_cast<int>(offset - PieceStart(place.segment, place.piece));
  const QTextLine line = layout->lineForTextPosition(inPiece);
  // An offset past the piece's text, such as one inside the line break, finds no row and counts as
  // on the last one.
  place.row = line.isValid() ? line.lineNumber() : std::max(0, layout->lineCount() - 1);
  return place;
}

std::size_t TextRows::OffsetAt(const RowPlace& place, qreal x) const {
  const auto layout = Layout(place.segment, place.piece);
  const std::size_t start = PieceStart(place.segment, place.piece);
  if (place.row >= layout->lineCount()) return start;
  const QTextLine line = layout->lineAt(place.row);
  const auto inPiece = static_cast<std::size_t>(line.xToCursor(x));
  // Held to RowEnd, so that a click to the right of a wrapped row does not put the caret on the
  // row below.
  return std::min(start + inPiece, RowEnd(place));
}

qreal TextRows::XOf(std::size_t offset) const {
  const RowPlace place = RowOf(offset);
  const auto layout = Layout(place.segment, place.piece);
  if (place.row >= layout->lineCount()) return 0;
  return layout->lineAt(place.row).cursorToX(
      static_cast<int>(offset - PieceStart(place.segment, place.piece)));
}

std::size_t TextRows::RowStart(const RowPlace& place) const {
  const auto layout = Layout(place.segment, place.piece);
  const std::size_t start = PieceStart(place.segment, place.piece);
  if (place.row >= layout->lineCount()) return start;
  return start + static_cast<std::size_t>(layout->lineAt(place.row).textStart());
}

std::size_t TextRows::RowEnd(const RowPlace& place) const {
  const auto layout = Layout(place.segment, place.piece);
  const std::size_t start = PieceStart(place.segment, place.piece);
  if (place.row >= layout->lineCount()) return start;
  const QTextLine line = layout->lineAt(place.row);
  const std::size_t end = start + static_cast<std::size_t>(line.textStart() + line.textLength());
  // The end of a row that the line continues after is the start of the next row: the caret
  // stays on this row one byte before it.
  const bool lastOfLine =
      place.row + 1 >= layout->lineCount() && place.piece + 1 >= PieceCount(place.segment);
  // A row holding bytes 0 to 9 of a longer line ends at 9, since RowOf puts offset 10 on the next
  // row; as the line's last row it would end at 10. An empty row keeps its end, which would
  // otherwise fall before its start.
  return lastOfLine || end == RowStart(place) ? end : end - 1;
}

}  // namespace vantiro::gui
