// The application's error box: what it shows, and that no failure gets past an event handler.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QEvent>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <stdexcept>

#include <cstdlib>

#include "error_box_recorder.h"
#include "failure.h"
#include "gui/application.h"
#include "gui/error_box.h"
#include "qt_path.h"
#include "temp_folder.h"

using vantiro::gui::RunHandler;
using vantiro::testing::ErrorBoxRecorder;
using vantiro::testing::ShownPath;

namespace {

// What a real error box showed; it is dismissed with its OK button as soon as it appears.
struct ShownBox {
  bool shown = false;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString caption;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  Qt::WindowModality modality = Qt::NonModal;
  int buttons = 0;
  QWidget* parent = nullptr;
};

// A widget whose handler of posted events lets every failure out.
class ThrowingWidget : public QWidget {
 public:
  int events = 0;

 protected:
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QWidget::event(event);
    ++events;
    throw vantiro::StreamWriteError("/r/P01.txt");
  }
};

ShownBox RunAndDismissBox(const std::function<void()>& run) {
  ShownBox seen;
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen = {true, box->icon(), box->windowTitle(), box->text(), box->textFormat(),
            box->windowModality(), static_cast<int>(box->buttons().size()), box->parentWidget()};
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  run();
  return seen;
}

}  // namespace

class ErrorBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { vantiro::gui::SetApplicationTitle(QStringLiteral("Criador de protocolos")); }

  void theRealBoxShowsTheFailure() {
    QWidget window;
    window.show();
    const ShownBox seen = RunAndDismissBox([&window] {
      RunHandler(&window, [] { throw vantiro::CannotOpenFile("/tmp/<b>prot</b>.txt"); });
    });
    QVERIFY(seen.shown);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.caption, QStringLiteral("Criador de protocolos"));
    // A path holding "<" is shown as it stands, not as markup.
    QCOMPARE(seen.text, "Cannot open file " + ShownPath("/tmp/<b>prot</b>.txt") + ".");
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    QCOMPARE(seen.buttons, 1);
  }

  // The box stands on the active window, a full-screen one included, so that it is seen.
  void theBoxStandsOnTheActiveWindow() {
    QWidget fullScreen;
    fullScreen.showFullScreen();
    fullScreen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fullScreen));
    QWidget other;
    const ShownBox seen = RunAndDismissBox([&other] {
      RunHandler(&other, [] { throw vantiro::StreamWriteError("/r/P01.txt"); });
    });
    QVERIFY(seen.shown);
    QCOMPARE(seen.parent, &fullScreen);
  }

  void theTextEndsWithAFullStopByTheRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << QStringLiteral("Cannot create file a") << QStringLiteral("Cannot create file a.");
    QTest::newRow("quote") << QStringLiteral("'' is not a valid integer value")
                           << QStringLiteral("'' is not a valid integer value.");
    QTest::newRow("full stop") << QStringLiteral("Cannot open file a.") << QStringLiteral("Cannot open file a.");
    QTest::newRow("below the full stop") << QStringLiteral("Cannot open file (a)")
                                         << QStringLiteral("Cannot open file (a)");
    QTest::newRow("accented") << QStringLiteral("Cannot open file não") << QStringLiteral("Cannot open file não.");
  }
  void theTextEndsWithAFullStopByTheRule() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    ErrorBoxRecorder boxes;
    RunHandler(nullptr, [&message] { throw vantiro::Failure(message.toStdString()); });
    QCOMPARE(boxes.texts, QStringList{shown});
    QCOMPARE(boxes.captions, QStringList{QStringLiteral("Criador de protocolos")});
  }

  // The path a failure names shows with the system's separators: on Windows "C:\Users\...", as
  // Explorer writes it, the rest of the text as it is.
  void thePathShowsWithTheSystemsSeparators_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("tail");
    QTest::newRow("a protocol") << QStringLiteral("C:/Users/Ana/Vantiro/protocolos/a/b.txt") << QString();
    QTest::newRow("a record past its numbers")
        << QStringLiteral("C:/Users/Ana/Vantiro/registro/Vic998.txt")
        << QString::fromUtf8(": todos os números de 0 a 998 já estão em uso");
  }
  void thePathShowsWithTheSystemsSeparators() {
    QFETCH(QString, path);
    QFETCH(QString, tail);
    ErrorBoxRecorder boxes;
    RunHandler(nullptr, [&] {
      throw vantiro::Failure(("Cannot create file " + path + tail).toStdString(), path.toStdString());
    });
#ifdef _WIN32
    const QString shown = QString(path).replace(QLatin1Char('/'), QLatin1Char('\\'));
#else
    const QString shown = path;  // the system's separator already
#endif
    QCOMPARE(boxes.texts, QStringList{"Cannot create file " + shown + tail + "."});
  }

  // A protocol line holding a NUL byte is quoted whole, not cut at the NUL.
  void aQuotedNulByteDoesNotCutTheText() {
    ErrorBoxRecorder boxes;
    RunHandler(nullptr, [] { throw vantiro::NotValidInteger(std::string_view("1\0002", 3)); });
    QCOMPARE(boxes.texts,
             QStringList{QStringLiteral("'1") + QChar(0) + QStringLiteral("2' is not a valid integer value.")});
  }

  // A failure ends the work at the failing step, keeps what was done before it, and goes no
  // further than the handler.
  void aFailureEndsTheWorkAndStopsThere() {
    ErrorBoxRecorder boxes;
    int steps = 0;
    RunHandler(nullptr, [&steps] {
      ++steps;
      throw std::runtime_error("Cannot create file x");
      ++steps;
    });
    QCOMPARE(steps, 1);
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Cannot create file x.")});
    RunHandler(nullptr, [] { throw 42; });
    QCOMPARE(boxes.texts.size(), 2);
  }

  // A listener hears every reported failure with the box's own text, before the box shows, and
  // hears nothing once it is taken away.
  void aListenerHearsTheBoxTextBeforeTheBoxShows() {
    ErrorBoxRecorder boxes;
    QStringList heard;
    qsizetype boxesWhenHeard = -1;
    const vantiro::gui::FailureListener previous =
        vantiro::gui::SetFailureListener([&](const QString& text) {
          heard.append(text);
          boxesWhenHeard = boxes.texts.size();
        });
    RunHandler(nullptr, [] { throw vantiro::CannotCreateFile("/r/P01.txt"); });
    RunHandler(nullptr, [] {});
    QCOMPARE(heard, QStringList{"Cannot create file " + ShownPath("/r/P01.txt") + "."});
    QCOMPARE(boxesWhenHeard, 0);
    QCOMPARE(boxes.texts, heard);
    vantiro::gui::SetFailureListener(previous);
    RunHandler(nullptr, [] { throw vantiro::StreamWriteError("/r/P02.txt"); });
    QCOMPARE(heard.size(), 1);
    QCOMPARE(boxes.texts.size(), 2);
  }

  void workThatSucceedsShowsNoBox() {
    ErrorBoxRecorder boxes;
    bool done = false;
    RunHandler(nullptr, [&done] { done = true; });
    QVERIFY(done);
    QVERIFY(boxes.texts.isEmpty());
  }

  // An exception that some event handler lets out is reported by the application, which goes on
  // delivering events. The handler here answers an event posted to it, not a mouse click: an
  // exception unwinding Qt's own mouse and button code, built without cleanups for exceptions,
  // skips the destructors of what that code holds (the event's copy, a guard of the button) and
  // leaks it. That is why every handler of ours ends in RunHandler; this is only the last resort.
  void theApplicationReportsWhatReachesTheEventLoop() {
    ErrorBoxRecorder boxes;
    ThrowingWidget widget;
    for (int k = 0; k < 2; ++k) QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&widget, QEvent::User);
    QCOMPARE(widget.events, 2);
    QCOMPARE(boxes.texts, (QStringList{"Stream write error " + ShownPath("/r/P01.txt") + ".",
                                       "Stream write error " + ShownPath("/r/P01.txt") + "."}));
  }

  // What Qt's file dialogs keep in the user's settings (the folder last visited) lasts, on Linux,
  // for the run, and is written nowhere: neither the user's folders nor the temporary folder get
  // a file or folder of it, so a run that ends abnormally leaves nothing behind.
  void qtSettingsLastOnlyForTheRun() {
    {
      const QFileDialog closed(nullptr, QString(), QDir::tempPath());
    }  // a dialog notes its folder as it closes
    const QSettings dialogs(QSettings::UserScope, QStringLiteral("QtProject"));
    QCOMPARE(QUrl(dialogs.value(QStringLiteral("FileDialog/lastVisited")).toString()).toLocalFile(),
             QDir::tempPath());
#ifdef Q_OS_WIN
    // Windows keeps them in the user's registry, as its own dialogs keep theirs.
    QVERIFY2(dialogs.fileName().startsWith(QStringLiteral("\\HKEY_CURRENT_USER\\Software\\QtProject")),
             qPrintable(dialogs.fileName()));
#else
    // No file of the user's folders.
    QVERIFY2(dialogs.fileName().startsWith(QStringLiteral(":/")), qPrintable(dialogs.fileName()));
#endif
    QStringList left =
        QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // Qt's folder of the user's runtime files, one for every run of every program, is no leftover.
    left.removeAll(
        QFileInfo(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).fileName());
    QCOMPARE(left, QStringList{});
  }
};

int main(int argc, char* argv[]) {
  // A temporary folder of the test's own, to see what the run leaves in it.
  const vantiro::testing::TempFolder temporary;
  for (const char* name : {"TMPDIR", "TMP", "TEMP"}) {  // Linux's, then Windows'
    qputenv(name, QByteArray::fromStdString(temporary.Path("")));
  }
  vantiro::gui::Application application(argc, argv, QStringLiteral("Criador de protocolos"));
  ErrorBoxTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "error_box_test.moc"
