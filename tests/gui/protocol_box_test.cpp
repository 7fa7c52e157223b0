// The protocol box as a user meets it: what is typed, pasted, composed, deleted, undone and
// selected is what the protocol holds and what is saved; the caret moves over lines and wrapped
// rows; long lines wrap and scroll row by row; every change reaches the protocol.
#include "gui/protocol_box.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "gui/cp1252_qstring.h"
#include "protocol/protocol.h"

using vantiro::Tblocktexts;
using vantiro::Tprotocol;
using vantiro::gui::ProtocolBox;

namespace {

// A window holding the box, a field after it in the focus chain, and the protocol over the box.
struct BoxWindow {
  // The layout puts box and next under window, which then owns and deletes them. The handler is
  // set in the constructor's body, when changes and counts are already initialised, and it
  // captures this, so a BoxWindow must stay where it was built.
  explicit BoxWindow(QSize size = QSize(260, 200)) {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(next);
    protocol.SetChangeHandler([this] {
      ++changes;
      // The count is taken inside the handler, so it shows what the protocol holds at the moment
      // of the change, not after the whole operation.
      counts.push_back(protocol.CompleteBlocks());
    });
    window.resize(size);
    window.show();
    box->setFocus();
  }
  std::string Text() const { return box->store().Text(); }
  // Assign is itself a change, so the counters are cleared after it and a test sees only what it
  // does next. The caret is then at offset 0, which several tests rely on.
  void Set(const std::string& text) {
    box->store().Assign(text);
    changes = 0;
    counts.clear();
  }
  const vantiro::TextBuffer& Buffer() const { return box->store().Buffer(); }

  // The order of the members matters: protocol is built from box->store(), so box must come before
  // it. Destruction runs backwards, so protocol goes before window deletes the box and its store.
  QWidget window;
  ProtocolBox* box = new ProtocolBox;
  QLineEdit* next = new QLineEdit;
  Tprotocol protocol{box->store()};
  int changes = 0;
  std::vector<std::int64_t> counts;
};

// Seven values, which AppendBlock writes as eight lines: a heading line, then one line for each
// value.
const Tblocktexts kValues = {"sim", "nao", "5", "5", "8", "sim", "sim"};

// Sends the whole text in one key press, as a keyboard layout would give it. QTest::keyClicks
// works character by character on Latin text, so it cannot deliver "ő", or an emoji, which is two
// UTF-16 units that must arrive together.
void SendText(QWidget* widget, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &release);
}

// Words separated by spaces, long enough to wrap many times in a narrow box.
std::string Words(int count) {
  // Exactly one space follows each word, the last one included; aLongLineWrapsAtWords depends on
  // that. The lengths 8, 6 and 2 keep the rows from breaking at one fixed column.
  std::string words;
  for (int i = 0; i < count; ++i) words += (i % 3 == 0 ? "palavra " : i % 3 == 1 ? "bloco " : "x ");
  return words;
}

}  // namespace

// Qt Test runs the private slots in order and feeds a slot from the one of the same name ending in
// _data. The tests build their own BoxWindow, so text, caret and history do not carry over. The
// clipboard is shared by the whole application, so a test that reads it must fill or clear it
// first.
class ProtocolBoxTest : public QObject {
  Q_OBJECT

