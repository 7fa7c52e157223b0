/*
 * Shows and edits a text of CP1252 bytes, wrapped at the box's width, with a caret, selection,
 * undo and painting of its own. Keys, mouse, clipboard and drops become byte offsets and edits;
 * user edits meet in ReplaceSelection, which changes store_ and records the step in history_,
 * while ApplyEdit replays recorded steps. store_ reports a change to TextChanged, which drops the
 * laid-out rows and carries caret_, anchor_ and top_ over to the new text. The selection lies
 * between anchor_ and caret_, in either order. Painting and scrolling start from top_, and rows_
 * translates between rows and offsets.
 */
#include "gui/protocol_box.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextCharFormat>
#include <algorithm>
#include <functional>

#include "gui/cp1252_qstring.h"
#include "text/line_breaks.h"

namespace vantiro::gui {
namespace {

// Space between the box's edges and its text, in pixels.
constexpr int kMargin = 4;
constexpr int kCaretWidth = 1;

// The texts of the right button's menu.
constexpr const char* kUndoText = "Desfazer";
constexpr const char* kRedoText = "Refazer";
constexpr const char* kCutText = "Recortar";
constexpr const char* kCopyText = "Copiar";
constexpr const char* kPasteText = "Colar";
constexpr const char* kDeleteText = "Excluir";
constexpr const char* kSelectAllText = "Selecionar tudo";

bool IsWordByte(char byte) { return QChar::fromLatin1(byte).isLetterOrNumber() || byte == '_'; }

// Text a key gives that the box takes in as typed: printable characters only.
bool IsTypedText(const QString& text) {
  if (text.isEmpty()) return false;
  return std::none_of(text.begin(), text.end(), [](QChar c) {
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
  });
}

}  // namespace

QString ProtocolBoxInput(const QString& text) {
  QString lines = text;
  // Done before Cp1252Holdable, as CP1252 has no codes for Qt's two separator characters.
  lines.replace(QChar::LineSeparator, u'\n').replace(QChar::ParagraphSeparator, u'\n');
  return Cp1252Holdable(lines);
}

// rows_ is built on the buffer of store_, so store_ must be declared before it in the class.
ProtocolBox::ProtocolBox(QWidget* parent) : QAbstractScrollArea(parent), rows_(store_.Buffer()) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  rows_.SetFont(font());
  store_.SetObserver([this](const TextLineStore::Change& change) { TextChanged(change); },
                     [this] { emit textChanged(); });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int value) { OnScrollBarMoved(value); });
  UpdateWidth();
  UpdateScrollBar();
}

// The observer's callbacks hold this box; they are taken away before its members and its signal
// go.
ProtocolBox::~ProtocolBox() { store_.SetObserver(nullptr); }

// --- the text and its edits ---------------------------------------------------------------------

void ProtocolBox::TextChanged(const TextLineStore::Change& change) {
  // First of all, since the calls below ask rows_ about the new text and must not get rows of the
  // old one.
  rows_.Forget();
  if (change.whole) {
    // Nothing recorded fits a text replaced as a whole: undo steps hold offsets into the old one.
    caret_ = anchor_ = 0;
    top_ = RowPlace{};
    history_.Clear();
  } else {
    // Offsets after the change move with it; offsets inside what was removed go to its start.
    auto follow = [&](std::size_t offset) {
      // With 3 bytes at offset 10 replaced by 5, an offset of 20 becomes 22 and 13 becomes 15,
      // while 11 goes back to 10 and 4 stays.
      if (offset >= change.offset + change.removed)
        return offset - change.removed + change.inserted;
      return std::min(offset, change.offset);
    };
    caret_ = follow(caret_);
    anchor_ = follow(anchor_);
    top_ = rows_.Valid(top_);
  }
  // A negative goal means that none is kept; the next vertical move takes it anew from the caret.
  goalX_ = -1;
  UpdateScrollBar();
  viewport()->update();
}

// Puts bytes in place of the selection, or at the caret when nothing is selected; empty bytes
// delete. With nothing to remove and nothing to insert it returns early, so that no empty step
// enters the undo history.
void ProtocolBox::ReplaceSelection(const std::string& bytes, bool typing) {
  const std::size_t from = std::min(caret_, anchor_);
  const std::size_t to = std::max(caret_, anchor_);
  if (from == to && bytes.empty()) return;
  TextEdit edit{from, store_.Buffer().Text().substr(from, to - from), bytes};
  store_.Replace(from, to - from, bytes);
  history_.Record(std::move(edit), typing);
  SetCaret(from + bytes.size());
}

