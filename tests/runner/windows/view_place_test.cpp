// Where the view of the session stands, on the offscreen platform with two screens side by side
// (two_screens.json: 1024 x 768 on the left, 800 x 600 on the right): on the setup window's screen,
// beside the setup window and never over it.
#include <QGuiApplication>
#include <QScreen>

#include "desk/view_place.h"
#include "runner_windows.h"

namespace vantiro {
namespace {

using testing::RunnerWindows;

const std::string kProtocol = "---tentativa 1\r\nsim\r\nsim\r\n1\r\n1\r\n2\r\nnao\r\nnao\r\n";

class ViewPlace : public RunnerWindows {};

TEST_F(ViewPlace, StandsOnTheSetupWindowsScreenBesideIt) {
  ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the platform's two screens";
  struct Case {
    const char* where;
    QPoint setup;
  };
  const Case cases[] = {
      {"the left edge of the left screen", {10, 100}},
      // The right screen would have room on the right; the left screen has it on the left.
      {"the right edge of the left screen", {1024 - 380, 100}},
      // Where the setup window first shows: room on neither side until it moves aside.
      {"the middle of the left screen", {(1024 - 371) / 2, (768 - 557) / 2}},
      // Room on neither side of the right screen, while the left one would have it.
      {"the right screen", {1024 + 10, 20}},
      {"the middle of the right screen", {1024 + (800 - 371) / 2, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    TearDown();
    Create();
    config->show();
    config->move(c.setup);
    ChooseFiles("p.txt", kProtocol);
    QTest::mouseClick(config->Button3, Qt::LeftButton);
    ASSERT_TRUE(config->view()->isVisible());
    const QRect view = config->view()->frameGeometry();
    const QScreen* desk = QGuiApplication::screenAt(c.setup + QPoint(100, 100));
    ASSERT_NE(desk, nullptr);
    EXPECT_TRUE(desk->geometry().contains(view))
        << "view at " << view.x() << "," << view.y() << ", " << view.width() << " x "
        << view.height();
    EXPECT_FALSE(view.intersects(config->frameGeometry()))
        << "view at " << view.x() << ", " << view.width() << " wide, setup at "
        << config->frameGeometry().x();
    // Moved aside, the setup window stays on its screen.
    const QRect room = desk->availableGeometry();
    EXPECT_GE(config->frameGeometry().left(), room.left());
    EXPECT_LE(config->frameGeometry().right(), room.right())
        << "setup at " << config->frameGeometry().x();
    EXPECT_NE(QApplication::activeWindow(), config->view());
  }
}

// The same rule on given work areas, with a window manager's frame (setup's frame 373 x 583, the
// view's wanted 462 x 586, at least 300 x 400, 8 pixels apart).
TEST(ViewPlaceRule, BesideTheSetupWindowOnTheWorkArea) {
  struct Case {
    const char* where;
    QRect room;
    QPoint setup;
    QPoint setupAfter;
    QRect view;
  };
  const QSize setupFrame(373, 583);
  const Case cases[] = {
      {"room on the right", {0, 0, 1366, 728}, {10, 50}, {10, 50}, {391, 50, 462, 586}},
      {"room on the left only", {0, 0, 1366, 728}, {900, 50}, {900, 50}, {430, 50, 462, 586}},
      // The lab's monitor: setup centred, 134 pixels of it under the view until it moves left.
      {"centred on 1024 x 768", {0, 0, 1024, 768}, {325, 92}, {181, 92}, {562, 92, 462, 586}},
      {"centred on the second monitor", {1024, 0, 1024, 768}, {1349, 92}, {1205, 92},
       {1586, 92, 462, 586}},
      {"right of the middle", {0, 0, 1024, 768}, {400, 92}, {470, 92}, {0, 92, 462, 586}},
      // 800 pixels hold both only with a narrower view.
      {"800 x 600", {0, 0, 800, 560}, {213, 0}, {0, 0}, {381, 0, 419, 560}},
      {"the bottom of a short screen", {0, 0, 1366, 600}, {10, 100}, {10, 100},
       {391, 14, 462, 586}},
      // Narrower than both at their least: nothing keeps them apart.
      {"640 x 480", {0, 0, 640, 480}, {100, 0}, {100, 0}, {178, 0, 462, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const runner::Tviewplace place = runner::PlaceViewBeside(
        c.room, QRect(c.setup, setupFrame), QSize(462, 586), QSize(300, 400), 8);
    EXPECT_EQ(place.setup, c.setupAfter);
    EXPECT_EQ(place.view, c.view);
  }
}

}  // namespace
}  // namespace vantiro
