// The protocol box lays its text out as Qt's own plain-text box does: the same lines, wrapped at
// the same places, drawn the same, with the scroll range following lines that wrap and unwrap.
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "gui/protocol_box.h"

using vantiro::gui::ProtocolBox;

namespace {

const QString kText = QStringLiteral(
    "---tentativa 1\nsim\nnao\n5\n10\n\n"
    "uma linha longa que nao cabe na largura da caixa e por isso se quebra em varias linhas "
    "uma linha longa que nao cabe na largura da caixa\n"
    "umapalavrasemespacosmaislongaqueacaixainteiraqualquerquesejaasualarguraaqui\nfim");

// Qt's own box, set up as a protocol box is.
void SetUpLikeAProtocolBox(QPlainTextEdit& box) {
  box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

// A protocol box and Qt's own box of the same size side by side in one window, holding kText.
struct SideBySide {
  SideBySide() {
    window.resize(600, 300);
    SetUpLikeAProtocolBox(theirs);
    for (QPlainTextEdit* box : {static_cast<QPlainTextEdit*>(&ours), &theirs}) {
      box->setGeometry(box == &ours ? 0 : 300, 0, 250, 280);
      box->setPlainText(kText);
    }
    window.show();
  }
  QWidget window;
  ProtocolBox ours{&window};
  QPlainTextEdit theirs{&window};
};

QList<int> LinesPerBlock(const QPlainTextEdit& box) {
  QList<int> lines;
  for (QTextBlock b = box.document()->firstBlock(); b.isValid(); b = b.next()) {
    box.document()->documentLayout()->blockBoundingRect(b);
    lines.append(b.layout()->lineCount());
  }
  return lines;
}

}  // namespace

class PlainTextLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void linesAndPaintingAreThoseOfQtsOwnBox() {
    SideBySide boxes;
    QVERIFY(QTest::qWaitForWindowExposed(&boxes.window));
    ProtocolBox& ours = boxes.ours;
    QPlainTextEdit& theirs = boxes.theirs;

    const QList<int> lines = LinesPerBlock(ours);
    QCOMPARE(lines, LinesPerBlock(theirs));
    QVERIFY(lines[6] > 1);  // the long line wraps
    QCOMPARE(lines[7], LinesPerBlock(theirs)[7]);
    QCOMPARE(ours.document()->lineCount(), theirs.document()->lineCount());
    // Drawn alike, pixel for pixel (neither box has the focus, so no caret shows).
    ours.setFocusPolicy(Qt::NoFocus);
    ours.clearFocus();
    QCOMPARE(ours.viewport()->grab().toImage(), theirs.viewport()->grab().toImage());
  }

  void aLineThatWrapsOrUnwrapsMovesTheScrollRange() {
    ProtocolBox box;
    box.resize(200, 120);
    QString many;
    for (int i = 0; i < 40; ++i) many += QStringLiteral("linha\n");
    box.setPlainText(many + QStringLiteral("x"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const int before = box.verticalScrollBar()->maximum();
    const int linesBefore = box.document()->lineCount();

    box.moveCursor(QTextCursor::Start);
    for (int i = 0; i < 60; ++i) QTest::keyClick(&box, Qt::Key_A);
    QVERIFY(box.document()->lineCount() > linesBefore);
    QVERIFY(box.verticalScrollBar()->maximum() > before);
    QCOMPARE(box.document()->firstBlock().text(), QString(60, QLatin1Char('a')) + "linha");

    for (int i = 0; i < 60; ++i) QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.document()->lineCount(), linesBefore);
    QCOMPARE(box.verticalScrollBar()->maximum(), before);
  }

  void theCaretMovesOverWrappedLinesAsInQtsOwnBox() {
    SideBySide boxes;
    QVERIFY(QTest::qWaitForWindowExposed(&boxes.window));
    ProtocolBox& ours = boxes.ours;
    QPlainTextEdit& theirs = boxes.theirs;
    for (QPlainTextEdit* box : {static_cast<QPlainTextEdit*>(&ours), &theirs}) {
      box->moveCursor(QTextCursor::Start);
      for (int i = 0; i < 8; ++i) box->moveCursor(QTextCursor::Down);
    }
    QCOMPARE(ours.textCursor().position(), theirs.textCursor().position());
    QCOMPARE(ours.cursorRect(), theirs.cursorRect());
  }
};

QTEST_MAIN(PlainTextLayoutTest)
#include "plain_text_layout_test.moc"