void ProtocolBox::Insert(const QString& text, bool typing) {
  const std::string bytes = Cp1252FromQString(ProtocolBoxInput(text));
  // Breaks are normalised before the text enters the store, because Copy looks for CR LF only.
  ReplaceSelection(HasLoneBreaks(bytes) ? NormaliseLineBreaks(bytes) : bytes, typing);
}

void ProtocolBox::DeleteTo(std::size_t offset) {
  // A selection is deleted as it stands and offset is ignored; without one, the stretch from the
  // caret to offset is selected first. Backspace at the text's start gives the caret's own offset,
  // and nothing happens.
  if (caret_ == anchor_) anchor_ = offset;
  ReplaceSelection({}, false);
}

void ProtocolBox::ApplyEdit(const TextEdit& edit) {
  // Goes to the store directly and not through ReplaceSelection, which would record the undo
  // itself as a new step.
  store_.Replace(edit.offset, edit.removed.size(), edit.inserted);
  SetCaret(edit.offset + edit.inserted.size());
}

std::string ProtocolBox::SelectedBytes() const {
  const std::size_t from = std::min(caret_, anchor_);
  return store_.Buffer().Text().substr(from, std::max(caret_, anchor_) - from);
}

void ProtocolBox::SelectAll() {
  anchor_ = 0;
  caret_ = store_.Buffer().Size();
  ScrollToCaret();
  viewport()->update();
}

void ProtocolBox::Copy() const {
  if (caret_ == anchor_) return;
  // The clipboard holds lines as other programs expect them here, ended by LF.
  QString text = QStringFromCp1252(SelectedBytes());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QGuiApplication::clipboard()->setText(text);
}

void ProtocolBox::Cut() {
  if (caret_ == anchor_) return;
  Copy();
  ReplaceSelection({}, false);
}

void ProtocolBox::Paste() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data != nullptr && data->hasText()) Insert(data->text(), false);
}

void ProtocolBox::Undo() {
  if (const auto edit = history_.Undo()) ApplyEdit(*edit);
}

void ProtocolBox::Redo() {
  if (const auto edit = history_.Redo()) ApplyEdit(*edit);
}

void ProtocolBox::Clear() { store_.Assign({}); }

// The enabled states are worked out once, for the moment the menu opens. The menu is a child of
// the box and lives as long as it does unless the caller arranges its deletion, as
// contextMenuEvent does.
QMenu* ProtocolBox::CreateContextMenu() {
  auto* menu = new QMenu(this);
  const bool selected = caret_ != anchor_;
  const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
  struct Item {
    const char* text;
    QKeySequence::StandardKey keys;
    bool enabled;
    std::function<void()> act;
  };
  const Item items[] = {
      {kUndoText, QKeySequence::Undo, history_.CanUndo(), [this] { Undo(); }},
      {kRedoText, QKeySequence::Redo, history_.CanRedo(), [this] { Redo(); }},
      {nullptr, {}, false, {}},
      {kCutText, QKeySequence::Cut, selected, [this] { Cut(); }},
      {kCopyText, QKeySequence::Copy, selected, [this] { Copy(); }},
      {kPasteText, QKeySequence::Paste, clipboard != nullptr && clipboard->hasText(),
       [this] { Paste(); }},
      {kDeleteText, QKeySequence::UnknownKey, selected, [this] { ReplaceSelection({}, false); }},
      {nullptr, {}, false, {}},
      {kSelectAllText, QKeySequence::SelectAll, store_.Buffer().Size() > 0,
       [this] { SelectAll(); }},
  };
  for (const Item& item : items) {
    if (item.text == nullptr) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromUtf8(item.text));
    action->setShortcut(QKeySequence(item.keys));
    action->setEnabled(item.enabled);
    connect(action, &QAction::triggered, this, item.act);
  }
  return menu;
}

void ProtocolBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = CreateContextMenu();
  // popup returns at once, so the menu has to outlive this function and deletes itself when
  // closed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

// --- the caret -----------------------------------------------------------------------------------

