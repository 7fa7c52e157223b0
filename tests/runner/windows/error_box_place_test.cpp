// Where the error box of a failure that stops a session stands, on the offscreen platform with two
// screens (two_screens.json): on the setup window, on the experimenter's screen, while the
// experiment covers the other one; over the experiment screen when both share a screen.
#include <QGuiApplication>
#include <QScreen>

#include "runner_windows.h"
#include "screen/participant_screen.h"
#include "support/session_fixture.h"

namespace vantiro {
namespace {

using testing::RunEventsUntil;
using testing::RunnerWindows;

// Block 1 holds a letter O for a zero in af1: the click on the instructions stops the session.
const std::string kTypo = "---tentativa 1\r\nsim\r\nsim\r\n1O\r\n1\r\n2\r\nnao\r\nnao\r\n";

QScreen* ScreenCalled(const QString& name) {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->name() == name) return screen;
  }
  return nullptr;
}

class ErrorBoxPlace : public RunnerWindows {};

TEST_F(ErrorBoxPlace, TheBoxOfAStopStandsOnTheExperimentersScreen) {
  ASSERT_NE(ScreenCalled("esquerda"), nullptr);
  struct Case {
    const char* where;
    std::optional<int> chosen;  // the screen named on the command line
    bool onTheDesk;             // the box stands on the setup window
  };
  const int left = static_cast<int>(QGuiApplication::screens().indexOf(ScreenCalled("esquerda")));
  const Case cases[] = {
      {"the experiment on the other screen", std::nullopt, true},
      {"the experiment on the setup window's screen", left + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    TearDown();
    errors.parents.clear();
    errors.texts.clear();
    Create();
    mainform->SetScreenChoice(runner::ParticipantScreenChoice(*config, c.chosen));
    QRect place(QPoint(0, 0), config->size());
    place.moveCenter(ScreenCalled("esquerda")->geometry().center());
    config->move(place.topLeft());
    config->show();
    ASSERT_TRUE(RunEventsUntil([&] { return config->screen() == ScreenCalled("esquerda"); }));
    ChooseFiles("p.txt", kTypo);
    QTest::mouseClick(config->Button3, Qt::LeftButton);
    ASSERT_TRUE(mainform->isVisible());
    // The participant's screen has the focus, as the start gives it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainform.get()));
    ClickOn(mainform->controls().insimage);
    ASSERT_EQ(errors.texts, QStringList{"'1O' is not a valid integer value."});
    ASSERT_EQ(errors.parents.size(), 1);
    QWidget* expected = c.onTheDesk ? static_cast<QWidget*>(config.get()) : mainform.get();
    EXPECT_EQ(errors.parents[0], expected);
    EXPECT_EQ(errors.parents[0]->screen(), c.onTheDesk ? ScreenCalled("esquerda")
                                                       : mainform->screen());
  }
}

}  // namespace
}  // namespace vantiro
