// The protocol editor's window, driven through its real widgets; the file dialogs are answered
// in the user's place and the error box is recorded instead of shown.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>
#include <csignal>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "error_box_recorder.h"
#include "form1.h"
#include "gui/cp1252_qstring.h"
#include "scripted_file_dialog.h"
#include "qt_path.h"
#include "temp_folder.h"

using vantiro::editor::TForm1;
using vantiro::testing::ErrorBoxRecorder;
using vantiro::testing::ScriptedFileDialog;
using vantiro::testing::QtPath;
using vantiro::testing::ShownPath;
using vantiro::testing::TempFolder;

namespace {

// The order is the order of the lines in a block and of fieldLines: mostrafixo, mostraaju, af1,
// af2, ajubase, resetat, encerra. Tests pick fields by index, such as 5 for resetat and 6 for
// encerra, so a reordering here has to be matched there.
const QStringList kInitialFields = {"sim", "sim", "5", "5", "10", "nao", "nao"};
const QStringList kNoFields = {"", "", "", "", "", "", ""};
// Block 2 of the protocol of two blocks as the editor writes it.
const QStringList kSecondBlock = {"sim", "nao", "5", "5", "8", "sim", "sim"};

// A block is eight lines, the header and one per value, each closed by CR LF, the last one too.
// The header number is an argument because it need not be the block's place in the file. Values go
// out as Latin-1, so "não" gives the byte E3 in its middle; a character outside Latin-1 would not
// survive this.
std::string Block(int header, const QStringList& values) {
  std::string text = "---tentativa " + std::to_string(header) + "\r\n";
  for (const QString& value : values) text += value.toLatin1().toStdString() + "\r\n";
  return text;
}

// The editor's window, shown, with scripted dialogs, recorded error boxes and a folder for files.
struct Editor {
  Editor() {
    auto openDialog = std::make_unique<ScriptedFileDialog>();
    auto saveDialog = std::make_unique<ScriptedFileDialog>();
    // The raw pointers are taken before the moves below, which leave both unique_ptrs empty.
    // Through them the tests answer the dialogs after the form has received them.
    open = openDialog.get();
    save = saveDialog.get();
    form = std::make_unique<TForm1>(std::move(openDialog), std::move(saveDialog));
    form->show();
  }

