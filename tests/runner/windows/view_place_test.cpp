// Where the view of the session stands, on the offscreen platform with two screens side by side
// (two_screens.json: 1024 x 768 on the left, 800 x 600 on the right): on the setup window's screen,
// beside the setup window where that screen has room for it.
#include <QGuiApplication>
#include <QScreen>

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
    bool room;  // whether the setup window's screen has room beside it
  };
  const Case cases[] = {
      {"the left edge of the left screen", {10, 100}, true},
      // The right screen would have room on the right; the left screen has it on the left.
      {"the right edge of the left screen", {1024 - 380, 100}, true},
      // Room on neither side of the right screen, while the left one would have it.
      {"the right screen", {1024 + 10, 20}, false},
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
    if (c.room) {
      EXPECT_FALSE(view.intersects(config->frameGeometry()))
          << "view at " << view.x() << ", setup at " << config->frameGeometry().x();
    }
    EXPECT_NE(QApplication::activeWindow(), config->view());
  }
}

}  // namespace
}  // namespace vantiro
