// The experiment screen on a lab's two screens (Qt's offscreen platform given two screens of
// different sizes, tests/runner/windows/two_screens.json): it covers the screen that does not
// hold the setup window, or the one named by number, with the page area centred on it.
#include <QGuiApplication>
#include <QScreen>

#include "runner_windows.h"
#include "screen/participant_screen.h"

namespace vantiro {
namespace {

using testing::RunEventsUntil;
using testing::RunnerWindows;

const std::string kClean = "---tentativa 1\r\nsim\r\nsim\r\n5\r\n5\r\n10\r\nnao\r\nnao\r\n";

QScreen* ScreenCalled(const QString& name) {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->name() == name) return screen;
  }
  return nullptr;
}

// The number tobrin --telas gives the screen called name.
int NumberOf(const QString& name) {
  return static_cast<int>(QGuiApplication::screens().indexOf(ScreenCalled(name))) + 1;
}

class ParticipantScreen : public RunnerWindows {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    ASSERT_NE(ScreenCalled("esquerda"), nullptr);
    ASSERT_NE(ScreenCalled("direita"), nullptr);
  }

  // Shows the setup window centred on the screen called setupOn, then starts a session with the
  // screen named on the command line, if any; gives the screen the experiment covers.
  QScreen* StartWith(const QString& setupOn, std::optional<int> chosen) {
    Create();
    mainform->SetScreenChoice(runner::ParticipantScreenChoice(*config, chosen));
    config->SetParticipantScreen(runner::ParticipantScreenChoice(*config, chosen));
    QRect place(QPoint(0, 0), config->size());
    place.moveCenter(ScreenCalled(setupOn)->geometry().center());
    config->move(place.topLeft());
    config->show();
    EXPECT_TRUE(RunEventsUntil([&] { return config->screen() == ScreenCalled(setupOn); }));
    ChooseFiles("p.txt", kClean);
    QTest::mouseClick(config->Button3, Qt::LeftButton);
    EXPECT_EQ(mainform->isVisible(), questions.goOn);
    return mainform->screen();
  }
};

TEST_F(ParticipantScreen, TheExperimentCoversTheScreenChosen) {
  struct Case {
    QString setupOn;
    std::optional<int> chosen;
    QString covered;
  };
  const std::vector<Case> cases = {
      {"esquerda", std::nullopt, "direita"},
      {"direita", std::nullopt, "esquerda"},
      {"esquerda", NumberOf("esquerda"), "esquerda"},
      {"esquerda", NumberOf("direita"), "direita"},
      {"direita", NumberOf("direita"), "direita"},
  };
  for (const Case& c : cases) {
    const std::string trace = c.setupOn.toStdString() + " " + std::to_string(c.chosen.value_or(0));
    questions.questions.clear();
    QScreen* covered = StartWith(c.setupOn, c.chosen);
    EXPECT_EQ(covered, ScreenCalled(c.covered)) << trace;
    EXPECT_EQ(mainform->geometry(), ScreenCalled(c.covered)->geometry()) << trace;
    // The experimenter was asked first where the experiment covers the setup window (and went on).
    EXPECT_EQ(questions.questions.size(), c.setupOn == c.covered ? 1 : 0) << trace;
  }
}

// Named on the command line, the setup window's own screen: the start says so before anything
// else happens, and going back leaves everything as it was.
TEST_F(ParticipantScreen, AStartThatWouldCoverTheSetupWindowAsksFirst) {
  questions.goOn = false;
  StartWith("esquerda", NumberOf("esquerda"));
  ASSERT_EQ(questions.questions.size(), 1);
  EXPECT_EQ(questions.questions[0].text,
            QString::fromUtf8("A tela do experimento (tela %1) é a tela onde está esta janela: ao "
                              "começar, ela cobre esta janela, e a outra tela fica vazia. Leve esta "
                              "janela para a outra tela antes de começar.")
                .arg(NumberOf("esquerda")));
  EXPECT_EQ(questions.questions[0].back, QStringLiteral("Voltar"));
  EXPECT_EQ(questions.questions[0].goOn, QString::fromUtf8("Começar assim mesmo"));
  EXPECT_FALSE(mainform->isVisible());
  EXPECT_EQ(config->registro.LineCount(), 1);  // the product line alone
}

// Where the setup window first shows: on the primary screen, unless the experiment is to cover
// that one and another is free.
TEST_F(ParticipantScreen, TheSetupWindowShowsWhereTheExperimentLeavesItFree) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  QScreen* primary = QGuiApplication::primaryScreen();
  QScreen* other = primary == ScreenCalled("esquerda") ? ScreenCalled("direita")
                                                      : ScreenCalled("esquerda");
  EXPECT_EQ(runner::SetupScreen(screens, primary, std::nullopt), primary);
  EXPECT_EQ(runner::SetupScreen(screens, primary, NumberOf(other->name())), primary);
  EXPECT_EQ(runner::SetupScreen(screens, primary, NumberOf(primary->name())), other);
  EXPECT_EQ(runner::SetupScreen({primary}, primary, 1), primary);
  EXPECT_EQ(runner::SetupScreen(screens, primary, 9), primary);  // refused before: no such screen
}

// The page area is centred on the screen the experiment covers: 1024 x 768 puts it at
// (120, 103), 800 x 600 at (8, 19).
TEST_F(ParticipantScreen, ThePageAreaIsCentredOnTheParticipantsScreen) {
  StartWith("esquerda", std::nullopt);
  EXPECT_EQ(mainform->controls().book->pos(), QPoint(8, 19));
  StartWith("direita", std::nullopt);
  EXPECT_EQ(mainform->controls().book->pos(), QPoint(120, 103));
}

// The experimenter moves the setup window to the other screen between two starts: the second
// start covers the screen it left.
TEST_F(ParticipantScreen, ASecondStartFollowsTheSetupWindow) {
  EXPECT_EQ(StartWith("esquerda", std::nullopt), ScreenCalled("direita"));
  mainform->hide();
  QRect place(QPoint(0, 0), config->size());
  place.moveCenter(ScreenCalled("direita")->geometry().center());
  config->move(place.topLeft());
  ASSERT_TRUE(RunEventsUntil([&] { return config->screen() == ScreenCalled("direita"); }));
  QTest::mouseClick(config->Button3, Qt::LeftButton);
  EXPECT_EQ(mainform->screen(), ScreenCalled("esquerda"));
  EXPECT_EQ(mainform->geometry(), ScreenCalled("esquerda")->geometry());
  EXPECT_EQ(mainform->controls().book->pos(), QPoint(120, 103));
}

TEST(ScreenList, NamesEachScreenWithItsNumberSizeAndPlace) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  std::string expected;
  for (int k = 0; k < screens.size(); ++k) {
    const bool left = screens[k]->name() == "esquerda";
    expected += std::to_string(k + 1) +
                (left ? ": esquerda, 1024 x 768, na posição 0, 0"
                      : ": direita, 800 x 600, na posição 1024, 0") +
                (screens[k] == QGuiApplication::primaryScreen() ? ", principal\n" : "\n");
  }
  EXPECT_EQ(runner::ScreenListText(screens), expected);
}

}  // namespace
}  // namespace vantiro