void ProtocolBox::SetCaret(std::size_t offset, bool selecting) {
  const TextBuffer& text = store_.Buffer();
  // An offset past the end is brought back to it, and one between the two bytes of a line break
  // goes before the break: with a break at 5 and 6, offset 6 becomes 5.
  offset = std::min(offset, text.Size());
  if (text.InsideBreak(offset)) --offset;
  caret_ = offset;
  if (!selecting) anchor_ = offset;
  ScrollToCaret();
  RestartBlink();
  viewport()->update();
}

std::size_t ProtocolBox::CharacterStep(std::size_t offset, bool forward) const {
  const TextBuffer& text = store_.Buffer();
  // SegmentEnd lies before the line break, so one step passes the whole break: in "ab", CR LF,
  // "cd" it goes from 2 to 4 and back. At either end of the text the offset comes back unchanged.
  const std::int64_t segment = text.SegmentOf(offset);
  if (forward) {
    if (offset < text.SegmentEnd(segment)) return offset + 1;
    return segment + 1 < text.SegmentCount() ? text.SegmentStart(segment + 1) : offset;
  }
  if (offset > text.SegmentStart(segment)) return offset - 1;
  return segment > 0 ? text.SegmentEnd(segment - 1) : offset;
}

std::size_t ProtocolBox::WordStep(std::size_t offset, bool forward) const {
  const TextBuffer& text = store_.Buffer();
  const std::int64_t segment = text.SegmentOf(offset);
  const std::size_t begin = text.SegmentStart(segment);
  const std::size_t end = text.SegmentEnd(segment);
  const std::string_view bytes = text.View();
  // A step stays within the line, except from its edge, where it crosses the break. In "foo, bar"
  // forward from 1 passes the rest of the word and the ", " to stop at 5; backward from 5 goes to
  // 0.
  if (forward) {
    // To the start of the next word, or to the line's end.
    if (offset == end) return CharacterStep(offset, true);
    while (offset < end && IsWordByte(bytes[offset])) ++offset;
    while (offset < end && !IsWordByte(bytes[offset])) ++offset;
    return offset;
  }
  // To the start of this or the previous word, or to the line's start.
  if (offset == begin) return CharacterStep(offset, false);
  while (offset > begin && !IsWordByte(bytes[offset - 1])) --offset;
  while (offset > begin && IsWordByte(bytes[offset - 1])) --offset;
  return offset;
}

std::size_t ProtocolBox::RowStep(std::size_t offset, int rows) {
  // The goal stays set through a run of vertical moves, so a short row on the way does not pull
  // the caret to the left for good.
  if (goalX_ < 0) goalX_ = rows_.XOf(offset);
  RowPlace place = rows_.RowOf(offset);
  for (int k = 0; k < std::abs(rows); ++k) {
    const auto next = rows > 0 ? rows_.Next(place) : rows_.Previous(place);
    if (!next) {
      // Moving past the first or last row goes to the text's start or end.
      return rows > 0 ? store_.Buffer().Size() : 0;
    }
    place = *next;
  }
  return rows_.OffsetAt(place, goalX_);
}

std::size_t ProtocolBox::OffsetAtPoint(const QPoint& point) const {
  RowPlace place = top_;
  // Rows are counted from the top one: with rows 16 pixels high, y = 40 gives (40 - 4) / 16 = 2
  // rows down. Below the last row, that row's end is taken.
  for (int k = (point.y() - kMargin) / rows_.RowHeight(); k > 0; --k) {
    const auto next = rows_.Next(place);
    if (!next) return rows_.RowEnd(place);
    place = *next;
  }
  // Above the first row's top edge the row before is meant, which lets a drag upwards reach text
  // out of view.
  if (point.y() < kMargin) {
    if (const auto before = rows_.Previous(place)) place = *before;
  }
  return rows_.OffsetAt(place, point.x() - kMargin);
}

QRect ProtocolBox::CaretRect() const {
  const RowPlace place = rows_.RowOf(caret_);
  int y = kMargin;
  // Rows above the top are outside the view; the rows below it are walked down to the caret's.
  if (place < top_) return {};
  for (RowPlace at = top_; at != place; y += rows_.RowHeight()) {
    // Gives up at the bottom edge, so that a caret far below does not make this walk through all
    // the rows between.
    if (y > viewport()->height()) return {};
    const auto next = rows_.Next(at);
    if (!next) return {};
    at = *next;
  }
  const int x = kMargin + qRound(rows_.XOf(caret_));
  return {x, y, kCaretWidth, rows_.RowHeight()};
}

