// The protocol's text kept in a text box: the box seen through Tprotocol reads as the same text
// held in memory, every change is signalled, and what is typed or pasted is what is saved.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

#include "gui/protocol_box.h"
#include "gui/text_box_store.h"
#include "protocol/protocol.h"
#include "protocol/text_line_store.h"

using vantiro::Tblocktexts;
using vantiro::TextLineStore;
using vantiro::Tprotocol;
using vantiro::gui::ProtocolBox;
using vantiro::gui::TextBoxStore;

namespace {

// A window holding the box, a field after it in the focus chain, and the protocol over the box.
struct BoxWindow {
  // Adding the two widgets to the layout makes them children of the window, which then deletes
  // them. The handler asks for the block count during each change, so the protocol must already
  // read correctly at the moment it signals.
  BoxWindow() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(next);
    protocol.SetChangeHandler([this] {
      ++changes;
      counts.push_back(protocol.CompleteBlocks());
    });
    window.show();
    box->setFocus();
  }

  // The order of the members matters: the store is built on the box and the protocol on the store.
  // They are destroyed in reverse, so both are gone before the window takes the box with it.
  QWidget window;
  ProtocolBox* box = new ProtocolBox;
  QLineEdit* next = new QLineEdit;
  TextBoxStore store{*box};
  Tprotocol protocol{store};
  int changes = 0;
  // The number of complete blocks as seen at each change, one entry a change.
  std::vector<std::int64_t> counts;
};

// Seven values; a block appended with them takes eight lines, as the tests below count.
const Tblocktexts kValues = {"sim", "nao", "5", "5", "8", "sim", "sim"};

// Sends the whole string in one key event, with no key code of its own, so that only the text
// tells what was typed. An emoji, which is two UTF-16 units, thus arrives in one piece.
void SendText(QWidget* widget, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &release);
}

}  // namespace

class TextBoxStoreTest : public QObject {
  Q_OBJECT