 private slots:
  // Each appended line is one change, so a count follows the block as it grows.
  void everyAppendedLineIsSignalled() {
    BoxWindow box;
    box.protocol.AppendBlock(1, kValues);
    box.protocol.AppendBlock(2, kValues);
    QCOMPARE(box.changes, 16);
    // A block counts only once its last value is in: seven zeros, then 1 at the eighth line; the
    // second block leaves the count at 1 for seven lines more and brings it to 2 at the sixteenth.
    const std::vector<std::int64_t> expected = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2};
    QCOMPARE(box.counts, expected);
    QCOMPARE(box.protocol.LineCount(), 16);
  }

  void editsByHandAreChangesOfTheProtocol() {
    BoxWindow box;
    box.Set("ab\r\n");
    box.box->MoveCaretToEnd();
    QTest::keyClicks(box.box, "cd");
    // One change for each key, not one for the run, although undo may treat a run of typing as one
    // step.
    QCOMPARE(box.changes, 2);
    QCOMPARE(box.Text(), std::string("ab\r\ncd"));
    QTest::keyClick(box.box, Qt::Key_Backspace);
    QCOMPARE(box.changes, 3);
    QCOMPARE(box.protocol.LineAt(1), std::string("c"));
  }

  // Qt's own text boxes answer Shift+Enter with a line separator character inside the same
  // paragraph. Here both keys must store CR LF, or the protocol would see one line where the user
  // sees two.
  void enterAndShiftEnterStartANewLine_data() {
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::NoModifier);
    QTest::newRow("Shift+Enter") << int(Qt::ShiftModifier);
  }
  void enterAndShiftEnterStartANewLine() {
    QFETCH(int, modifiers);
    BoxWindow box;
    QTest::keyClicks(box.box, "sim");
    QTest::keyClick(box.box, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    QTest::keyClicks(box.box, "nao");
    QCOMPARE(box.Text(), std::string("sim\r\nnao"));
    QCOMPARE(box.protocol.LineCount(), 2);
  }

  void tabMovesTheFocusOn() {
    BoxWindow box;
    box.window.activateWindow();
    // Focus is reported only for the active window, so the check of focusWidget below needs the
    // window to be active first.
    QVERIFY(QTest::qWaitForWindowActive(&box.window));
    box.box->setFocus();
    QTest::keyClicks(box.box, "a");
    QTest::keyClick(box.box, Qt::Key_Tab);
    // The text is still "a", so Tab moved the focus without also typing a tab character.
    QCOMPARE(box.Text(), std::string("a"));
    QCOMPARE(QApplication::focusWidget(), box.next);
  }

  // What the box shows is what is saved: a character the code page lacks is mapped on entry.
  void typedCharactersAreMappedAtOnce_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("held") << QStringLiteral("ç") << QByteArray("\xe7");
    QTest::newRow("euro") << QStringLiteral("€") << QByteArray("\x80");
    QTest::newRow("no-break space") << QString(QChar(0xA0)) << QByteArray("\xa0");
    QTest::newRow("nearest letter") << QStringLiteral("ő") << QByteArray("o");
    QTest::newRow("emoji") << QStringLiteral("😀") << QByteArray("?");
  }
  void typedCharactersAreMappedAtOnce() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    BoxWindow box;
    SendText(box.box, typed);
    QCOMPARE(box.Text(), saved.toStdString());
  }

  // Keys that give control characters type nothing.
  void controlCharactersAreNotTyped() {
    BoxWindow box;
    SendText(box.box, QStringLiteral("\x01"));
    SendText(box.box, QStringLiteral("\x1b"));
    QCOMPARE(box.Text(), std::string());
    // No change is signalled either: a key that types nothing must not pass for an empty edit.
    QCOMPARE(box.changes, 0);
  }

  // Text from an input method arrives as a commit string, not as key presses, so it needs its own
  // check. In "ně" the first letter is held and the second is mapped to "e".
  void composedTextIsMappedAtOnce() {
    BoxWindow box;
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ně"));
    QApplication::sendEvent(box.box, &commit);
    QCOMPARE(box.Text(), std::string("ne"));
  }

  void pastedTextIsMappedAtOnce_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Ctrl+V") << true;
    QTest::newRow("paste") << false;
  }
  void pastedTextIsMappedAtOnce() {
    QFETCH(bool, byKey);
    BoxWindow box;
    QApplication::clipboard()->setText(QStringLiteral("sim\u2028ő\r\n5\u20296\n7\r8"));
    if (byKey) {
      QTest::keyClick(box.box, Qt::Key_V, Qt::ControlModifier);
    } else {
      box.box->Paste();
    }
    // Every break becomes CR LF, and the pair CR LF counts once: five breaks give six lines. The
    // "ő" is mapped as it would be when typed.
    QCOMPARE(box.Text(), std::string("sim\r\no\r\n5\r\n6\r\n7\r\n8"));
    QCOMPARE(box.protocol.LineCount(), 6);
    QCOMPARE(box.box->Caret(), box.Buffer().Size());
  }

  void copyAndCutGiveTheSelectionWithLineFeeds() {
    BoxWindow box;
    box.Set("ab\r\ncd\r\nef");
    box.box->SetCaret(1);
    // The second argument keeps the anchor at 1, so bytes 1 to 4 are selected: "b", the CR LF and
    // "c".
    box.box->SetCaret(5, true);
    QTest::keyClick(box.box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("b\nc"));
    QCOMPARE(box.Text(), std::string("ab\r\ncd\r\nef"));
    QTest::keyClick(box.box, Qt::Key_X, Qt::ControlModifier);
    // After the cut the caret stands at 1, between "a" and "d"; End then takes it to 2, before the
    // break, where the paste goes in.
    QCOMPARE(box.Text(), std::string("ad\r\nef"));
    QTest::keyClick(box.box, Qt::Key_End);
    QTest::keyClick(box.box, Qt::Key_V, Qt::ControlModifier);
    // The line feed from the clipboard is a CR LF again in the text.
    QCOMPARE(box.Text(), std::string("adb\r\nc\r\nef"));
  }

  // Undo goes back past a mapped keystroke as past any other; every redo key makes it again.
  void undoAndRedoByKeys_data() {
    QTest::addColumn<int>("redoKey");
    QTest::addColumn<int>("redoModifiers");
    QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier);
  }
  void undoAndRedoByKeys() {
    QFETCH(int, redoKey);
    QFETCH(int, redoModifiers);
    BoxWindow box;
    QTest::keyClicks(box.box, "a");
    SendText(box.box, QStringLiteral("ő"));
    QTest::keyClicks(box.box, "b");
    QTest::keyClick(box.box, Qt::Key_Return);
    // Left steps over the whole break, from 5 to 3, so Backspace removes the "b" and not the line
    // break.
    QTest::keyClick(box.box, Qt::Key_Left);
    QTest::keyClick(box.box, Qt::Key_Backspace);
    QCOMPARE(box.Text(), std::string("ao\r\n"));
    QTest::keyClick(box.box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.Text(), std::string("aob\r\n"));
    // The text came from four entries (a, o, b and the break), so four undos are enough however
    // typing is grouped into steps. The bound also ends the loop if undo stops working.
    for (int i = 0; i < 4 && !box.Text().empty(); ++i) {
      QTest::keyClick(box.box, Qt::Key_Z, Qt::ControlModifier);
    }
    QCOMPARE(box.Text(), std::string());
    // More presses than there are steps: those past the last step must change nothing.
    for (int i = 0; i < 8; ++i) {
      QTest::keyClick(box.box, Qt::Key(redoKey), Qt::KeyboardModifiers(redoModifiers));
    }
    QCOMPARE(box.Text(), std::string("ao\r\n"));
    // The empty text after the final break is not counted as a line.
    QCOMPARE(box.protocol.LineCount(), 1);
  }

  // A load replaces the text as a whole: nothing before it can be undone into it.
  void aWholeNewTextForgetsTheEdits() {
    BoxWindow box;
    QTest::keyClicks(box.box, "abc");
    box.box->store().Assign("novo");
    QTest::keyClick(box.box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.Text(), std::string("novo"));
    // The caret goes to the start, since its old offset 3 belonged to the text that was replaced.
    QCOMPARE(box.box->Caret(), std::size_t{0});
  }

  // The caret never stands between the CR and the LF of a break: the keys step over a break
  // whole, and deleting next to one deletes it whole.
  void keysMoveAndSelect_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("anchor");
    // The lines start at offsets 0, 4, 8 and 10, the third is empty, and the text ends at 15. The
    // breaks fill 2-3, 6-7 and 8-9, so no row may expect a caret at 3, 7 or 9.
    const QByteArray t("ab\r\ncd\r\n\r\nef gh");
    const int none = int(Qt::NoModifier);
    const int shift = int(Qt::ShiftModifier);
    const int ctrl = int(Qt::ControlModifier);
    // Without Shift the anchor follows the caret, so both expected numbers are equal; with Shift
    // the anchor stays at the start offset.
    QTest::newRow("Right over a break") << t << 2 << int(Qt::Key_Right) << none << 4 << 4;
    QTest::newRow("Left over a break") << t << 4 << int(Qt::Key_Left) << none << 2 << 2;
    QTest::newRow("Right at the end") << t << 15 << int(Qt::Key_Right) << none << 15 << 15;
    QTest::newRow("Left at the start") << t << 0 << int(Qt::Key_Left) << none << 0 << 0;
    QTest::newRow("Shift+Right selects") << t << 1 << int(Qt::Key_Right) << shift << 2 << 1;
    QTest::newRow("Shift+Right selects a break") << t << 2 << int(Qt::Key_Right) << shift << 4 << 2;
    // Column 1 of the first line is column 1 of the second: 4 + 1 = 5.
    QTest::newRow("Down keeps the column") << t << 1 << int(Qt::Key_Down) << none << 5 << 5;
    // The empty line has no column 1, so the caret stops at its only place, 8.
    QTest::newRow("Down to an empty line") << t << 5 << int(Qt::Key_Down) << none << 8 << 8;
    // With no line above, Up goes to the start of the text instead of staying; Down from the last
    // line likewise goes to the end.
    QTest::newRow("Up from the first line") << t << 1 << int(Qt::Key_Up) << none << 0 << 0;
    QTest::newRow("Down from the last line") << t << 11 << int(Qt::Key_Down) << none << 15 << 15;
    QTest::newRow("Shift+Down") << t << 0 << int(Qt::Key_Down) << shift << 4 << 0;
    QTest::newRow("Home") << t << 6 << int(Qt::Key_Home) << none << 4 << 4;
    // End stops before the CR, at 6, not after the break.
    QTest::newRow("End") << t << 4 << int(Qt::Key_End) << none << 6 << 6;
    QTest::newRow("Shift+End") << t << 10 << int(Qt::Key_End) << shift << 15 << 10;
    QTest::newRow("Ctrl+Home") << t << 12 << int(Qt::Key_Home) << ctrl << 0 << 0;
    QTest::newRow("Ctrl+End") << t << 1 << int(Qt::Key_End) << ctrl << 15 << 15;
    QTest::newRow("Ctrl+Shift+End") << t << 1 << int(Qt::Key_End) << (ctrl | shift) << 15 << 1;
    // The move passes the rest of "ef" and the space at 12, and stops on the "g".
    QTest::newRow("Ctrl+Right to the next word")
        << t << 10 << int(Qt::Key_Right) << ctrl << 13 << 13;
    QTest::newRow("Ctrl+Left to the word's start")
        << t << 15 << int(Qt::Key_Left) << ctrl << 13 << 13;
    QTest::newRow("Ctrl+A") << t << 5 << int(Qt::Key_A) << ctrl << 15 << 0;
    // The four rows fit in the window, so one page reaches past the last of them.
    QTest::newRow("PageDown to the end") << t << 0 << int(Qt::Key_PageDown) << none << 15 << 15;
    QTest::newRow("PageUp to the start") << t << 12 << int(Qt::Key_PageUp) << none << 0 << 0;
  }
  void keysMoveAndSelect() {
    QFETCH(QByteArray, text);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, caret);
    QFETCH(int, anchor);
    BoxWindow box;
    box.Set(text.toStdString());
    box.box->SetCaret(static_cast<std::size_t>(start));
    QTest::keyClick(box.box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(int(box.box->Caret()), caret);
    QCOMPARE(int(box.box->Anchor()), anchor);
    QCOMPARE(box.Text(), text.toStdString());
    // Moving and selecting must not reach the protocol as changes.
    QCOMPARE(box.changes, 0);
  }

  void deletingKeys_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("key");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("caret");
    // The row gives the caret, then the anchor; equal numbers mean no selection. Backspace at 4
    // takes both bytes of the break, 2 and 3, and leaves the caret at 2.
    QTest::newRow("Backspace joins two lines")
        << 4 << 4 << int(Qt::Key_Backspace) << QByteArray("abcd\r\nx") << 2;
    QTest::newRow("Delete joins two lines")
        << 2 << 2 << int(Qt::Key_Delete) << QByteArray("abcd\r\nx") << 2;
    QTest::newRow("Backspace in a line")
        << 1 << 1 << int(Qt::Key_Backspace) << QByteArray("b\r\ncd\r\nx") << 0;
    QTest::newRow("Backspace at the start")
        << 0 << 0 << int(Qt::Key_Backspace) << QByteArray("ab\r\ncd\r\nx") << 0;
    QTest::newRow("Delete at the end")
        << 9 << 9 << int(Qt::Key_Delete) << QByteArray("ab\r\ncd\r\nx") << 9;
    QTest::newRow("Delete a selection")
        << 1 << 5 << int(Qt::Key_Delete) << QByteArray("ad\r\nx") << 1;
    // The caret is after the anchor here and before it in no other way tested than by position:
    // bytes 4 to 7, "cd" and its break, go, and the caret ends at the lower end, 4.
    QTest::newRow("Backspace a selection")
        << 8 << 4 << int(Qt::Key_Backspace) << QByteArray("ab\r\nx") << 4;
    // An end placed between the CR and the LF of a break stands before the break.
    QTest::newRow("a selection from inside a break")
        << 8 << 3 << int(Qt::Key_Backspace) << QByteArray("abx") << 2;
  }
  void deletingKeys() {
    QFETCH(int, start);
    QFETCH(int, anchor);
    QFETCH(int, key);
    QFETCH(QByteArray, after);
    QFETCH(int, caret);
    BoxWindow box;
    box.Set("ab\r\ncd\r\nx");
    // The anchor is set first by a plain move; the next call extends from it to the caret's place.
    box.box->SetCaret(static_cast<std::size_t>(anchor));
    box.box->SetCaret(static_cast<std::size_t>(start), true);
    QTest::keyClick(box.box, Qt::Key(key));
    QCOMPARE(box.Text(), after.toStdString());
    QCOMPARE(int(box.box->Caret()), caret);
  }

  void typingReplacesTheSelection() {
    BoxWindow box;
    box.Set("sim\r\nnao");
    // The caret is at 0 after Set, and Shift+End selects "sim" without its break, so the second
    // line stays a line of its own.
    QTest::keyClick(box.box, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(box.box, "5");
    QCOMPARE(box.Text(), std::string("5\r\nnao"));
    QCOMPARE(box.protocol.LineAt(0), std::string("5"));
  }

  // A click places the caret at the row and column clicked; a drag selects; Shift+click extends.
  void clicksAndDragsPlaceAndSelect() {
    BoxWindow box;
    box.Set("primeira\r\nsegunda\r\nterceira");
    QVERIFY(QTest::qWaitForWindowExposed(&box.window));
    QWidget* view = box.box->viewport();
    const int row = box.box->CaretRect().height();
    QVERIFY(row > 0);
    // The rows begin 4 pixels below the top of the viewport; the extra half row aims at the middle
    // of the row, away from its edges.
    const QPoint secondRowStart(4, 4 + row + row / 2);
    const QPoint thirdRowEnd(view->width() - 2, 4 + 2 * row + row / 2);
    QTest::mouseClick(view, Qt::LeftButton, {}, secondRowStart);
    // "primeira" and its break take 10 bytes, so the second line starts at 10.
    QCOMPARE(int(box.box->Caret()), 10);
    QTest::mousePress(view, Qt::LeftButton, {}, secondRowStart);
    QTest::mouseMove(view, thirdRowEnd);
    QTest::mouseRelease(view, Qt::LeftButton, {}, thirdRowEnd);
    QCOMPARE(box.box->SelectedBytes(), std::string("segunda\r\nterceira"));
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(4, 4 + row / 2));
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, secondRowStart);
    // From 0 to the start of the second line, the selection includes the break between them.
    QCOMPARE(box.box->SelectedBytes(), std::string("primeira\r\n"));
    // Below the last row: the end of the text.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(10, view->height() - 2));
    // The height alone decides here: x is near the left edge, yet the caret goes to the end.
    QCOMPARE(box.box->Caret(), box.Buffer().Size());
    QCOMPARE(box.changes, 0);
  }

  // A line longer than the box is wide wraps at word boundaries: every row after the first starts
  // a word, and Down walks the rows of the one line to its end.
  void aLongLineWrapsAtWords() {
    BoxWindow box;
    const std::string line = Words(200);
    box.Set(line);
    // Counts the rows: Home and Down go from the start of one row to the start of the next, and
    // Down on the last row goes to the end of the text, which ends the loop. The limit of 1000
    // stops it if the caret never gets there.
    int rows = 1;
    std::size_t before = 0;
    for (; rows < 1000; ++rows) {
      QTest::keyClick(box.box, Qt::Key_Home);
      QTest::keyClick(box.box, Qt::Key_Down);
      const std::size_t at = box.box->Caret();
      if (at == line.size()) break;
      // Strictly greater, so a caret stuck at the same place fails at once.
      QVERIFY(at > before);
      // The space that ends a row stays on that row, so the byte before a row's start is a space
      // and the one at the start is not.
      QCOMPARE(line[at - 1], ' ');
      QVERIFY(line[at] != ' ');
      before = at;
    }
    QVERIFY2(rows > 10, "the line wraps into many rows");
    QVERIFY(rows < 1000);
    // Wrapping only affects the display: the protocol still has one line.
    QCOMPARE(box.protocol.LineCount(), 1);
  }

  // A line without spaces wraps anywhere; in a line of megabytes, the caret's row is found and
  // shown at once, and the keys and the wheel scroll row by row inside the line.
  void aHugeLineWithoutSpacesScrollsRowByRow() {
    BoxWindow box;
    QVERIFY(QTest::qWaitForWindowExposed(&box.window));
    const std::string line(3'000'000, 'x');
    box.Set(line + "\r\nfim");
    QTest::keyClick(box.box, Qt::Key_Down);
    const std::size_t second = box.box->Caret();
    // The second row starts after as many letters as fit in this narrow box, far fewer than 200.
    QVERIFY(second > 0 && second < 200);
    QTest::keyClick(box.box, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(box.box->Caret(), box.Buffer().Size());
    QVERIFY(box.box->viewport()->rect().contains(box.box->CaretRect()));
    // The caret is on "fim", but the rows above it fill the view, so the top row is still in the
    // huge line, past its first piece.
    QCOMPARE(box.box->TopRow().segment, 0);
    QVERIFY(box.box->TopRow().piece > 0);
    QTest::keyClick(box.box, Qt::Key_Up);
    // The first Up may stop at the end of a short last row; the second is sure to land inside the
    // line, near its end.
    QTest::keyClick(box.box, Qt::Key_Up);
    QVERIFY(box.box->Caret() < line.size());
    QVERIFY(box.box->Caret() > line.size() - 200);

    QTest::keyClick(box.box, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(box.box->TopRow(), vantiro::gui::RowPlace{});
    // An angle of -120 is one notch of an ordinary wheel, towards the end of the text.
    QWheelEvent down(QPointF(20, 20), box.box->mapToGlobal(QPointF(20, 20)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box.box->viewport(), &down);
    QCOMPARE(box.box->TopRow().segment, 0);
    QCOMPARE(box.box->TopRow().row, QApplication::wheelScrollLines());
    QCOMPARE(box.box->verticalScrollBar()->value(), 0);
    QCOMPARE(box.Text(), line + "\r\nfim");
  }

  // Every byte value stays as it is around an edit by hand.
  void everyByteStaysAroundAnEdit() {
    BoxWindow box;
    std::string all;
    for (int b = 0; b < 256; ++b) {
      // CR and LF are left out because they would split the line; the other 254 values, NUL
      // included, must stay as they are.
      if (b != '\r' && b != '\n') all += static_cast<char>(b);
    }
    box.Set(all + "\r\n" + all);
    box.box->SetCaret(all.size());
    QTest::keyClicks(box.box, "z");
    QCOMPARE(box.Text(), all + "z\r\n" + all);
    QCOMPARE(box.protocol.LineAt(1), all);
  }

  // The right button's menu offers what can act now, and acts as the keys do.
  void theMenuOffersWhatCanActNow() {
    BoxWindow box;
    QApplication::clipboard()->clear();
    // Builds a new menu for each question, since what is enabled is read from the box as it stands
    // at that moment.
    auto enabled = [&] {
      std::unique_ptr<QMenu> menu(box.box->CreateContextMenu());
      QStringList on;
      for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->isEnabled()) on << action->text();
      }
      return on;
    };
    // A missing label or a disabled action does nothing here, so it shows up in the check after
    // the call.
    auto trigger = [&](const QString& text) {
      std::unique_ptr<QMenu> menu(box.box->CreateContextMenu());
      for (QAction* action : menu->actions()) {
        if (action->text() == text) action->trigger();
      }
    };
    // With no text, no history and an empty clipboard, nothing can act.
    QCOMPARE(enabled(), QStringList());
    QTest::keyClicks(box.box, "sim nao");
    QCOMPARE(enabled(), (QStringList{"Desfazer", "Selecionar tudo"}));
    QTest::keyClick(box.box, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(enabled(),
             (QStringList{"Desfazer", "Recortar", "Copiar", "Excluir", "Selecionar tudo"}));
    trigger("Copiar");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("nao"));
    trigger("Excluir");
    QCOMPARE(box.Text(), std::string("sim "));
    // "Colar" is on now because "Copiar" filled the clipboard; "Excluir" left the clipboard alone,
    // so pasting brings "nao" back.
    QCOMPARE(enabled(), (QStringList{"Desfazer", "Colar", "Selecionar tudo"}));
    trigger("Colar");
    QCOMPARE(box.Text(), std::string("sim nao"));
    trigger("Desfazer");
    QCOMPARE(box.Text(), std::string("sim "));
    QVERIFY(enabled().contains("Refazer"));
    trigger("Selecionar tudo");
    trigger("Recortar");
    QCOMPARE(box.Text(), std::string());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("sim "));
  }

  // The scroll bar counts lines and follows the first line shown.
  void theScrollBarCountsLines() {
    BoxWindow box;
    std::string many;
    for (int i = 0; i < 100; ++i) many += "linha\r\n";
    box.Set(many);
    // The break after the last "linha" starts an empty line, so there are 101 lines to show,
    // numbered 0 to 100.
    QCOMPARE(box.box->verticalScrollBar()->maximum(), 100);
    QVERIFY(box.box->verticalScrollBar()->isVisible());
    box.box->verticalScrollBar()->setValue(40);
    QCOMPARE(box.box->TopRow().segment, 40);
    // The caret was at 0 all along; placing it there again must still bring its row back into
    // view.
    box.box->SetCaret(0);
    QCOMPARE(box.box->verticalScrollBar()->value(), 0);
  }

  // The background is the palette's Base colour; the rows are as tall as the font asks.
  void paletteAndFont() {
    BoxWindow box;
    QVERIFY(QTest::qWaitForWindowExposed(&box.window));
    QPalette palette = box.box->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 160));
    box.box->setPalette(palette);
    const QImage shot = box.box->viewport()->grab().toImage();
    // Two opposite corners are read, so the colour must fill the margins and the space below the
    // text, not only the row.
    QCOMPARE(shot.pixelColor(1, 1), QColor(255, 255, 160));
    QCOMPARE(shot.pixelColor(shot.width() - 2, shot.height() - 2), QColor(255, 255, 160));
    const int small = box.box->CaretRect().height();
    QFont font = box.box->font();
    font.setPixelSize(40);
    box.box->setFont(font);
    QVERIFY(box.box->CaretRect().height() > small);
    QVERIFY(box.box->CaretRect().height() >= 40);
  }

  // The typed text is drawn: the rows show ink where the text stands and none below it.
  void theTextIsDrawn() {
    BoxWindow box;
    QVERIFY(QTest::qWaitForWindowExposed(&box.window));
    // Without the focus no caret is drawn, which would otherwise count as ink.
    box.box->clearFocus();
    const QImage blank = box.box->viewport()->grab().toImage();
    box.Set("MMMMMMMM");
    const QImage written = box.box->viewport()->grab().toImage();
    const int row = box.box->CaretRect().height();
    auto ink = [&](const QImage& image, int top, int bottom) {
      int dark = 0;
      for (int y = top; y < bottom; ++y) {
        // A pixel darker than mid grey counts as ink, so the pale edges of smoothed letters are
        // ignored.
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
      }
      return dark;
    };
    QCOMPARE(ink(blank, 0, blank.height()), 0);
    QVERIFY(ink(written, 4, 4 + row) > 20);
    // Eight letters fit in one row; if they wrapped, the second row would leave ink here.
    QCOMPARE(ink(written, 4 + row, written.height()), 0);
  }
};

// Widgets, focus and the clipboard need a full QApplication, which QTEST_MAIN creates.
QTEST_MAIN(ProtocolBoxTest)
#include "protocol_box_test.moc"
