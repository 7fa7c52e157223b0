#pragma once
// The layout of a protocol box's text. It lays out the lines of a plain text as Qt's own
// plain-text layout does, but keeps no record of the widest line: Qt's layout, when the line it
// holds for the widest grows narrower, measures every line of the whole text again (and first
// makes a layout for each), which costs most of a second with hundreds of thousands of lines. A
// protocol box wraps its lines at its width and has no horizontal scroll bar, so the widest line
// is of no use to it.
#include <QPlainTextDocumentLayout>

namespace vantiro::gui {

class PlainTextLayout final : public QPlainTextDocumentLayout {
 public:
  explicit PlainTextLayout(QTextDocument* document);

  QRectF blockBoundingRect(const QTextBlock& block) const override;

 protected:
  void documentChanged(int from, int charsRemoved, int charsAdded) override;

 private:
  // Breaks the block's text into lines of the text width, one below the other.
  void LayOut(const QTextBlock& block) const;

  int blockCount_;  // the document's blocks when the last change was taken in
};

}  // namespace vantiro::gui
