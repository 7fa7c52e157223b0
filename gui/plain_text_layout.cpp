#include "gui/plain_text_layout.h"

#include <algorithm>

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <climits>
#include <cmath>

namespace vantiro::gui {

PlainTextLayout::PlainTextLayout(QTextDocument* document)
    : QPlainTextDocumentLayout(document), blockCount_(document->blockCount()) {}

void PlainTextLayout::LayOut(const QTextBlock& block) const {
  QTextDocument* document = this->document();
  const qreal margin = document->documentMargin();
  QTextLayout* layout = block.layout();
  const QTextOption option = document->defaultTextOption();
  layout->setTextOption(option);
  // The width the box gives its text: Qt's layout tells it only as the frame's width, which is
  // that width once the box has been shown (and nothing before).
  const qreal width = frameBoundingRect(nullptr).width();
  qreal room = width > 0 ? width : qreal(INT_MAX);
  room -= 2 * margin;
  if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators) {
    room -= QFontMetrics(block.charFormat().font()).horizontalAdvance(QChar(0x21B5));
  }
  qreal top = 0;
  layout->beginLayout();
  for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
    line.setLeadingIncluded(true);
    line.setLineWidth(room);
    line.setPosition(QPointF(margin, top));
    top += line.height();
    if (line.leading() < 0) top += std::ceil(line.leading());
  }
  layout->endLayout();

  const int linesBefore = document->lineCount();
  QTextBlock(block).setLineCount(block.isVisible() ? layout->lineCount() : 0);
  if (document->lineCount() != linesBefore) {
    emit const_cast<PlainTextLayout*>(this)->documentSizeChanged(documentSize());
  }
}

QRectF PlainTextLayout::blockBoundingRect(const QTextBlock& block) const {
  // Laid out here first, Qt's own layout finds the block laid out and leaves it as it is.
  if (block.isValid() && block.layout()->lineCount() == 0) LayOut(block);
  return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void PlainTextLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
  QTextDocument* document = this->document();
  const int blocks = document->blockCount();
  const QTextBlock first = document->findBlock(from);
  const QTextBlock last = document->findBlock(std::max(0, from + charsRemoved + charsAdded - 1));
  // A change inside one line: that line is laid out again and, while its height stays, only it
  // is redrawn. Every other change is Qt's own, which lays nothing out itself.
  if (first == last && blocks == blockCount_ && first.isValid() && first.length() > 0) {
    const qreal before = blockBoundingRect(first).height();
    first.layout()->clearLayout();
    LayOut(first);
    if (blockBoundingRect(first).height() == before) {
      emit updateBlock(first);
    } else {
      emit update(QRectF(0., -document->documentMargin(), 1000000000., 1000000000.));
    }
    return;
  }
  QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
  blockCount_ = blocks;
}

}  // namespace vantiro::gui