// --- scrolling -----------------------------------------------------------------------------------

int ProtocolBox::VisibleRows() const {
  // Whole rows only: 100 pixels with rows of 16 give (100 - 4) / 16 = 6. A box too low for a
  // single row still counts one.
  return std::max(1, (viewport()->height() - kMargin) / rows_.RowHeight());
}

void ProtocolBox::SetTop(const RowPlace& top) {
  top_ = rows_.Valid(top);
  UpdateScrollBar();
  viewport()->update();
}

void ProtocolBox::ScrollRows(int rows) {
  RowPlace place = top_;
  for (int k = 0; k < std::abs(rows); ++k) {
    const auto next = rows > 0 ? rows_.Next(place) : rows_.Previous(place);
    if (!next) break;
    place = *next;
  }
  SetTop(place);
}

void ProtocolBox::ScrollToCaret() {
  const RowPlace caret = rows_.RowOf(caret_);
  if (caret < top_) {
    SetTop(caret);
    return;
  }
  // Shown when it lies within the rows from the top down.
  RowPlace at = top_;
  for (int k = 1; k < VisibleRows(); ++k) {
    if (at == caret) return;
    const auto next = rows_.Next(at);
    if (!next) return;
    at = *next;
  }
  if (at == caret) return;
  // Below the view: the caret's row becomes the last row shown.
  RowPlace top = caret;
  for (int k = 1; k < VisibleRows(); ++k) {
    const auto before = rows_.Previous(top);
    if (!before) break;
    top = *before;
  }
  SetTop(top);
}

void ProtocolBox::UpdateScrollBar() {
  QScrollBar* bar = verticalScrollBar();
  // setRange and setValue may emit valueChanged. OnScrollBarMoved must not act on it, for it would
  // put top_ on the first row of its line and lose the place within a long wrapped line.
  scrolling_ = true;
  // The bar counts lines of the text, not wrapped rows, so its range is known without laying the
  // text out. The last line can be scrolled up to the top.
  const std::int64_t last = store_.Buffer().SegmentCount() - 1;
  bar->setRange(0, static_cast<int>(std::min<std::int64_t>(last, INT_MAX)));
  bar->setPageStep(VisibleRows());
  bar->setSingleStep(1);
  bar->setValue(static_cast<int>(std::min<std::int64_t>(top_.segment, INT_MAX)));
  scrolling_ = false;
}

void ProtocolBox::OnScrollBarMoved(int value) {
  if (scrolling_) return;
  top_ = rows_.Valid(RowPlace{value, 0, 0});
  viewport()->update();
}

void ProtocolBox::UpdateWidth() {
  // The margin is left free on both sides: a viewport of 800 pixels gives rows of 792. A new width
  // breaks the lines anew, so top_ may name a row that is gone and goes through Valid.
  rows_.SetWidth(viewport()->width() - 2 * kMargin);
  top_ = rows_.Valid(top_);
  UpdateScrollBar();
}

// --- events --------------------------------------------------------------------------------------

