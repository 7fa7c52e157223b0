// A failure that stops a session in its middle, as the experimenter sees it beside tobrin's real
// windows: the error box with the system's text, the view of the session saying where and why
// the session stopped with its duration standing, the timing file telling it; and a stop that the
// session moves on from once the protocol is mended.
#include <QLabel>
#include <QLineEdit>

#include "clock/monotonic_clock.h"
#include "qt_path.h"
#include "runner_windows.h"
#include "support/session_fixture.h"

namespace vantiro {
namespace {

using testing::RunEventsUntil;
using testing::RunnerWindows;

QString Utf8(const std::string& text) { return QString::fromUtf8(text); }

const std::string kBlock1 = "---tentativa 1\r\nsim\r\nsim\r\n1\r\n1\r\n2\r\nnao\r\nnao\r\n";
// Block 2 holds a letter O for a zero in af1, line 12 of the file.
const std::string kTypoInBlock2 =
    kBlock1 + "---tentativa 2\r\nsim\r\nsim\r\n1O\r\n1\r\n2\r\nnao\r\nnao\r\n";
const std::string kSaveByClosing = " Feche a janela de configuração para salvar o registro.";

class SessionStop : public RunnerWindows {
 protected:
  // The windows as the program makes them, the timing file written as the session goes.
  void CreateWindows() {
    Create();
    mainform->SetTiming(&config->timing());
  }

  runner::Tsessionview& Seen() {
    QCoreApplication::processEvents();
    return *config->view();
  }

  void StartSession(const std::string& protocol) {
    QTest::keyClicks(config->nome, "Ana");
    ChooseFiles("p.txt", protocol);
    QTest::mouseClick(config->Button3, Qt::LeftButton);  // "Começar assim mesmo" is answered
    // The participant's screen has the focus, as the start gives it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainform.get()));
  }

  // Trial 1 of the protocol, answered right, up to the tick that puts block 2 in force.
  void PlayTrialOne() {
    const runner::Tbook& b = mainform->controls();
    ClickOn(b.insimage);
    random.Push({0});
    ClickOn(b.choices[0]);
    random.Push(testing::TaskDraws({1, 2, 3, 4, 5}, 1, 2, testing::kAllMove));
    TicksWhileOn();
    ClickOn(b.nump[0]);
    ClickOn(b.nump[1]);
    TicksWhileOn();
  }
};

TEST_F(SessionStop, TheViewSaysAtWhichBlockAndLineAndWhyAndItsDurationStands) {
  CreateWindows();
  StartSession(kTypoInBlock2);
  PlayTrialOne();
  // The box shows the system's text, over the participant's screen, the only one.
  ASSERT_EQ(errors.texts, QStringList{"'1O' is not a valid integer value."});
  EXPECT_EQ(errors.parents, QList<QWidget*>{mainform.get()});
  EXPECT_EQ(mainform->VisiblePage(), "correto") << "the session stands where it stopped";

  runner::Tsessionview& view = Seen();
  EXPECT_EQ(view.aviso->text(),
            Utf8("Sessão parada por um erro no bloco 2, linha 12 do protocolo: '1O' is not a "
                 "valid integer value." + kSaveByClosing));
  EXPECT_EQ(view.pagina->text(), "Acerto") << "what the participant still sees";
  // The duration stands: a second and more later it reads as at the stop.
  const QString duration = view.duracao->text();
  const std::int64_t stopped = SystemMonotonicClock().NowNs();
  ASSERT_TRUE(RunEventsUntil(
      [&] { return SystemMonotonicClock().NowNs() - stopped > 1'200'000'000; }));
  view.Refresh();
  EXPECT_EQ(view.duracao->text(), duration);

  // The timing file tells where and why, right before the box's own row.
  const std::string& times = config->tempos.Bytes();
  const std::size_t row = times.find("1,1,sessao_parada,");
  ASSERT_NE(row, std::string::npos) << times;
  const std::string rest = times.substr(row);
  EXPECT_NE(rest.find(",programa,2;12;'1O' is not a valid integer value.\r\n1,1,erro,"),
            std::string::npos)
      << rest;
}

// A failure that is no protocol line's names the block alone.
TEST_F(SessionStop, AMissingPictureStopsTheSessionAtItsBlock) {
  folder.Remove("midia/3.bmp");
  CreateWindows();
  StartSession(kBlock1);
  const runner::Tbook& b = mainform->controls();
  ClickOn(b.insimage);
  random.Push({0});
  ClickOn(b.choices[0]);
  random.Push(testing::TaskDraws({1, 2, 3, 4, 5}, 1, 2, testing::kAllMove));
  TicksWhileOn();
  // The path as the windows show it, with the system's separators.
  const QString message = "Cannot open file " + testing::ShownPath(folder.Path("midia/3.bmp")) + ".";
  ASSERT_EQ(errors.texts, QStringList{message});
  EXPECT_EQ(Seen().aviso->text(),
            Utf8("Sessão parada por um erro no bloco 1: ") + message + Utf8(kSaveByClosing));
  EXPECT_NE(config->tempos.Bytes().find(",sessao_parada,"), std::string::npos);
}

// Block 1 stops the session at the click on the instructions; mended in the box, the next click
// goes on, and the view says the stop no more.
TEST_F(SessionStop, ASessionThatGoesOnAfterAStopIsNoLongerSaidToStand) {
  CreateWindows();
  const std::string typo = "---tentativa 1\r\nsim\r\nsim\r\n1O\r\n1\r\n2\r\nnao\r\nnao\r\n";
  StartSession(typo);
  ClickOn(mainform->controls().insimage);
  ASSERT_EQ(errors.texts, QStringList{"'1O' is not a valid integer value."});
  EXPECT_EQ(Seen().aviso->text(),
            Utf8("Sessão parada por um erro no bloco 1, linha 4 do protocolo: '1O' is not a "
                 "valid integer value." + kSaveByClosing));

  // The experimenter types 10 over line 4 of the box.
  const TextBuffer& buffer = config->protocolo->store().Buffer();
  config->protocolo->setFocus();
  config->protocolo->SetCaret(buffer.SegmentStart(3));
  config->protocolo->SetCaret(buffer.SegmentEnd(3), true);
  QTest::keyClicks(config->protocolo, "10");
  ClickOn(mainform->controls().insimage);
  EXPECT_EQ(errors.texts.size(), 1);
  EXPECT_EQ(mainform->VisiblePage(), "elo1");
  EXPECT_EQ(Seen().aviso->text(), "");
  EXPECT_EQ(Seen().tentativa->text(), "1 de 1");
}

}  // namespace
}  // namespace vantiro