  QStringList Fields() const {
    QStringList texts;
    for (const QLineEdit* line : form->fieldLines) texts << line->text();
    return texts;
  }
  // The texts go into the edit lines, in the order of kInitialFields. The list may not be longer
  // than fieldLines; with a shorter one the fields after its end keep their text.
  void SetFields(const QStringList& texts) {
    for (int k = 0; k < texts.size(); ++k) form->fieldLines[static_cast<std::size_t>(k)]->setText(texts[k]);
  }
  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  void Add() { Click(form->Button1); }
  // The number is passed as text so that a test can also enter what is no number, such as "abc" or
  // "2 ".
  void Recall(const QString& number) {
    form->ttext->setText(number);
    Click(form->Button2);
  }
  // Loads a file through "Carregar protocolo..." and waits until it is read (the limit only
  // keeps a broken test from hanging, however loaded the machine).
  void Load(const QString& path) {
    // The answer has to be set before the click, because the dialog is asked for its path while
    // the click is handled. The reading itself may go on after the click returns, hence the wait.
    // If the wait runs out, QVERIFY records the failure but returns from this helper alone, and
    // the calling test runs on.
    open->Answer(path);
    Click(form->Button3);
    QVERIFY(QTest::qWaitFor([this] { return !form->Loading(); }, 60'000));
  }
  // Saves the protocol through "Salvar protocolo como..." and gives the bytes written.
  std::string Saved() {
    // Each call writes to a new name, saved1.txt, saved2.txt and so on, so bytes from an earlier
    // call can't be taken for those of this one. Unlike a load, a save is complete when the click
    // returns, and the file is read at once. The call adds files to the folder, which matters to a
    // test that checks the folder's contents.
    const QString name = QStringLiteral("saved%1.txt").arg(++saves);
    save->Answer(QtPath(folder.Path(name.toStdString())));
    Click(form->Button4);
    return folder.Read(name.toStdString());
  }
  QString Count() const { return form->numerot->text(); }
  QString BoxLine(int i) const {
    return vantiro::gui::QStringFromCp1252(form->protmemo->store().Segment(i));
  }
  bool BoxEmpty() const { return form->protmemo->store().Buffer().Size() == 0; }

  // Members are destroyed in reverse order, so the form goes first, while the recorder and the
  // folder still exist. Declared before the form, the recorder is also in place when the
  // constructor body builds and shows the window.
  ErrorBoxRecorder boxes;
  TempFolder folder;
  ScriptedFileDialog* open = nullptr;
  ScriptedFileDialog* save = nullptr;
  std::unique_ptr<TForm1> form;
  int saves = 0;
};

// findChild looks among descendants and would not find the form itself, so the form's own name is
// compared first. The result is null when no widget has the name, and callers check that.
QWidget* Named(const TForm1& form, const QString& name) {
  if (form.objectName() == name) return const_cast<TForm1*>(&form);
  return form.findChild<QWidget*>(name);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table
// for the test of the same name, which then runs once per row. Each test builds its own Editor, so
// text, recorded boxes and files don't pass from one to the next.
class Form1Test : public QObject {
  Q_OBJECT

 private slots:
  void startState() {
    Editor editor;
    QCOMPARE(editor.form->objectName(), QStringLiteral("Form1"));
    QCOMPARE(editor.form->windowTitle(), QStringLiteral("Criador de protocolos - Vantiro 2.0"));
    QVERIFY(editor.BoxEmpty());
    QCOMPARE(editor.Count(), QStringLiteral("0 tentativas"));
    QCOMPARE(editor.Fields(), kInitialFields);
    QCOMPARE(editor.form->ttext->text(), QStringLiteral("1"));
    // An empty box saves as an empty file, with no line break added.
    QCOMPARE(editor.Saved(), std::string());
  }

  // Every control in its container, at its place, with its size and text.
  void controlsStandAsLaidOut_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    // Places are relative to the container named in the row. Button1, at y 416 inside GroupBox1,
    // whose own top is 8, therefore stands at y 424 of the form. Moving a control to another
    // container changes its numbers even if it looks the same on the screen.
    QTest::newRow("protmemo") << "protmemo" << "Form1" << QRect(288, 96, 257, 265) << "";
    QTest::newRow("GroupBox1") << "GroupBox1" << "Form1" << QRect(8, 8, 273, 465) << "GroupBox1";
    QTest::newRow("ttext") << "ttext" << "Form1" << QRect(288, 16, 257, 28) << "1";
    QTest::newRow("Button2") << "Button2" << "Form1" << QRect(288, 48, 257, 33) << "Recuperar tentativa";
    QTest::newRow("Button3") << "Button3" << "Form1" << QRect(288, 400, 257, 33) << "Carregar protocolo...";
    QTest::newRow("Button4") << "Button4" << "Form1" << QRect(288, 440, 257, 33) << "Salvar protocolo como...";
    QTest::newRow("mostrafixo") << "mostrafixo" << "GroupBox1" << QRect(16, 56, 241, 28) << "sim";
    QTest::newRow("mostraaju") << "mostraaju" << "GroupBox1" << QRect(16, 120, 241, 28) << "sim";
    QTest::newRow("af1") << "af1" << "GroupBox1" << QRect(16, 184, 113, 28) << "5";
    QTest::newRow("af2") << "af2" << "GroupBox1" << QRect(144, 184, 113, 28) << "5";
    QTest::newRow("ajubase") << "ajubase" << "GroupBox1" << QRect(16, 248, 241, 28) << "10";
    QTest::newRow("resetat") << "resetat" << "GroupBox1" << QRect(16, 312, 241, 28) << "nao";
    QTest::newRow("encerra") << "encerra" << "GroupBox1" << QRect(16, 376, 241, 28) << "nao";
    QTest::newRow("Button1") << "Button1" << "GroupBox1" << QRect(16, 416, 241, 33) << "ADICIONAR";
  }
  void controlsStandAsLaidOut() {
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    Editor editor;
    QWidget* control = Named(*editor.form, name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->parentWidget()->objectName(), container);
    QCOMPARE(control->geometry(), place);
    // Each kind of control keeps its visible text under another property, so the casts pick the
    // one that fits. An editable combo box is a QComboBox, not a QLineEdit, and is read through
    // currentText.
    QString shown;
    if (auto* button = qobject_cast<QPushButton*>(control)) shown = button->text();
    if (auto* line = qobject_cast<QLineEdit*>(control)) shown = line->text();
    if (auto* combo = qobject_cast<QComboBox*>(control)) shown = combo->currentText();
    if (auto* group = qobject_cast<QGroupBox*>(control)) shown = group->title();
    if (auto* box = qobject_cast<vantiro::gui::ProtocolBox*>(control)) {
      shown = vantiro::gui::QStringFromCp1252(box->store().Text());
    }
    QCOMPARE(shown, text);
  }

  // The mark that ends a condition is read as ending it after its trial; hovering over its label or
  // its field tells that the pause comes before.
  void theConditionsEndTellsWhereThePauseComes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    const QString hint =
        QString::fromUtf8("A pausa e o resumo da condição vêm antes da tentativa que tem esta marca.");
    QTest::newRow("Label6") << "Label6" << hint;
    QTest::newRow("encerra") << "encerra" << hint;
    // The neighbouring label and field have no hint; these rows would catch one set on the whole
    // group or on the wrong control.
    QTest::newRow("Label5") << "Label5" << QString();
    QTest::newRow("resetat") << "resetat" << QString();
  }
  void theConditionsEndTellsWhereThePauseComes() {
    QFETCH(QString, name);
    QFETCH(QString, hint);
    Editor editor;
    editor.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.form.get()));
    QWidget* control = Named(*editor.form, name);
    QVERIFY(control != nullptr);
    const QPoint at = control->rect().center();
    // The help event is sent straight to the control, which spares the test the hover delay and a
    // real mouse. It needs the point twice, in the control's coordinates and in those of the
    // screen. With no tooltip visible, the comparison below uses an empty string, which is what
    // the rows without a hint expect.
    QHelpEvent help(QEvent::ToolTip, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &help);
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), hint);
    // The application has one tooltip for all widgets, so it is dismissed before the next row
    // looks at it.
    QToolTip::hideText();
  }

  // Labels stand at their places and show their whole text (the count label's width follows it).
  void labelsStandAsLaidOut_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::newRow("Label1") << "Label1" << QRect(16, 32, 140, 20) << "Mostrar alternativa FIXO";
    QTest::newRow("Label2") << "Label2" << QRect(16, 96, 186, 20) << "Mostrar alternativa AJUSTAVEL";
    QTest::newRow("Label3") << "Label3" << QRect(16, 160, 133, 20) << "Opções de atraso fixo";
    QTest::newRow("Label4") << "Label4" << QRect(16, 224, 181, 20) << "Valor base de atraso ajustável";
    QTest::newRow("Label5") << "Label5" << QRect(16, 288, 234, 20)
                            << "Reiniciar atraso ajustável nesta tantativa";
    QTest::newRow("Label6") << "Label6" << QRect(16, 352, 224, 20) << "Encerrar condição após esta tentativa";
    // The width of a row is a lower bound, not an exact size. Here it is 0, because this label's
    // width depends on the count; what has to hold is that the text, measured in the label's own
    // font, fits.
    QTest::newRow("numerot") << "numerot" << QRect(480, 368, 0, 20) << "0 tentativas";
  }
  void labelsStandAsLaidOut() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    Editor editor;
    auto* label = editor.form->findChild<QLabel*>(name);
    QVERIFY(label != nullptr);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->pos(), place.topLeft());
    QCOMPARE(label->height(), place.height());
    QVERIFY(label->width() >= place.width());
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
  }

  void countLabelGrowsWithItsText() {
    Editor editor;
    const int narrow = editor.form->numerot->width();
    // 96 short lines make 12 blocks of eight. The text goes directly into the store and has no
    // headers, so the count has to follow the number of lines in the store, whoever changed them
    // and whatever they say.
    editor.form->protmemo->store().Assign(QString("x\r\n").repeated(8 * 12).toStdString());
    QCOMPARE(editor.Count(), QStringLiteral("12 tentativas"));
    QCOMPARE(editor.form->numerot->pos(), QPoint(480, 368));
    QVERIFY(editor.form->numerot->width() > narrow);
  }

  void windowFrameAndFonts() {
    Editor editor;
    // The frame, once the platform has drawn it, has the layout's size, at the layout's left
    // (443) and as low as the screen (1366 x 768) lets it stand whole: at the layout's top (341)
    // its bottom edge, with "ADICIONAR" and the buttons that load and save, would be off it.
    QVERIFY(QTest::qWaitForWindowExposed(editor.form.get()));
    // The expected frame below holds for this screen alone. Checking the screen first makes a run
    // on another one fail here, with a clear cause. At the layout's top the frame would end at 341
    // + 526 = 867, below 768, so its top is expected at 768 - 526 = 242.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1366, 768));
    QTRY_COMPARE(editor.form->frameGeometry(), QRect(443, 768 - 526, 578, 526));
    // QFontInfo tells the font in use after substitution, while font() tells the one asked for.
    // The family is therefore checked through QFontInfo, with two names accepted because the
    // installed fonts differ between systems.
    const QFontInfo window(editor.form->font());
    QVERIFY2(window.family() == "Liberation Sans Narrow" || window.family() == "Arial Narrow",
             qPrintable(window.family()));
    QCOMPARE(editor.form->font().pointSize(), 12);
    QVERIFY(!editor.form->font().bold());
    QCOMPARE(QFontInfo(editor.form->ttext->font()).family(), window.family());
    for (QPushButton* button : {editor.form->Button1, editor.form->Button2, editor.form->Button3,
                                editor.form->Button4}) {
      const QFontInfo font(button->font());
      QVERIFY2(font.family() == "Liberation Sans" || font.family() == "Arial", qPrintable(font.family()));
      QVERIFY(font.bold());
      QCOMPARE(button->font().pointSize(), 12);
    }
  }

  // Thirteen presses pass the twelve other controls and come back to the box, which has the focus
  // at the start. The box being empty at the end shows that Tab moved the focus and typed nothing.
  // Focus exists only in an active window, hence the wait.
  void tabWalksTheControlsInOrder() {
    Editor editor;
    editor.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor.form.get()));
    QCOMPARE(QApplication::focusWidget(), editor.form->protmemo);
    QStringList walked;
    for (int i = 0; i < 13; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      // A combo box takes the focus in its edit line.
      if (qobject_cast<QComboBox*>(focus->parentWidget())) focus = focus->parentWidget();
      walked << focus->objectName();
    }
    QCOMPARE(walked, (QStringList{"mostrafixo", "mostraaju", "af1", "af2", "ajubase", "resetat",
                                  "encerra", "Button1", "ttext", "Button2", "Button3", "Button4",
                                  "protmemo"}));
    QVERIFY(editor.BoxEmpty());
  }

  void comboBoxesOfferSimAndNaoAndTakeAnyText() {
    Editor editor;
    auto* combo = editor.form->findChild<QComboBox*>("resetat");
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("sim"));
    QCOMPARE(combo->itemText(1), QStringLiteral("nao"));
    QVERIFY(combo->isEditable());
    // "Sim" differs from the offered "sim" in case alone and must not be completed or changed to
    // it. Return would by default add a new text to the list of an editable combo box, so the
    // count must still be 2 afterwards.
    for (const QString& typed : {QStringLiteral("Sim"), QStringLiteral("talvez")}) {
      combo->lineEdit()->clear();
      QTest::keyClicks(combo->lineEdit(), typed);
      QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
      QCOMPARE(combo->currentText(), typed);
      QCOMPARE(combo->count(), 2);
    }
    combo->setCurrentIndex(0);
    // Choosing from the list must show up in fieldLines as typing does, since the tests read a
    // combo box through its edit line there.
    QCOMPARE(editor.Fields()[5], QStringLiteral("sim"));
  }

  void twoAddsWriteTwoBlocks() {
    Editor editor;
    editor.Add();
    QCOMPARE(editor.Count(), QStringLiteral("1 tentativas"));
    editor.Add();
    QCOMPARE(editor.Count(), QStringLiteral("2 tentativas"));
    QCOMPARE(editor.Saved(), Block(1, kInitialFields) + Block(2, kInitialFields));
    QCOMPARE(editor.Fields(), kInitialFields);
    // Adding leaves the number to recall alone, and the fields keep their values for the next
    // block.
    QCOMPARE(editor.form->ttext->text(), QStringLiteral("1"));
    QCOMPARE(editor.form->protmemo->Caret(), editor.form->protmemo->store().Buffer().Size());
  }

  // After "ADICIONAR" the caret stands at the end of a protocol longer than the box, in view.
  void addShowsTheEndOfTheProtocol() {
    Editor editor;
    QVERIFY(QTest::qWaitForWindowExposed(editor.form.get()));
    auto* box = editor.form->protmemo;
    for (int i = 0; i < 5; ++i) editor.Add();
    QCOMPARE(box->Caret(), box->store().Buffer().Size());
    QVERIFY(box->TopRow().segment > 0);
    const QRect caret = box->CaretRect();
    QVERIFY(!caret.isEmpty());
    QVERIFY(box->viewport()->rect().contains(caret));
    QCOMPARE(box->verticalScrollBar()->value(), box->TopRow().segment);
  }

  void addWritesTheFieldsAsTheyStand() {
    Editor editor;
    // The fields are neither checked nor trimmed: other case, an empty field, blanks at either end
    // and a text that is no number all reach the file as typed.
    editor.SetFields({"Sim", "", "x", " 5", "-3", "não", "sim "});
    editor.Add();
    QCOMPARE(editor.Saved(), "---tentativa 1\r\nSim\r\n\r\nx\r\n 5\r\n-3\r\nn\xe3o\r\nsim \r\n");
  }

  // A break pasted into a one-line field would make a block of nine lines: it becomes a space.
  void aFieldHoldsOneLine() {
    Editor editor;
    QApplication::clipboard()->setText(QStringLiteral("5\r\n6"));
    editor.form->fieldLines[2]->clear();
    editor.form->fieldLines[2]->paste();
    QCOMPARE(editor.Fields()[2], QStringLiteral("5 6"));
    editor.Add();
    QCOMPARE(editor.Count(), QStringLiteral("1 tentativas"));
    QCOMPARE(editor.BoxLine(3), QStringLiteral("5 6"));
  }

  void countPassesThroughTheIntermediateCounts() {
    Editor editor;
    QStringList shown;
    QObject::connect(editor.form->protmemo, &vantiro::gui::ProtocolBox::textChanged,
                     [&] { shown << editor.Count(); });
    editor.Add();
    QCOMPARE(shown, (QStringList(7, "0 tentativas") << "1 tentativas"));
  }

  void addAfterALoadStartsFromOne() {
    Editor editor;
    // Headers 7, 8 and 9 differ from the places 1, 2 and 3, so the test tells what is used where:
    // the count and the recall go by place, and the number in a new header comes from the editor's
    // own count of additions, which starts at 1 whatever was loaded or recalled.
    const std::string three = Block(7, kInitialFields) + Block(8, kInitialFields) + Block(9, kSecondBlock);
    editor.Load(QtPath(editor.folder.Write("three.txt", three)));
    QCOMPARE(editor.Count(), QStringLiteral("3 tentativas"));
    editor.Recall("3");
    QCOMPARE(editor.Fields(), kSecondBlock);
    editor.Add();
    QCOMPARE(editor.Count(), QStringLiteral("4 tentativas"));
    QCOMPARE(editor.Saved(), three + Block(1, kSecondBlock));
    editor.Add();
    editor.Add();
    QCOMPARE(editor.BoxLine(32), QStringLiteral("---tentativa 2"));
    QCOMPARE(editor.BoxLine(40), QStringLiteral("---tentativa 3"));
  }

  // A protocol whose last line has no break: a block with an empty field, then a full one, still
  // add eight lines each, so that every block stays in step.
  void blocksAfterAnOpenLastLineStayInStep_data() {
    QTest::addColumn<int>("cleared");
    QTest::newRow("resetat") << 5;
    QTest::newRow("encerra") << 6;
  }
  void blocksAfterAnOpenLastLineStayInStep() {
    QFETCH(int, cleared);
    Editor editor;
    std::string open = Block(1, kInitialFields);
    // Cutting the final CR LF leaves "nao" as an open last line. It still counts as a line, so the
    // file holds eight lines and one block.
    open.resize(open.size() - 2);
    editor.Load(QtPath(editor.folder.Write("open.txt", open)));
    QCOMPARE(editor.Count(), QStringLiteral("1 tentativas"));
    editor.form->fieldLines[static_cast<std::size_t>(cleared)]->clear();
    editor.Add();
    QCOMPARE(editor.Count(), QStringLiteral("2 tentativas"));
    editor.SetFields(kInitialFields);
    editor.Add();
    QCOMPARE(editor.Count(), QStringLiteral("3 tentativas"));
    QStringList emptied = kInitialFields;
    emptied[cleared].clear();
    // The number 1 appears twice: once from the loaded file, once from the first addition. With
    // encerra cleared, the block ends in an empty line, which exists only if a break closes it;
    // from then on the text ends with a break.
    std::string expected = Block(1, kInitialFields) + Block(1, emptied) + Block(2, kInitialFields);
    // The text still ends without a break, unless an empty last line needed one.
    if (cleared != 6) expected.resize(expected.size() - 2);
    QCOMPARE(editor.Saved(), expected);
  }

  void editsByHandChangeTheCount() {
    Editor editor;
    editor.Add();
    editor.Add();
    auto* box = editor.form->protmemo;
    box->setFocus();
    box->MoveCaretToEnd();
    // The last line "nao" and its break, deleted from the end.
    const QStringList expected = {"2 tentativas", "2 tentativas", "2 tentativas", "1 tentativas"};
    // The first Backspace takes CR LF as one break, and "nao" stays as an open sixteenth line. The
    // next two leave "na" and "n", still sixteen lines. The fourth empties the line, fifteen are
    // left, and 15 / 8 gives 1. Typing "n" brings the sixteenth line back.
    for (const QString& count : expected) {
      QTest::keyClick(box, Qt::Key_Backspace);
      QCOMPARE(editor.Count(), count);
    }
    QTest::keyClicks(box, "n");
    QCOMPARE(editor.Count(), QStringLiteral("2 tentativas"));
    QTest::keyClicks(box, "ao");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(editor.Saved(), Block(1, kInitialFields) + Block(2, kInitialFields));
    // Deleting only a line's text leaves an empty line: the count stays.
    box->SetCaret(box->store().Buffer().SegmentStart(9));
    box->SetCaret(box->store().Buffer().SegmentEnd(9), true);
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(editor.Count(), QStringLiteral("2 tentativas"));
    QCOMPARE(editor.BoxLine(9), QString());
  }

  void enterMakesALineBreakInTheBox() {
    Editor editor;
    auto* box = editor.form->protmemo;
    box->setFocus();
    QTest::keyClicks(box, "a");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "b");
    // Return puts CR LF into the text, and saving adds no break after the open last line.
    QCOMPARE(editor.Saved(), std::string("a\r\nb"));
  }

  void recall_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("error");
    // "u" occurs in no block, so the test can tell fields left alone, after an invalid number,
    // from fields emptied by a valid number without a block.
    const QStringList untouched = {"u", "u", "u", "u", "u", "u", "u"};
    QTest::newRow("block 1") << "1" << kInitialFields << "";
    QTest::newRow("block 2") << "2" << kSecondBlock << "";
    QTest::newRow("past the last") << "3" << kNoFields << "";
    QTest::newRow("leading blank") << " 2" << kSecondBlock << "";
    QTest::newRow("hexadecimal") << "$2" << kSecondBlock << "";
    QTest::newRow("zero") << "0" << kNoFields << "";
    QTest::newRow("negative") << "-1" << kNoFields << "";
    QTest::newRow("highest") << "2147483647" << kNoFields << "";
    QTest::newRow("trailing blank") << "2 " << untouched << "'2 ' is not a valid integer value.";
    QTest::newRow("letters") << "abc" << untouched << "'abc' is not a valid integer value.";
    QTest::newRow("empty") << "" << untouched << "'' is not a valid integer value.";
    QTest::newRow("too large") << "2147483648" << untouched << "'2147483648' is not a valid integer value.";
    QTest::newRow("accented") << "dois é" << untouched << "'dois é' is not a valid integer value.";
  }
  void recall() {
    QFETCH(QString, number);
    QFETCH(QStringList, fields);
    QFETCH(QString, error);
    Editor editor;
    editor.Add();
    editor.SetFields(kSecondBlock);
    editor.Add();
    // Recalling only reads the box. The bytes saved before and after it must agree, and the number
    // stays in its field even when it is refused.
    const std::string before = editor.Saved();
    editor.SetFields({"u", "u", "u", "u", "u", "u", "u"});
    editor.Recall(number);
    QCOMPARE(editor.Fields(), fields);
    QCOMPARE(editor.boxes.texts, error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(editor.form->ttext->text(), number);
    QCOMPARE(editor.Saved(), before);
    QCOMPARE(editor.Count(), QStringLiteral("2 tentativas"));
  }

  void recallFromTheEmptyBoxEmptiesTheFields() {
    Editor editor;
    editor.Recall("1");
    QCOMPARE(editor.Fields(), kNoFields);
    QVERIFY(editor.boxes.texts.isEmpty());
    editor.Add();
    // Eight breaks: the header's and one for each empty field. Empty fields still take a line
    // each, or the blocks after them would fall out of step.
    QCOMPARE(editor.Saved(), std::string("---tentativa 1\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"));
  }

  // Whatever the line breaks of a file, the box holds CR LF; bytes above 127 come back as they were.
  void loadAndSaveRoundTrips_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QString>("count");
    // The last line holds bytes that are easily lost: A0 is a no-break space, and 81 has no
    // character assigned in code page 1252, yet both must come back from the box unchanged.
    const QByteArray crlf("a\r\nn\xe3o\r\n\xa0\x80\x81\xff\r\n");
    QTest::newRow("CR LF") << crlf << crlf << "0 tentativas";
    QTest::newRow("LF") << QByteArray("a\nn\xe3o\n\xa0\x80\x81\xff\n") << crlf << "0 tentativas";
    QTest::newRow("CR") << QByteArray("a\rn\xe3o\r\xa0\x80\x81\xff\r") << crlf << "0 tentativas";
    QTest::newRow("no final break") << QByteArray("a\r\nb") << QByteArray("a\r\nb") << "0 tentativas";
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb") << "0 tentativas";
    const QByteArray block = QByteArray::fromStdString(Block(1, kSecondBlock));
    QTest::newRow("one block, LF") << QByteArray(block).replace("\r\n", "\n") << block << "1 tentativas";
    // The ninth line is empty and does not complete a block, so the count stays at 1.
    QTest::newRow("one block and an empty line") << block + "\r\n" << block + "\r\n" << "1 tentativas";
    QTest::newRow("empty") << QByteArray() << QByteArray() << "0 tentativas";
  }
  void loadAndSaveRoundTrips() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, saved);
    QFETCH(QString, count);
    Editor editor;
    editor.Load(QtPath(editor.folder.Write("in.txt", file.toStdString())));
    QVERIFY(editor.boxes.texts.isEmpty());
    QCOMPARE(editor.Count(), count);
    QCOMPARE(QByteArray::fromStdString(editor.Saved()), saved);
  }

  void theBoxShowsTheFileDecoded() {
    Editor editor;
    editor.Load(QtPath(editor.folder.Write("in.txt", "n\xe3o\r\n\x80\xa0x")));
    QCOMPARE(editor.BoxLine(0), QStringLiteral("não"));
    // In code page 1252 the byte 80 is the euro sign, U+20AC, while Latin-1 has a control
    // character there. This line would fail if the box decoded its text as Latin-1.
    QCOMPARE(editor.BoxLine(1), QString(QChar(0x20AC)) + QChar(0xA0) + "x");
  }

  void loadReplacesTheWholeText() {
    Editor editor;
    editor.Add();
    editor.Load(QtPath(editor.folder.Write("in.txt", "x\r\n")));
    QCOMPARE(editor.Saved(), std::string("x\r\n"));
    QCOMPARE(editor.Count(), QStringLiteral("0 tentativas"));
  }

  void saveReplacesAnExistingFile() {
    Editor editor;
    editor.Add();
    // The old file is far longer than the block of 46 bytes that replaces it, so any remainder of
    // the old text would show after the new one.
    const QString path = QtPath(editor.folder.Write("prot.txt", std::string(5000, 'z')));
    editor.save->Answer(path);
    editor.Click(editor.form->Button4);
    QCOMPARE(editor.folder.Read("prot.txt"), Block(1, kInitialFields));
    QVERIFY(editor.boxes.texts.isEmpty());
  }

  void cancelledDialogsChangeNothing() {
    Editor editor;
    editor.Add();
    editor.open->Answer(std::nullopt);
    editor.Click(editor.form->Button3);
    editor.save->Answer(std::nullopt);
    editor.Click(editor.form->Button4);
    QCOMPARE(editor.open->shown(), 1);
    QCOMPARE(editor.save->shown(), 1);
    // The folder is looked at before the call of Saved below, which writes a file into it.
    QVERIFY(QDir(QtPath(editor.folder.Path(""))).entryList(QDir::Files).isEmpty());
    QCOMPARE(editor.Saved(), Block(1, kInitialFields));
    QVERIFY(editor.boxes.texts.isEmpty());
  }

  void failedSavesReportAndKeepTheBox_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing folder") << "missing/prot.txt";
    QTest::newRow("folder is a file") << "file.txt/prot.txt";
    QTest::newRow("a folder by that name") << "folder";
  }
  void failedSavesReportAndKeepTheBox() {
    QFETCH(QString, name);
    Editor editor;
    editor.folder.Write("file.txt", "keep");
    QDir(QtPath(editor.folder.Path(""))).mkdir("folder");
    editor.Add();
    const QString path = QtPath(editor.folder.Path(name.toStdString()));
    editor.save->Answer(path);
    editor.Click(editor.form->Button4);
    QCOMPARE(editor.boxes.texts, QStringList{"Cannot create file " + ShownPath(path) + "."});
    QCOMPARE(editor.folder.Read("file.txt"), std::string("keep"));
    QCOMPARE(editor.Count(), QStringLiteral("1 tentativas"));
    // After a failed save the editor must still work: the same text goes to another path without
    // trouble.
    QCOMPARE(editor.Saved(), Block(1, kInitialFields));
  }

