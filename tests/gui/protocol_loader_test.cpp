// Reading a protocol file away from the event thread: the window's box keeps its text until the
// file is read, then holds the file's text; failures reach the error box with the read's text; a
// later request replaces an earlier one; the event loop runs on while a large file is read.
#include "gui/protocol_loader.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "error_box_recorder.h"
#include "gui/protocol_box.h"
#include "protocol/protocol.h"
#include "qt_path.h"
#include "temp_folder.h"
#include "thread_cpu_time.h"

using vantiro::TextBuffer;
using vantiro::Tprotocol;
using vantiro::gui::ProtocolBox;
using vantiro::gui::ProtocolLoader;
using vantiro::testing::ErrorBoxRecorder;
using vantiro::testing::QtPath;
using vantiro::testing::TempFolder;
using vantiro::testing::ThreadCpuTime;

namespace {

// A box and its protocol, loaded through a loader as the windows load them.
struct LoadingBox {
  LoadingBox() {
    protocol.SetChangeHandler([this] { ++changes; });
    box.store().Assign("antigo\r\n");
    changes = 0;
  }
  void Load(const QString& path) {
    loader.Load(&box, path.toStdString(), box.store(), [this](TextBuffer& text, bool same) {
      ++adopted;
      protocol.AdoptText(text, same);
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
    box.Load(QtPath(box.folder.Write("p.txt", "a\nb\rc\r\n")));
    QVERIFY(box.loader.Busy());
    QCOMPARE(box.protocol.Text(), std::string("antigo\r\n"));
    QVERIFY(box.Wait());
    QCOMPARE(box.protocol.Text(), std::string("a\r\nb\r\nc\r\n"));
    QCOMPARE(box.changes, 1);
    QVERIFY(box.boxes.texts.isEmpty());
  }

  void aFileThatCannotBeReadReportsAndKeepsTheText() {
    LoadingBox box;
    const QString path = QtPath(box.folder.Path("missing.txt"));
    box.Load(path);
    QVERIFY(box.Wait());
    QCOMPARE(box.boxes.texts, QStringList{"Cannot open file " + vantiro::testing::ShownPath(path) + "."});
    QCOMPARE(box.protocol.Text(), std::string("antigo\r\n"));
    QCOMPARE(box.changes, 0);
    QCOMPARE(box.adopted, 0);
  }

  // A text of the box's size is compared with it (away from the event thread): the same bytes
  // change nothing, so that the box keeps its caret and what can be undone; any difference, in a
  // piece of the comparison or another, replaces the text.
  void aTextOfTheSameSizeIsAdoptedOnlyWhenItDiffers() {
    constexpr std::size_t kMiB = 1024 * 1024;
    std::string held(3 * kMiB + 5, 'a');
    for (std::size_t i = 9; i < held.size(); i += 10) held[i] = '\n';
    struct Case {
      const char* name;
      std::size_t differing;  // the byte that differs, or npos for none
    };
    const Case cases[] = {
        {"the same bytes", std::string::npos},
        {"the first byte", 0},
        {"a byte at the end of a piece", kMiB - 1},
        {"a byte at the start of a piece", 2 * kMiB},
        {"the last byte", held.size() - 1},
    };
    for (const Case& c : cases) {
      LoadingBox box;
      box.Load(QtPath(box.folder.Write("held.txt", held)));
      QVERIFY(box.Wait());
      const std::string loaded = box.protocol.Text();
      box.box.SetCaret(12);
      box.box.SetCaret(20, true);
      box.changes = 0;
      std::string file = held;
      if (c.differing != std::string::npos) file[c.differing] = 'b';
      box.Load(QtPath(box.folder.Write("file.txt", file)));
      QVERIFY(box.Wait());
      std::string expected = loaded;
      if (c.differing != std::string::npos) expected = vantiro::ReadProtocolFile(box.folder.Path("file.txt")).Text();
      QVERIFY2(box.protocol.Text() == expected, c.name);
      const bool same = c.differing == std::string::npos;
      QVERIFY2(box.changes == (same ? 0 : 1), c.name);
      QVERIFY2(box.box.Caret() == (same ? 20u : 0u), c.name);
      QVERIFY2(box.box.Anchor() == (same ? 12u : 0u), c.name);
      QCOMPARE(box.adopted, 2);
    }
  }

  // An edit of the box while its text is read or compared is not lost sight of: the load ends
  // with the file's text, whether the edit came before, during or after the comparison.
  void anEditDuringTheComparisonStillEndsWithTheFile() {
    const std::string held(4 * 1024 * 1024, 'm');
    for (int spins = 0; spins < 40; spins += 4) {
      LoadingBox box;
      box.Load(QtPath(box.folder.Write("held.txt", held)));
      QVERIFY(box.Wait());
      box.Load(QtPath(box.folder.Path("held.txt")));
      for (int k = 0; k < spins && box.loader.Busy(); ++k) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(500);
      }
      const bool during = box.loader.Busy();
      box.box.store().Replace(100, 1, "n");
      QVERIFY(box.Wait());
      // An edit after the load is over stays, of course.
      QCOMPARE(box.protocol.Text() == held, during);
    }
  }

  // Only the latest request's outcome comes back, whichever read ends first.
  void aLaterRequestReplacesAnEarlierOne() {
    LoadingBox box;
    const QString large = QtPath(box.folder.Write("large.txt", std::string(20'000'000, 'g')));
    const QString small = QtPath(box.folder.Write("small.txt", "pequeno"));
    box.Load(large);
    box.Load(QtPath(box.folder.Path("missing.txt")));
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

  // While a one-line file of 20 MB is read, adopted and drawn, a 50 ms timer keeps firing, and
  // between two of its events the event thread's own work stays short: its processor time, which
  // a loaded machine does not stretch as it stretches the time between the events (a behaviour
  // check with a generous bound; the figures are the benchmark's).
  void theEventLoopRunsWhileALargeFileIsRead() {
    using namespace std::chrono_literals;
    LoadingBox box;
    const std::string line(20'000'000, 'q');
    const QString path = QtPath(box.folder.Write("huge.txt", line));
    box.box.resize(300, 200);
    box.box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box.box));
    std::chrono::nanoseconds last = ThreadCpuTime();
    std::chrono::nanoseconds most{0};
    int ticks = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      const std::chrono::nanoseconds now = ThreadCpuTime();
      most = std::max(most, now - last);
      last = now;
      ++ticks;
    });
    timer.start(50);
    box.Load(path);
    QVERIFY(box.Wait());
    box.box.repaint();
    // Two events more, so that the work of the adoption and the drawing lies between two events.
    const int drawn = ticks;
    QVERIFY(QTest::qWaitFor([&] { return ticks >= drawn + 2; }, 60'000));
    timer.stop();
    QCOMPARE(box.protocol.Text().size(), line.size());
    QVERIFY(box.protocol.Text() == line);
    QVERIFY2(most < 1s, qPrintable(QString::number(most.count() / 1'000'000) + " ms"));
  }

#ifndef _WIN32
  // A pipe in a folder is POSIX's.
  // A loader that goes away while a file is still being read abandons the read rather than
  // waiting for its end. The file is a pipe that keeps coming: a few more MiB after the window
  // goes, then its end; the read stops long before the end, and the writer finds no reader left.
  void aLoaderThatGoesAwayAbandonsTheRead() {
    std::signal(SIGPIPE, SIG_IGN);
    TempFolder folder;
    const std::string path = folder.Path("pipe");
    QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
    constexpr std::size_t kPiece = 64 * 1024;
    constexpr std::size_t kWhole = 256 * kPiece;
    std::atomic<bool> started = false;
    std::atomic<bool> closing = false;
    std::atomic<std::size_t> written = 0;
    std::atomic<bool> broken = false;
    std::thread writer([&] {
      int fd = -1;
      for (int tries = 0; fd < 0 && tries < 20'000; ++tries) {
        fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (fd < 0) return;
      ::fcntl(fd, F_SETFL, 0);
      const std::string piece(kPiece, 'p');
      while (written < kWhole) {
        if (::write(fd, piece.data(), piece.size()) != static_cast<ssize_t>(piece.size())) {
          broken = true;
          break;
        }
        written += piece.size();
        started = true;
        if (!closing) {
          while (!closing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else {
          std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
      }
      ::close(fd);
    });
    ErrorBoxRecorder boxes;
    {
      ProtocolBox box;
      ProtocolLoader loader;
      loader.Load(&box, path, box.store(), [](TextBuffer&, bool) { QFAIL("not adopted"); });
      const bool begun = QTest::qWaitFor([&] { return started.load(); }, 20'000);
      closing = true;
      if (!begun) writer.join();
      QVERIFY(begun);
    }
    writer.join();
    QVERIFY(broken);
    QVERIFY2(written < kWhole, qPrintable(QString::number(written)));
    QVERIFY(boxes.texts.isEmpty());
  }
#endif  // _WIN32

  // A loader whose window goes away while it reads ends cleanly, reporting nothing.
  void aLoaderEndsWhileItReads() {
    ErrorBoxRecorder boxes;
    TempFolder folder;
    const QString path = QtPath(folder.Write("big.txt", std::string(5'000'000, 'z')));
    {
      ProtocolBox box;
      ProtocolLoader loader;
      loader.Load(&box, path.toStdString(), box.store(),
                  [](TextBuffer&, bool) { QFAIL("not adopted"); });
    }
    QTest::qWait(50);
    QVERIFY(boxes.texts.isEmpty());
  }
};

QTEST_MAIN(ProtocolLoaderTest)
#include "protocol_loader_test.moc"