 private slots:
  // The same text in the box and in memory reads the same through every operation of the list.
  void readsAsTheSameTextInMemory_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one line") << QByteArray("a");
    QTest::newRow("one line and break") << QByteArray("a\r\n");
    QTest::newRow("two lines, no final break") << QByteArray("a\r\nb");
    QTest::newRow("two final breaks") << QByteArray("a\r\n\r\n");
    QTest::newRow("a lone break") << QByteArray("\r\n");
    QTest::newRow("empty lines inside") << QByteArray("\r\n\r\nx\r\n\r\ny");
    QTest::newRow("no-break spaces") << QByteArray("\xa0sim\xa0\r\n \xa0 ");
    // The length is given because the text holds a zero byte, where a plain C string would end:
    // seven bytes, the break's two, the zero and the z make 11.
    QTest::newRow("tabs and controls") << QByteArray("\t5\x01\x0b\x0c\x1f\x7f\r\n\x00z", 11);
    std::string high;
    // All 128 byte values from 0x80 to 0xFF, put both before and after a break.
    for (int b = 0x80; b < 0x100; ++b) high += static_cast<char>(b);
    QTest::newRow("bytes above 127") << QByteArray::fromStdString(high + "\r\n" + high);
  }
  void readsAsTheSameTextInMemory() {
    QFETCH(QByteArray, text);
    BoxWindow box;
    TextLineStore memoryStore;
    Tprotocol memory(memoryStore);
    box.store.Assign(text.toStdString());
    memoryStore.Assign(text.toStdString());

    QCOMPARE(box.store.Text(), text.toStdString());
    // A difference here ends the test, so the loop below can use the one count for both stores.
    QCOMPARE(box.store.SegmentCount(), memoryStore.SegmentCount());
    QCOMPARE(box.store.LastSegmentEmpty(), memoryStore.LastSegmentEmpty());
    for (std::int64_t i = 0; i < memoryStore.SegmentCount(); ++i) {
      QCOMPARE(box.store.Segment(i), memoryStore.Segment(i));
    }
    QCOMPARE(box.protocol.LineCount(), memory.LineCount());
    QCOMPARE(box.protocol.CompleteBlocks(), memory.CompleteBlocks());
  }

  // A final break gives the document one more, empty, block; the protocol does not count it.
  void finalBreakAddsNoLine() {
    BoxWindow box;
    box.protocol.AppendBlock(1, kValues);
    // Eight lines, each closed by a break, leave a ninth block that is empty.
    QCOMPARE(box.box->document()->blockCount(), 9);
    QCOMPARE(box.protocol.LineCount(), 8);
    QCOMPARE(box.protocol.CompleteBlocks(), 1);
    // The lines are numbered 0 to 7, so 8 is past the last one and reads as empty.
    QCOMPARE(box.protocol.LineAt(8), std::string());
  }

  void appendedBlocksMatchTheTextInMemory() {
    BoxWindow box;
    TextLineStore memoryStore;
    Tprotocol memory(memoryStore);
    // The three states a block can be appended to: no text, a last line left open, and a last line
    // already closed. Assign replaces the text of the round before.
    for (const auto& start : {std::string(), std::string("x"), std::string("x\r\n")}) {
      box.store.Assign(start);
      memoryStore.Assign(start);
      box.protocol.AppendBlock(3, kValues);
      memory.AppendBlock(3, kValues);
      // Empty values have to take up their lines as well, in the box as in memory.
      box.protocol.AppendBlock(4, {"", "", "", "", "", "", ""});
      memory.AppendBlock(4, {"", "", "", "", "", "", ""});
      QCOMPARE(box.protocol.Text(), memory.Text());
    }
  }

  // Each appended line is one change, so a count follows the block as it grows.
  void everyAppendedLineIsSignalled() {
    BoxWindow box;
    box.protocol.AppendBlock(1, kValues);
    box.protocol.AppendBlock(2, kValues);
    QCOMPARE(box.changes, 16);
    // Two blocks of eight lines make 16 changes. The count stays 0 for the first seven, turns 1
    // with the eighth line, and turns 2 only with the sixteenth.
    const std::vector<std::int64_t> expected = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2};
    QCOMPARE(box.counts, expected);
  }

  void assignIsOneChange() {
    BoxWindow box;
    box.store.Assign("a\r\nb\r\nc");
    // Three lines put in together signal once, unlike AppendBlock, which signals for each line.
    QCOMPARE(box.changes, 1);
    QCOMPARE(box.protocol.LineAt(2), std::string("c"));
  }

  void editsByHandAreChangesOfTheProtocol() {
    BoxWindow box;
    box.store.Assign("ab\r\n");
    // Assign has signalled a change of its own; starting again from 0 leaves only the typing to be
    // counted.
    box.changes = 0;
    box.box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box.box, "cd");
    QCOMPARE(box.changes, 2);
    QCOMPARE(box.protocol.Text(), std::string("ab\r\ncd"));
    QTest::keyClick(box.box, Qt::Key_Backspace);
    QCOMPARE(box.changes, 3);
    QCOMPARE(box.protocol.LineAt(1), std::string("c"));
  }

  void enterAndShiftEnterStartANewLine_data() {
    QTest::addColumn<int>("modifiers");
    // Shift+Enter has a row of its own because Qt's text editors answer it with a line separator
    // inside the same block, which would not start a new line of the protocol.
    QTest::newRow("Enter") << int(Qt::NoModifier);
    QTest::newRow("Shift+Enter") << int(Qt::ShiftModifier);
  }
  void enterAndShiftEnterStartANewLine() {
    QFETCH(int, modifiers);
    BoxWindow box;
    QTest::keyClicks(box.box, "sim");
    QTest::keyClick(box.box, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    QTest::keyClicks(box.box, "nao");
    QCOMPARE(box.protocol.Text(), std::string("sim\r\nnao"));
    QCOMPARE(box.protocol.LineCount(), 2);
  }

  void tabMovesTheFocusOn() {
    BoxWindow box;
    box.window.activateWindow();
    // The application has a focus widget only while one of its windows is active, so the check at
    // the end depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&box.window));
    box.box->setFocus();
    QTest::keyClicks(box.box, "a");
    QTest::keyClick(box.box, Qt::Key_Tab);
    // The Tab key must leave no tab in the text, although a text that is assigned may hold one.
    QCOMPARE(box.protocol.Text(), std::string("a"));
    QCOMPARE(QApplication::focusWidget(), box.next);
  }

  // What the box shows is what is saved: a character the code page lacks is mapped on entry.
  void typedCharactersAreMappedAtOnce_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("held") << QStringLiteral("ç") << QStringLiteral("ç") << QByteArray("\xe7");
    QTest::newRow("no-break space") << QString(QChar(0xA0)) << QString(QChar(0xA0)) << QByteArray("\xa0");
    // From this row on, what is shown differs from what was typed: a letter outside the code page
    // becomes its nearest one, and the emoji becomes a single question mark although it is two
    // UTF-16 units.
    QTest::newRow("nearest letter") << QStringLiteral("ő") << QStringLiteral("o") << QByteArray("o");
    QTest::newRow("emoji") << QStringLiteral("😀") << QStringLiteral("?") << QByteArray("?");
  }
  void typedCharactersAreMappedAtOnce() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QByteArray, saved);
    BoxWindow box;
    SendText(box.box, typed);
    // Looks at the document itself, so a character mapped only on saving would fail here.
    QCOMPARE(box.box->document()->firstBlock().text(), shown);
    QCOMPARE(box.protocol.Text(), saved.toStdString());
  }

  void composedTextIsMappedAtOnce() {
    BoxWindow box;
    // An input method commits its text without a key press, so this enters the box by another way
    // than SendText does. The n is held as it is, and only the ě needs mapping.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ně"));
    QApplication::sendEvent(box.box, &commit);
    QCOMPARE(box.box->toPlainText(), QStringLiteral("ne"));
  }

  void pastedTextIsMappedAtOnce() {
    BoxWindow box;
    // Three kinds of break in one text: a line separator, a carriage return with line feed, and a
    // paragraph separator. Each has to become an ordinary break, which gives the four lines sim,
    // o, 5 and 6.
    QApplication::clipboard()->setText(QStringLiteral("sim\u2028ő\r\n5\u20296"));
    box.box->paste();
    QCOMPARE(box.protocol.Text(), std::string("sim\r\no\r\n5\r\n6"));
    QCOMPARE(box.protocol.LineCount(), 4);
  }

  // Undo goes back past a mapped keystroke as past any other.
  void undoGoesBackPastAMappedKeystroke() {
    BoxWindow box;
    QTest::keyClicks(box.box, "a");
    SendText(box.box, QStringLiteral("ő"));
    QTest::keyClicks(box.box, "b");
    QCOMPARE(box.box->toPlainText(), QStringLiteral("aob"));
    // Typing may be merged into fewer undo steps than keystrokes, so the loop stops as soon as the
    // box is empty. Three steps must be enough for three keystrokes: the mapping may not cost a
    // step of its own.
    for (int i = 0; i < 3 && !box.box->toPlainText().isEmpty(); ++i) box.box->undo();
    QCOMPARE(box.box->toPlainText(), QString());
    box.box->redo();
    // How much a single redo brings back depends on that merging, so only one thing is checked:
    // the unmapped letter must not return.
    QVERIFY(!box.box->toPlainText().contains(QStringLiteral("ő")));
  }
};

QTEST_MAIN(TextBoxStoreTest)
#include "text_box_store_test.moc"
