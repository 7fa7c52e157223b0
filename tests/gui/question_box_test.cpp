// The warning box that asks before going on, as the experimenter meets it: its title, icon and
// text, its two buttons, the one that Enter and Escape press, and the answer each gives.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "gui/question_box.h"

using vantiro::gui::AskToGoOn;
using vantiro::gui::Tquestion;

namespace {

// The text carries a line break and markup so the plain-text check has something to catch: read as
// rich text, the tags would vanish and the word would turn bold.
const Tquestion kQuestion{QStringLiteral("O protocolo tem problemas:\nlinha 4: <b>erro</b>"),
                          QStringLiteral("Voltar"), QString::fromUtf8("Começar assim mesmo")};

// What the box showed, copied out while it was up. The starting values differ from the ones
// expected (NoIcon against Warning, AutoText against PlainText, NonModal against
// ApplicationModal), so a field that was never filled in fails its check.
struct SeenBox {
  bool shown = false;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  Qt::WindowModality modality = Qt::NonModal;
  QStringList buttons;
  QString defaultButton;
};

// Asks, and once the box is up notes what it shows and answers it with answer.
bool AskAndAnswer(SeenBox& seen, const std::function<void(QMessageBox&)>& answer) {
  QWidget window;
  window.show();
  // Set before the question is asked, because AskToGoOn holds this function until the box is
  // answered. The timer fires from the event loop that runs while the box is up.
  QTimer::singleShot(0, [&seen, &answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // With no message box up there is nothing to note or answer; seen.shown stays false and the
    // test's QVERIFY reports it.
    if (box == nullptr) return;
    seen.shown = true;
    seen.icon = box->icon();
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.format = box->textFormat();
    seen.modality = box->windowModality();
    for (QAbstractButton* button : box->buttons()) seen.buttons.append(button->text());
    if (box->defaultButton() != nullptr) seen.defaultButton = box->defaultButton()->text();
    // Comes last because the answer closes the box; everything noted has to be read before it.
    answer(*box);
  });
  return AskToGoOn(&window, kQuestion);
}

// Finds a button by its exact label; null when the box has none of that name.
QAbstractButton* ButtonCalled(QMessageBox& box, const QString& text) {
  for (QAbstractButton* button : box.buttons()) {
    if (button->text() == text) return button;
  }
  return nullptr;
}

}  // namespace

class QuestionBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void theBoxShowsTheQuestionWithItsTwoButtons() {
    SeenBox seen;
    // Any answer would do here, but one must be given or AskToGoOn would go on waiting.
    AskAndAnswer(seen, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(seen.title, QStringLiteral("Aviso"));
    QCOMPARE(seen.text, kQuestion.text);
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    // The order of the buttons depends on the platform's style, so the labels are sorted first:
    // "Começar..." comes before "Voltar", which is why goOn is listed before back below.
    seen.buttons.sort();
    QCOMPARE(seen.buttons, (QStringList{kQuestion.goOn, kQuestion.back}));
    QCOMPARE(seen.defaultButton, kQuestion.back);
  }

  void eachWayOfAnsweringGivesItsAnswer_data() {
    QTest::addColumn<int>("way");
    QTest::addColumn<bool>("goesOn");
    // The number picks the case in the test's switch. Only row 3 expects true: each other way of
    // leaving the box must count as not going on.
    QTest::newRow("Enter presses the default") << 0 << false;
    QTest::newRow("Escape goes back") << 1 << false;
    QTest::newRow("the back button") << 2 << false;
    QTest::newRow("the button that goes on") << 3 << true;
    QTest::newRow("the window closed") << 4 << false;
  }
  void eachWayOfAnsweringGivesItsAnswer() {
    QFETCH(int, way);
    QFETCH(bool, goesOn);
    SeenBox seen;
    const bool answer = AskAndAnswer(seen, [way](QMessageBox& box) {
      switch (way) {
        case 0: QTest::keyClick(&box, Qt::Key_Return); break;
        case 1: QTest::keyClick(&box, Qt::Key_Escape); break;
        case 2: QTest::mouseClick(ButtonCalled(box, kQuestion.back), Qt::LeftButton); break;
        case 3: QTest::mouseClick(ButtonCalled(box, kQuestion.goOn), Qt::LeftButton); break;
        // Row 4: the window is closed without a button being pressed.
        default: box.close(); break;
      }
    });
    QVERIFY(seen.shown);
    QCOMPARE(answer, goesOn);
  }
};

QTEST_MAIN(QuestionBoxTest)
#include "question_box_test.moc"