#ifndef _WIN32
  // A full disk is made with a limit of file sizes, which Windows does not have.
  // A full disk: the existing file stays whole.
  void aFullDiskReportsAStreamWriteError() {
    Editor editor;
    // Fifty blocks take over 2000 bytes, so the limit of 1000 set below stops the write partway,
    // while the old file of 100 bytes is well under it.
    for (int i = 0; i < 50; ++i) editor.Add();
    const std::string old(100, 'o');
    const QString path = QtPath(editor.folder.Write("prot.txt", old));
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. It has to be
    // ignored before the limit is lowered, so that the write fails with an error the editor can
    // report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    editor.save->Answer(path);
    editor.Click(editor.form->Button4);
    // Both settings belong to the whole process and are put back before the checks, because a
    // failing QCOMPARE returns at once and would leave them to later tests. Only the soft limit
    // was lowered, so it may be raised again.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    QCOMPARE(editor.boxes.texts, QStringList{"Stream write error " + ShownPath(path) + "."});
    QCOMPARE(editor.folder.Read("prot.txt"), old);
    QCOMPARE(editor.Count(), QStringLiteral("50 tentativas"));
  }
#endif  // _WIN32

  void failedLoadsReportAndKeepTheBox_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << "missing.txt";
    QTest::newRow("a folder") << "folder";
  }
  void failedLoadsReportAndKeepTheBox() {
    QFETCH(QString, name);
    Editor editor;
    QDir(QtPath(editor.folder.Path(""))).mkdir("folder");
    editor.Add();
    const QString path = QtPath(editor.folder.Path(name.toStdString()));
    editor.Load(path);
    // A path that is missing or is a folder fails with the same message, and the failure must
    // reach the user before the text in the box is replaced.
    QCOMPARE(editor.boxes.texts, QStringList{"Cannot open file " + ShownPath(path) + "."});
    QCOMPARE(editor.Count(), QStringLiteral("1 tentativas"));
    QCOMPARE(editor.Saved(), Block(1, kInitialFields));
  }

  // A name typed in another letter case than the file's loads the one file it matches; when two
  // files match, neither is guessed.
  void aNameInAnotherLetterCaseLoadsTheOneFileItMatches() {
    Editor editor;
    const std::string two = Block(1, kInitialFields) + Block(2, kSecondBlock);
    editor.folder.Write("Prot.TXT", two);
    editor.Load(QtPath(editor.folder.Path("prot.txt")));
    QVERIFY(editor.boxes.texts.isEmpty());
    QCOMPARE(editor.Count(), QStringLiteral("2 tentativas"));
    QCOMPARE(editor.Saved(), two);
#ifndef _WIN32
    // Two files whose names differ only in letter case, which Windows cannot hold.
    editor.folder.Write("PROT.txt", "x\r\n");
    editor.Load(QtPath(editor.folder.Path("prot.txt")));
    QCOMPARE(editor.boxes.texts,
             QStringList{"Cannot open file " + ShownPath(editor.folder.Path("prot.txt")) + "."});
    // The box still holds the text of the first load, so the refused name has replaced nothing.
    QCOMPARE(editor.Saved(), two);
#endif
  }

  void closingAsksNothing() {
    Editor editor;
    editor.Add();
    // The added block was never saved, and the window still closes at once, with no question and
    // no box.
    QVERIFY(editor.form->close());
    QVERIFY(!editor.form->isVisible());
    QVERIFY(editor.boxes.texts.isEmpty());
  }
};

// The macro supplies main with a QApplication, which the widgets need. The moc output is included
// below because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"