bool ProtocolBox::event(QEvent* event) {
  // The editing keys are the box's own: no shortcut of the window takes them.
  if (event->type() == QEvent::ShortcutOverride) {
    // Accepting the override makes Qt deliver the key to the box as an ordinary key press, instead
    // of trying it as a shortcut.
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsEditingKey(key)) {
      key->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

void ProtocolBox::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::Text));
  const std::size_t selectionFrom = std::min(caret_, anchor_);
  const std::size_t selectionTo = std::max(caret_, anchor_);
  const RowPlace caretRow = rows_.RowOf(caret_);
  const bool caretDrawn = hasFocus() && caretShown_ && caret_ == anchor_;
  const QRectF clip = viewport()->rect();
  std::optional<RowPlace> place = top_;
  int y = kMargin;
  while (place && y < viewport()->height()) {
    const auto layout = rows_.Layout(place->segment, place->piece);
    const std::size_t pieceStart = rows_.PieceStart(place->segment, place->piece);
    // One character of the layout stands for one byte of the text; the offsets below depend on it.
    const std::size_t pieceEnd = pieceStart + static_cast<std::size_t>(layout->text().size());
    // When the view begins inside a piece, its first rows lie above the edge: at row 3 with rows
    // of 16 pixels, y is 4 - 48 = -44.
    const QPointF origin(kMargin, y - place->row * rows_.RowHeight());
    QList<QTextLayout::FormatRange> selections;
    if (selectionFrom < selectionTo && selectionFrom < pieceEnd && selectionTo > pieceStart) {
      QTextLayout::FormatRange range;
      // The selection is cut to this piece and counted from its start: for a piece from 100 to 150
      // and a selection from 120 to 400, start is 20 and length 50 - 20 = 30.
      range.start = static_cast<int>(std::max(selectionFrom, pieceStart) - pieceStart);
      range.length = static_cast<int>(std::min(selectionTo, pieceEnd) - pieceStart) - range.start;
      range.format.setBackground(palette().brush(QPalette::Highlight));
      range.format.setForeground(palette().brush(QPalette::HighlightedText));
      selections.append(range);
    }
    layout->draw(&painter, origin, selections, clip);
    if (caretDrawn && caretRow.segment == place->segment && caretRow.piece == place->piece) {
      layout->drawCursor(&painter, origin, static_cast<int>(caret_ - pieceStart), kCaretWidth);
    }
    // Counting at least one row for an empty layout keeps y growing, so the loop comes to its end.
    const int rowsLeft = std::max(1, layout->lineCount()) - place->row;
    y += rowsLeft * rows_.RowHeight();
    RowPlace lastOfPiece = *place;
    lastOfPiece.row = std::max(1, layout->lineCount()) - 1;
    place = rows_.Next(lastOfPiece);
  }
}

void ProtocolBox::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateWidth();
}

void ProtocolBox::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    rows_.SetFont(font());
    top_ = rows_.Valid(top_);
    UpdateScrollBar();
    viewport()->update();
  }
}

// Says whether the box takes a key for itself. It has to agree with HandleEditingKey: a key taken
// here without a branch there would end in its last one and have its text inserted.
bool ProtocolBox::IsEditingKey(QKeyEvent* event) const {
  static constexpr QKeySequence::StandardKey kKeys[] = {
      QKeySequence::SelectAll,
      QKeySequence::Copy,
      QKeySequence::Cut,
      QKeySequence::Paste,
      QKeySequence::Undo,
      QKeySequence::Redo,
      QKeySequence::MoveToNextChar,
      QKeySequence::MoveToPreviousChar,
      QKeySequence::MoveToNextWord,
      QKeySequence::MoveToPreviousWord,
      QKeySequence::MoveToNextLine,
      QKeySequence::MoveToPreviousLine,
      QKeySequence::MoveToStartOfLine,
      QKeySequence::MoveToEndOfLine,
      QKeySequence::MoveToStartOfDocument,
      QKeySequence::MoveToEndOfDocument,
      QKeySequence::MoveToNextPage,
      QKeySequence::MoveToPreviousPage,
      QKeySequence::SelectNextChar,
      QKeySequence::SelectPreviousChar,
      QKeySequence::SelectNextWord,
      QKeySequence::SelectPreviousWord,
      QKeySequence::SelectNextLine,
      QKeySequence::SelectPreviousLine,
      QKeySequence::SelectStartOfLine,
      QKeySequence::SelectEndOfLine,
      QKeySequence::SelectStartOfDocument,
      QKeySequence::SelectEndOfDocument,
      QKeySequence::SelectNextPage,
      QKeySequence::SelectPreviousPage,
      QKeySequence::Delete,
      QKeySequence::Backspace,
      QKeySequence::DeleteStartOfWord,
      QKeySequence::DeleteEndOfWord,
      QKeySequence::InsertParagraphSeparator,
      QKeySequence::InsertLineSeparator,
  };
  for (const QKeySequence::StandardKey key : kKeys) {
    if (event->matches(key)) return true;
  }
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (key == Qt::Key_Backspace && (mods == Qt::NoModifier || mods == Qt::ShiftModifier))
    return true;
  if (key == Qt::Key_Y && mods == Qt::ControlModifier) return true;
  if (key == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)) return true;
  // Ctrl with a character is a command and not typing, but Ctrl with Alt is let through, as AltGr
  // arrives that way on Windows.
  return IsTypedText(event->text()) &&
         !(event->modifiers() & Qt::ControlModifier && !(event->modifiers() & Qt::AltModifier));
}

