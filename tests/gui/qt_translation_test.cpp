// Qt's own texts as the experimenter meets them in both programs' application: the file dialog
// and the standard buttons speak Portuguese.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui/application.h"

namespace {

// The texts of the visible labels and buttons of a file dialog opened as the programs open theirs.
QStringList FileDialogTexts() {
  QStringList texts;
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.show();
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    if (label->isVisible() && !label->text().isEmpty()) texts.append(label->text());
  }
  for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
    if (button->isVisible()) texts.append(button->text());
  }
  texts.sort();
  return texts;
}

}  // namespace

class QtTranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void theFileDialogSpeaksPortuguese() {
    const QStringList texts = FileDialogTexts();
    for (const char* english : {"Look in:", "File name:", "Files of type:", "&Open", "Cancel"}) {
      QVERIFY2(!texts.contains(QString::fromLatin1(english)), english);
    }
    for (const char* portuguese : {"Cancelar", "&Abrir"}) {
      QVERIFY2(texts.contains(QString::fromUtf8(portuguese)), qPrintable(texts.join('|')));
    }
  }

  void theStandardButtonsSpeakPortuguese() {
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::No);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    QCOMPARE(box.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Sim"));
    QCOMPARE(box.button(QDialogButtonBox::No)->text(), QString::fromUtf8("&Não"));
  }
};

int main(int argc, char** argv) {
  vantiro::gui::Application app(argc, argv, QStringLiteral("teste"));
  QtTranslationTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "qt_translation_test.moc"
