// A window's frame kept within its screen's work area: where it fits, where the layout puts it;
// elsewhere moved in, so that no control lies where no one can reach it.
#include <QTest>

#include "gui/window_frame.h"

using vantiro::gui::FrameWithin;

class WindowFrameTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this function before the slot of the same name, then runs that slot once for
  // each row. Columns are fetched by name and type, so a change here needs the same change in the
  // QFETCH lines.
  void theFrameStaysWithinTheWorkArea_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("placed");
    const QRect editor(443, 341, 578, 526);
    QTest::newRow("fits: kept") << editor << QRect(0, 0, 1920, 1040) << editor;
    QTest::newRow("fits exactly") << QRect(0, 0, 578, 526) << QRect(0, 0, 578, 526)
                                  << QRect(0, 0, 578, 526);
    // The bottom edge would lie at 341 + 526 = 867, so y becomes 768 - 526 = 242; the right edge,
    // 443 + 578 = 1021, fits, and x stays.
    QTest::newRow("1366 x 768: raised") << editor << QRect(0, 0, 1366, 768)
                                        << QRect(443, 242, 578, 526);
    QTest::newRow("above a task bar") << editor << QRect(0, 0, 1366, 728)
                                      << QRect(443, 202, 578, 526);
    QTest::newRow("800 x 600: moved left and up") << editor << QRect(0, 0, 800, 600)
                                                  << QRect(222, 74, 578, 526);
    QTest::newRow("a work area beside a task bar on the left")
        << QRect(0, 0, 578, 526) << QRect(60, 0, 1306, 768) << QRect(60, 0, 578, 526);
    // The area spans x from 1366 to 2390. The frame's right edge, 1809 + 578 = 2387, is inside, so
    // only y changes.
    QTest::newRow("a second screen") << QRect(1366 + 443, 341, 578, 526)
                                     << QRect(1366, 0, 1024, 768)
                                     << QRect(1366 + 443, 242, 578, 526);
    // Here x becomes 640 - 578 = 62, while 526 rows cannot fit into 480, so the height is cut.
    QTest::newRow("taller than the area: as high as it, from its top")
        << editor << QRect(0, 0, 640, 480) << QRect(62, 0, 578, 480);
    QTest::newRow("larger than the area: as large as it, from its corner")
        << editor << QRect(0, 0, 500, 400) << QRect(0, 0, 500, 400);
  }
  void theFrameStaysWithinTheWorkArea() {
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QRect, placed);
    QCOMPARE(FrameWithin(frame, area), placed);
  }
};

QTEST_GUILESS_MAIN(WindowFrameTest)
#include "window_frame_test.moc"