bool ProtocolBox::HandleEditingKey(QKeyEvent* event) {
  using K = QKeySequence;
  struct Move {
    K::StandardKey move;
    K::StandardKey select;
  };
  const std::size_t caret = caret_;
  // The keys that move the caret, with Shift selecting as it goes.
  const auto moved = [&](K::StandardKey key) -> std::optional<std::size_t> {
    switch (key) {
      case K::MoveToNextChar:
        // With a selection and without Shift, the key only collapses it: selected from 5 to 9,
        // right goes to 9 and left to 5.
        return caret_ != anchor_ && !event->matches(K::SelectNextChar) ? std::max(caret_, anchor_)
                                                                       : CharacterStep(caret, true);
      case K::MoveToPreviousChar:
        return caret_ != anchor_ && !event->matches(K::SelectPreviousChar)
                   ? std::min(caret_, anchor_)
                   : CharacterStep(caret, false);
      case K::MoveToNextWord:
        return WordStep(caret, true);
      case K::MoveToPreviousWord:
        return WordStep(caret, false);
      case K::MoveToNextLine:
        return RowStep(caret, 1);
      case K::MoveToPreviousLine:
        return RowStep(caret, -1);
      case K::MoveToStartOfLine:
        return rows_.RowStart(rows_.RowOf(caret));
      case K::MoveToEndOfLine:
        return rows_.RowEnd(rows_.RowOf(caret));
      case K::MoveToStartOfDocument:
        return std::size_t{0};
      case K::MoveToEndOfDocument:
        return store_.Buffer().Size();
      case K::MoveToNextPage:
        // View and caret move by the same number of rows, one less than a page, so a row of the
        // old view stays in sight: 5 of 6.
        ScrollRows(VisibleRows() - 1);
        return RowStep(caret, VisibleRows() - 1);
      case K::MoveToPreviousPage:
        ScrollRows(1 - VisibleRows());
        return RowStep(caret, 1 - VisibleRows());
      default:
        return std::nullopt;
    }
  };
  static constexpr Move kMoves[] = {
      {K::MoveToNextChar, K::SelectNextChar},
      {K::MoveToPreviousChar, K::SelectPreviousChar},
      {K::MoveToNextWord, K::SelectNextWord},
      {K::MoveToPreviousWord, K::SelectPreviousWord},
      {K::MoveToNextLine, K::SelectNextLine},
      {K::MoveToPreviousLine, K::SelectPreviousLine},
      {K::MoveToStartOfLine, K::SelectStartOfLine},
      {K::MoveToEndOfLine, K::SelectEndOfLine},
      {K::MoveToStartOfDocument, K::SelectStartOfDocument},
      {K::MoveToEndOfDocument, K::SelectEndOfDocument},
      {K::MoveToNextPage, K::SelectNextPage},
      {K::MoveToPreviousPage, K::SelectPreviousPage},
  };
  for (const Move& move : kMoves) {
    const bool selecting = event->matches(move.select);
    if (!selecting && !event->matches(move.move)) continue;
    const bool vertical = move.move == K::MoveToNextLine || move.move == K::MoveToPreviousLine ||
                          move.move == K::MoveToNextPage || move.move == K::MoveToPreviousPage;
    const qreal goal = goalX_;
    if (const auto to = moved(move.move)) SetCaret(*to, selecting);
    // RowStep sets a goal when there was none, and that one is kept; an older goal is put back,
    // and sideways moves drop it. A caret at x = 200 that passes a row 50 wide returns to 200 on
    // the next long one.
    goalX_ = vertical ? (goal < 0 ? goalX_ : goal) : -1;
    return true;
  }
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (event->matches(K::SelectAll)) {
    SelectAll();
  } else if (event->matches(K::Copy)) {
    Copy();
  } else if (event->matches(K::Cut)) {
    Cut();
  } else if (event->matches(K::Paste)) {
    Paste();
  } else if (event->matches(K::Undo)) {
    Undo();
  } else if (event->matches(K::Redo) || (key == Qt::Key_Y && mods == Qt::ControlModifier) ||
             (key == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier))) {
    Redo();
  } else if (event->matches(K::InsertParagraphSeparator) ||
             event->matches(K::InsertLineSeparator)) {
    ReplaceSelection(std::string(kLineBreak), true);
  } else if (event->matches(K::Delete)) {
    DeleteTo(CharacterStep(caret, true));
  } else if (event->matches(K::Backspace) ||
             (key == Qt::Key_Backspace && (mods & ~Qt::ShiftModifier) == 0)) {
    DeleteTo(CharacterStep(caret, false));
  } else if (event->matches(K::DeleteEndOfWord)) {
    DeleteTo(WordStep(caret, true));
  } else if (event->matches(K::DeleteStartOfWord)) {
    DeleteTo(WordStep(caret, false));
  } else if (IsEditingKey(event)) {
    Insert(event->text(), true);
  } else {
    return false;
  }
  return true;
}

