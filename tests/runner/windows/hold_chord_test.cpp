// The experimenter's chord on the experiment screen, Ctrl+Shift+P, delivered as the window system
// delivers keys: it holds the session and lets it go on as the view's button does, without
// showing any other window; no other key does anything; and once the end page shows it holds
// nothing.
#include <QLabel>
#include <QPushButton>

#include "runner_windows.h"
#include "support/session_fixture.h"

namespace vantiro {
namespace {

using testing::RunnerWindows;

const std::string kOneBlock = "---tentativa 1\r\nsim\r\nsim\r\n2\r\n2\r\n3\r\nnao\r\nnao\r\n";

class HoldChord : public RunnerWindows {
 protected:
  void SetUp() override {
    Create();
    mainform->SetTiming(&config->timing());
    ChooseFiles("p.txt", kOneBlock);
    QTest::mouseClick(config->Button3, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainform.get()));
  }

  // A key on the experiment screen, as the participant's keyboard gives it.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(mainform->windowHandle(), key, modifiers);
    QCoreApplication::processEvents();
  }
  void Chord() { Press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier); }

  // The windows shown, and the one that has the focus.
  std::pair<std::vector<QWidget*>, QWidget*> Windows() const {
    std::vector<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible()) shown.push_back(window);
    }
    return {shown, QApplication::activeWindow()};
  }
};

TEST_F(HoldChord, HoldsAndLetsGoOnWithoutAnyOtherWindowAndNoOtherKeyDoesAnything) {
  const runner::Tbook& b = mainform->controls();
  ClickOn(b.insimage);
  random.Push({0});
  ClickOn(b.choices[0]);  // a wait of 2 s begins
  ASSERT_TRUE(mainform->contador().IsOn());
  const auto windows = Windows();
  ASSERT_EQ(windows.second, mainform.get());

  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Key others[] = {
      {Qt::Key_P, Qt::NoModifier},
      {Qt::Key_P, Qt::ShiftModifier},
      {Qt::Key_P, Qt::ControlModifier},
      {Qt::Key_P, Qt::ControlModifier | Qt::AltModifier},
      {Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier},
      {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier},
      {Qt::Key_Space, Qt::NoModifier},
      {Qt::Key_Return, Qt::NoModifier},
      {Qt::Key_Escape, Qt::NoModifier},
  };
  const Tsession running = mainform->session.state;
  for (const Key& key : others) Press(key.key, key.modifiers);
  EXPECT_EQ(mainform->session.state, running);
  EXPECT_TRUE(mainform->contador().IsOn());

  Chord();
  EXPECT_TRUE(mainform->session.state.paused);
  EXPECT_FALSE(mainform->contador().IsOn());
  EXPECT_EQ(config->view()->pausar->text(), "Continuar");
  EXPECT_EQ(config->view()->aviso->text(),
            QString::fromUtf8("Sessão em pausa: o tempo está parado e os cliques do participante "
                              "não contam."));
  EXPECT_EQ(Windows(), windows) << "another window came up";
  // Held, the other keys let nothing go on either.
  for (const Key& key : others) Press(key.key, key.modifiers);
  EXPECT_TRUE(mainform->session.state.paused);

  Chord();
  EXPECT_FALSE(mainform->session.state.paused);
  EXPECT_TRUE(mainform->contador().IsOn());
  EXPECT_EQ(config->view()->pausar->text(), "Pausar");
  EXPECT_EQ(Windows(), windows);
  EXPECT_EQ(mainform->session.state, running);
  const std::string& times = config->tempos.Bytes();
  EXPECT_NE(times.find("1,1,pausa,"), std::string::npos) << times;
  EXPECT_NE(times.find("1,1,retomada,"), std::string::npos) << times;
  EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join("\n").toStdString();
}

TEST_F(HoldChord, HoldsNothingOnceTheEndPageShows) {
  const runner::Tbook& b = mainform->controls();
  ClickOn(b.insimage);
  random.Push({0});
  ClickOn(b.choices[0]);
  random.Push(testing::TaskDraws({1, 2, 3, 4, 5}, 1, 2, testing::kAllMove));
  TicksWhileOn();
  Chord();
  ASSERT_TRUE(mainform->session.state.paused) << "held during the task";
  Chord();
  ClickOn(b.nump[0]);
  ClickOn(b.nump[1]);
  TicksWhileOn();
  ASSERT_EQ(mainform->VisiblePage(), "fim");
  Chord();
  EXPECT_FALSE(mainform->session.state.paused);
  EXPECT_FALSE(config->view()->pausar->isEnabled());
}

}  // namespace
}  // namespace vantiro
