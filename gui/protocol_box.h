#pragma once
// The multi-line text box that shows a protocol, and holds it: its store is the protocol's text,
// with no second copy. The box draws only the rows it shows (text_rows.h), so that a text of any
// size, with lines of any length, is shown and edited without delay.
//
// It holds only what Windows-1252 can hold: a character typed, composed, pasted or dropped that
// the code page lacks is replaced by its nearest mapping before it enters the box, so that what
// the box shows is what is saved. Enter and Shift+Enter start a new line (CR LF); Tab moves the
// focus on. Long lines wrap at the box's width, under an ever-present vertical scroll bar that
// counts lines; the wheel and the keys scroll row by row, within a long line too. The caret
// blinks; click, drag, Shift with the moving keys and Ctrl+A select; Ctrl+C, Ctrl+X, Ctrl+V copy,
// cut and paste; Ctrl+Z undoes and Ctrl+Y or Ctrl+Shift+Z redoes the edits by hand; the right
// button offers the same in a menu. The text is drawn in the box's font on its palette's Base
// colour.
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QMenu>
#include <cstddef>
#include <string>

#include "gui/text_rows.h"
#include "protocol/text_line_store.h"
#include "gui/edit_history.h"

namespace vantiro::gui {

class ProtocolBox : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit ProtocolBox(QWidget* parent = nullptr);
  ~ProtocolBox() override;

  // The text the box shows and edits.
  TextLineStore& store() { return store_; }
  const TextLineStore& store() const { return store_; }

  // The caret and the other end of the selection, as offsets in the text.
  std::size_t Caret() const { return caret_; }
  std::size_t Anchor() const { return anchor_; }
  // Places the caret (moved off the middle of a break), keeping the anchor where it is when
  // selecting, and scrolls it into view.
  void SetCaret(std::size_t offset, bool selecting = false);
  void MoveCaretToEnd() { SetCaret(store_.Buffer().Size()); }
  // The selected bytes, in the text's order.
  std::string SelectedBytes() const;
  // The first row shown.
  RowPlace TopRow() const { return top_; }
  // The caret's rectangle in the viewport.
  QRect CaretRect() const;

  void SelectAll();
  void Copy() const;
  void Cut();
  void Paste();
  void Undo();
  void Redo();
  // Empties the text.
  void Clear();
  // The menu the right button opens: undo, redo, cut, copy, paste, delete and select all, each
  // offered only when it can act.
  QMenu* CreateContextMenu();

 signals:
  // The text changed, and the protocol's change handler has run.
  void textChanged();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // What the text change did to the box: caret, rows, scroll range, history.
  void TextChanged(const TextLineStore::Change& change);
  // Replaces the selection by bytes (breaks as CR LF) and records it to be undone.
  void ReplaceSelection(const std::string& bytes, bool typing);
  // Replaces the selection by text as the box takes it in.
  void Insert(const QString& text, bool typing);
  // Deletes the selection, or from the caret to offset when nothing is selected.
  void DeleteTo(std::size_t offset);
  void ApplyEdit(const TextEdit& edit);
  // Handles the keys that move, select and edit; false for any other key.
  bool HandleEditingKey(QKeyEvent* event);
  bool IsEditingKey(QKeyEvent* event) const;

  // Caret moves.
  std::size_t CharacterStep(std::size_t offset, bool forward) const;
  std::size_t WordStep(std::size_t offset, bool forward) const;
  std::size_t RowStep(std::size_t offset, int rows);
  std::size_t OffsetAtPoint(const QPoint& point) const;

  // Scrolling.
  int VisibleRows() const;
  void ScrollRows(int rows);
  void ScrollToCaret();
  void SetTop(const RowPlace& top);
  void UpdateScrollBar();
  void OnScrollBarMoved(int value);
  void UpdateWidth();

  void RestartBlink();

  TextLineStore store_;
  TextRows rows_;
  EditHistory history_;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
  qreal goalX_ = -1;  // the x Up and Down keep, or -1 to take the caret's
  RowPlace top_;
  bool caretShown_ = true;
  bool scrolling_ = false;  // the box moves its scroll bar itself
  QBasicTimer blink_;
};

// Text as the box takes it in: line and paragraph separators become line breaks, and every other
// character Windows-1252 cannot hold becomes its nearest mapping.
QString ProtocolBoxInput(const QString& text);

}  // namespace vantiro::gui