void ProtocolBox::keyPressEvent(QKeyEvent* event) {
  if (HandleEditingKey(event)) {
    event->accept();
  } else {
    event->ignore();
  }
}

void ProtocolBox::inputMethodEvent(QInputMethodEvent* event) {
  // Only committed text is taken in; text still being composed is left out.
  if (!event->commitString().isEmpty()) Insert(event->commitString(), true);
  event->accept();
}

QVariant ProtocolBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImCursorRectangle:
      // CaretRect is in the viewport's coordinates, while the query asks for the widget's.
      return CaretRect().translated(viewport()->pos());
    case Qt::ImFont:
      return font();
    case Qt::ImCursorPosition:
      return 0;
    case Qt::ImSurroundingText:
      return QString();
    case Qt::ImHints:
      return static_cast<int>(Qt::ImhMultiLine);
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}

void ProtocolBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  goalX_ = -1;
  SetCaret(OffsetAtPoint(event->position().toPoint()),
           (event->modifiers() & Qt::ShiftModifier) != 0);
}

void ProtocolBox::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPoint point = event->position().toPoint();
  // Dragging past the top or bottom edge scrolls a row at a time.
  if (point.y() < 0) ScrollRows(-1);
  if (point.y() > viewport()->height()) ScrollRows(1);
  goalX_ = -1;
  SetCaret(OffsetAtPoint(point), true);
}

void ProtocolBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The word under the pointer is selected.
  const std::size_t at = OffsetAtPoint(event->position().toPoint());
  const TextBuffer& text = store_.Buffer();
  const std::int64_t segment = text.SegmentOf(at);
  std::size_t from = at;
  std::size_t to = at;
  while (from > text.SegmentStart(segment) && IsWordByte(text.View()[from - 1])) --from;
  while (to < text.SegmentEnd(segment) && IsWordByte(text.View()[to])) ++to;
  // Two calls: the first puts both ends at the word's start, the second takes the caret alone to
  // its end. In "foo bar" a click at 5 selects 4 to 7; between two spaces nothing is selected.
  SetCaret(from);
  SetCaret(to, true);
}

void ProtocolBox::wheelEvent(QWheelEvent* event) {
  const int steps = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
  // A turn away from the user gives a positive delta and scrolls up: 240 is two steps, and with 3
  // lines a step the view goes up 6 rows.
  ScrollRows(-steps * QApplication::wheelScrollLines());
  event->accept();
}

void ProtocolBox::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  RestartBlink();
  viewport()->update();
}

void ProtocolBox::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  blink_.stop();
  viewport()->update();
}

void ProtocolBox::RestartBlink() {
  caretShown_ = true;
  // The flash time covers one showing and one hiding, so 1000 ms gives a period of 500. Zero or
  // less means a steady caret, which stays shown without a timer.
  const int period = QGuiApplication::styleHints()->cursorFlashTime() / 2;
  if (hasFocus() && period > 0) {
    blink_.start(period, this);
  } else {
    blink_.stop();
  }
}

void ProtocolBox::timerEvent(QTimerEvent* event) {
  if (event->timerId() != blink_.timerId()) {
    QAbstractScrollArea::timerEvent(event);
    return;
  }
  caretShown_ = !caretShown_;
  viewport()->update(CaretRect().adjusted(-1, 0, 1, 0));
}

void ProtocolBox::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasText()) event->acceptProposedAction();
}

void ProtocolBox::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasText()) event->acceptProposedAction();
}

void ProtocolBox::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasText()) return;
  // The caret goes to the drop point first, which also empties the selection; otherwise Insert
  // would put the text in its place.
  SetCaret(OffsetAtPoint(event->position().toPoint()));
  Insert(event->mimeData()->text(), false);
  event->acceptProposedAction();
}

}  // namespace vantiro::gui
