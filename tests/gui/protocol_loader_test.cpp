// Reading a protocol file away from the event thread: the window's box keeps its text until the
// file is read, then holds the file's text; failures reach the error box with the read's text; a
// later request replaces an earlier one; the event loop runs on while a large file is read.
#include "gui/protocol_loader.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "error_box_recorder.h"
#include "gui/protocol_box.h"
#include "protocol/protocol.h"
#include "temp_folder.h"

using vantiro::TextBuffer;
using vantiro::Tprotocol;
using vantiro::gui::ProtocolBox;
using vantiro::gui::ProtocolLoader;
using vantiro::testing::ErrorBoxRecorder;
using vantiro::testing::TempFolder;

namespace {

// A box and its protocol, loaded through a loader as the windows load them.
struct LoadingBox {
  LoadingBox() {
    protocol.SetChangeHandler([this] { ++changes; });
    box.store().Assign("antigo\r\n");
    changes = 0;
  }
  void Load(const QString& path) {
    loader.Load(&box, path.toStdString(), [this](TextBuffer& text) {
      ++adopted;
      protocol.AdoptText(text);
    });
  }
  bool Wait() {
    return QTest::qWaitFor([this] { return !loader.Busy(); }, 60'000);
  }

  ErrorBoxRecorder boxes;
  TempFolder folder;
  ProtocolBox box;
  Tprotocol protocol{box.store()};
  ProtocolLoader loader;
  int changes = 0;
  int adopted = 0;
};

}  // namespace

class ProtocolLoaderTest : public QObject {
  Q_OBJECT

 private slots:
  void theBoxKeepsItsTextUntilTheFileIsRead() {
    LoadingBox box;
    box.Load(box.folder.Write("p.txt", "a\nb\rc\r\n"));
    QVERIFY(box.loader.Busy());
    QCOMPARE(box.protocol.Text(), std::string("antigo\r\n"));
    QVERIFY(box.Wait());
    QCOMPARE(box.protocol.Text(), std::string("a\r\nb\r\nc\r\n"));
    QCOMPARE(box.changes, 1);
    QVERIFY(box.boxes.texts.isEmpty());
  }

  void aFileThatCannotBeReadReportsAndKeepsTheText() {
    LoadingBox box;
    const QString path = box.folder.Path("missing.txt");
    box.Load(path);
    QVERIFY(box.Wait());
    QCOMPARE(box.boxes.texts, QStringList{"Cannot open file " + path + "."});
    QCOMPARE(box.protocol.Text(), std::string("antigo\r\n"));
    QCOMPARE(box.changes, 0);
    QCOMPARE(box.adopted, 0);
  }

  void anUnchangedTextSignalsNothing() {
    LoadingBox box;
    box.Load(box.folder.Write("same.txt", "antigo\n"));
    QVERIFY(box.Wait());
    QCOMPARE(box.adopted, 1);
    QCOMPARE(box.changes, 0);
  }

  // Only the latest request's outcome comes back, whichever read ends first.
  void aLaterRequestReplacesAnEarlierOne() {
    LoadingBox box;
    const QString large = box.folder.Write("large.txt", std::string(20'000'000, 'g'));
    const QString small = box.folder.Write("small.txt", "pequeno");
    box.Load(large);
    box.Load(box.folder.Path("missing.txt"));
    box.Load(small);
    QVERIFY(box.Wait());
    QCOMPARE(box.protocol.Text(), std::string("pequeno"));
    QCOMPARE(box.adopted, 1);
    QCOMPARE(box.changes, 1);
    QVERIFY(box.boxes.texts.isEmpty());
    // A late outcome of a replaced request never comes back afterwards.
    QTest::qWait(300);
    QCOMPARE(box.protocol.Text(), std::string("pequeno"));
  }

  // While a one-line file of 20 MB is read, a 50 ms timer keeps firing (a behaviour check with a
  // generous bound; the figures are the benchmark's).
  void theEventLoopRunsWhileALargeFileIsRead() {
    LoadingBox box;
    const std::string line(20'000'000, 'q');
    const QString path = box.folder.Write("huge.txt", line);
    box.box.resize(300, 200);
    box.box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box.box));
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    int ticks = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      longest = std::max(longest, clock.elapsed() - last);
      last = clock.elapsed();
      ++ticks;
    });
    clock.start();
    timer.start(50);
    box.Load(path);
    QVERIFY(box.Wait());
    box.box.repaint();
    QTest::qWait(120);
    timer.stop();
    QCOMPARE(box.protocol.Text().size(), line.size());
    QVERIFY(box.protocol.Text() == line);
    QVERIFY(ticks >= 2);
    QVERIFY2(longest < 1000, qPrintable(QString::number(longest)));
  }

  // A loader whose window goes away while it reads ends cleanly, reporting nothing.
  void aLoaderEndsWhileItReads() {
    ErrorBoxRecorder boxes;
    TempFolder folder;
    const QString path = folder.Write("big.txt", std::string(5'000'000, 'z'));
    {
      ProtocolBox box;
      ProtocolLoader loader;
      loader.Load(&box, path.toStdString(), [](TextBuffer&) { QFAIL("not adopted"); });
    }
    QTest::qWait(50);
    QVERIFY(boxes.texts.isEmpty());
  }
};

QTEST_MAIN(ProtocolLoaderTest)
#include "protocol_loader_test.moc"
