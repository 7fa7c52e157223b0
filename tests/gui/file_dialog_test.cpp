// The real file dialogs, answered through their own widgets as a user would.
#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "gui/file_dialog.h"
#include "qt_path.h"
#include "temp_folder.h"

using vantiro::gui::FileDialogKind;
using vantiro::gui::QtFileDialog;
using vantiro::testing::QtPath;
using vantiro::testing::TempFolder;

namespace {

// What the dialog looked like when it appeared, and whether it asked anything before closing.
struct DialogSeen {
  bool shown = false;
  QStringList filters;
  QString preselected;
  QString folder;
  QString typedName;
  bool asked = false;
};

// Executes dialog; as soon as it appears, types name into its file name box and presses Enter
// (or cancels when name is empty). Any question box that appears meanwhile is noted and dismissed.
std::optional<QString> AnswerDialog(QtFileDialog& dialog, const QString& name, DialogSeen& seen) {
  QTimer questions;
  QObject::connect(&questions, &QTimer::timeout, [&seen] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* question = qobject_cast<QMessageBox*>(widget);
      if (question == nullptr || !question->isVisible()) continue;
      seen.asked = true;
      question->reject();
    }
  });
  questions.start(50);
  QTimer::singleShot(0, [&] {
    auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (shown == nullptr) return;
    seen.shown = true;
    seen.filters = shown->nameFilters();
    const QStringList selected = shown->selectedFiles();
    seen.preselected = selected.isEmpty() ? QString() : selected.first();
    seen.folder = shown->directory().absolutePath();
    seen.typedName = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    if (name.isEmpty()) {
      shown->reject();
      return;
    }
    shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
    QTest::keyClick(shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
    // A dialog still open after a question was answered no: give up on it.
    if (shown->isVisible()) shown->reject();
  });
  return dialog.Execute(nullptr);
}

}  // namespace

class FileDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // The dialogs may keep their history; keep it out of the user's settings.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // The path typed is the answer: an existing file is replaced without a question, a name keeps
  // no extension, a file to open need not exist.
  void theTypedPathIsTheAnswer_data() {
    QTest::addColumn<bool>("saving");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("save over an existing file") << true << "prot.txt" << true;
    QTest::newRow("save without extension") << true << "teste" << false;
    QTest::newRow("open a missing file") << false << "missing.txt" << false;
  }
  void theTypedPathIsTheAnswer() {
    QFETCH(bool, saving);
    QFETCH(QString, name);
    QFETCH(bool, exists);
    TempFolder folder;
    if (exists) folder.Write(name.toStdString(), "old");
    QtFileDialog dialog(saving ? FileDialogKind::kSave : FileDialogKind::kOpen, QStringLiteral("*.txt"));
    DialogSeen seen;
    const auto chosen = AnswerDialog(dialog, QtPath(folder.Path(name.toStdString())), seen);
    QVERIFY(seen.shown);
    QVERIFY(!seen.asked);
    QCOMPARE(chosen, std::optional<QString>(QtPath(folder.Path(name.toStdString()))));
    QCOMPARE(seen.filters, QStringList{QStringLiteral("*.txt")});
  }

  void cancelAnswersNothingAndTheLastFileIsRemembered() {
    TempFolder folder;
    const QString first = QtPath(folder.Write("a.txt", "a"));
    QtFileDialog open(FileDialogKind::kOpen, QStringLiteral("*.txt"));
    DialogSeen seen;
    QCOMPARE(AnswerDialog(open, first, seen), std::optional<QString>(first));
    DialogSeen again;
    QCOMPARE(AnswerDialog(open, QString(), again), std::nullopt);
    QVERIFY(again.shown);
    QCOMPARE(again.preselected, first);
  }

  // A dialog given an initial folder and a preset name opens there with the name in its box,
  // until a file has been chosen in it.
  void initialFolderAndPresetNameHoldUntilAFileIsChosen() {
    TempFolder folder;
    const QString chosen = QtPath(folder.Write("p.txt", "p"));
    const QString start = QFileInfo(chosen).absolutePath();
    QtFileDialog open(FileDialogKind::kOpen, QStringLiteral("*.txt"));
    open.SetInitialFolder(start);
    open.SetPresetName(QStringLiteral("*.txt"));
    DialogSeen first;
    QCOMPARE(AnswerDialog(open, QString(), first), std::nullopt);
    QCOMPARE(first.folder, start);
    QCOMPARE(first.typedName, QStringLiteral("*.txt"));
    DialogSeen second;
    QCOMPARE(AnswerDialog(open, chosen, second), std::optional<QString>(chosen));
    DialogSeen third;
    QCOMPARE(AnswerDialog(open, QString(), third), std::nullopt);
    QCOMPARE(third.preselected, chosen);
    QCOMPARE(third.typedName, QStringLiteral("p.txt"));
  }

  // The list's "Tipo" column names the kinds in Portuguese, whatever the system's language: Qt
  // names a folder "Folder" and a text file "plain text document" by itself.
  void theListNamesTheKindsInPortuguese_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::newRow("a protocol") << "*.txt" << "p.txt" << "Documento de texto";
    QTest::newRow("a protocol in capitals") << "*.txt" << "P.TXT" << "Documento de texto";
    QTest::newRow("an instruction picture") << "*.jpg" << "i.jpg" << "Imagem JPEG";
    QTest::newRow("a file of another kind") << "*" << "notas.docx" << "Arquivo DOCX";
    QTest::newRow("a file without extension") << "*" << "teste" << "Arquivo";
  }
  void theListNamesTheKindsInPortuguese() {
    QFETCH(QString, filter);
    QFETCH(QString, file);
    QFETCH(QString, kind);
    TempFolder folder;
    const QString path = QtPath(folder.Write(file.toStdString(), "x"));
    const QString subfolder = QtPath(folder.Path("pasta"));
    QVERIFY(QDir().mkdir(subfolder));
    QtFileDialog open(FileDialogKind::kOpen, filter);
    open.SetInitialFolder(QFileInfo(path).absolutePath());
    QStringList kinds;
    QTimer::singleShot(0, [&] {
      auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (shown == nullptr) return;
      auto* model = shown->findChild<QFileSystemModel*>();
      const auto kindOf = [&](const QString& name) {
        return model->index(name, 2).data().toString();
      };
      QTest::qWaitFor([&] { return !kindOf(path).isEmpty() && !kindOf(subfolder).isEmpty(); });
      kinds = QStringList{kindOf(path), kindOf(subfolder)};
      shown->reject();
    });
    QCOMPARE(open.Execute(nullptr), std::nullopt);
    QCOMPARE(kinds, (QStringList{kind, QStringLiteral("Pasta")}));
  }
};

QTEST_MAIN(FileDialogTest)
#include "file_dialog_test.moc"
