// The experimenter's view of a session ("Acompanhamento da sessão") beside tobrin's real windows:
// what it shows through a whole short session, the hold during a wait, a number task and a
// condition pause (timers, music and clicks held; the waits, the pages and the record as without
// the hold), bringing back an experiment screen that was closed, and closing the view itself.
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <chrono>
#include <optional>

#include "desk/delay_chart.h"
#include "runner_windows.h"
#include "support/session_fixture.h"

namespace vantiro {
namespace {

using testing::RunnerWindows;
using Clock = Tprecisetimer::Clock;

// Block 1 offers both alternatives (fixed delay 2, adjustable base 3); block 2 offers only B
// (base 2) and ends the condition before it, with a pause of 2 seconds.
const std::string kProtocol =
    "---tentativa 1\r\nsim\r\nsim\r\n2\r\n2\r\n3\r\nnao\r\nnao\r\n"
    "---tentativa 2\r\nnao\r\nsim\r\n1\r\n1\r\n2\r\nnao\r\nsim\r\n";

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Where in the session the experimenter holds it.
enum class Stretch { kNone, kWait, kTask, kPause };

class SessionView : public RunnerWindows {
 protected:
  void SetUp() override { Create(); }

  // The windows as the program makes them, the timing file written as the session goes.
  void Create() {
    RunnerWindows::Create();
    mainform->SetTiming(&config->timing());
  }

  runner::Tsessionview& view() { return *config->view(); }

  // The view once it has caught up with the session.
  runner::Tsessionview& Seen() {
    QCoreApplication::processEvents();
    return view();
  }

  void StartSession(const std::string& protocol = kProtocol) {
    QTest::keyClicks(config->nome, "Ana");
    ChooseFiles("demo.txt", protocol);
    QTest::mouseClick(config->Button3, Qt::LeftButton);
  }

  std::vector<QString> Rows() {
    std::vector<QString> rows;
    const QTableWidget& table = *Seen().ultimas;
    for (int row = 0; row < table.rowCount(); ++row) {
      if (table.item(row, 0) == nullptr) break;
      QStringList cells;
      for (int column = 0; column < table.columnCount(); ++column) {
        cells << table.item(row, column)->text();
      }
      rows.push_back(cells.join(" | "));
    }
    return rows;
  }

  // The experimenter holds the session, checks that it stands, and lets it go on; the timers
  // that ran go on with what was left of their periods.
  void HoldHere() {
    const runner::Tmainform& m = *mainform;
    const bool tickOn = m.contador().IsOn();
    const bool motionOn = m.movetimer().IsOn();
    const Clock::time_point tickDue = m.contador().NextDeadline();
    const Clock::time_point motionDue = m.movetimer().NextDeadline();
    const Tsession state = m.session.state;
    const QString page = m.VisiblePage();

    const Clock::time_point beforeHold = Clock::now();
    QTest::mouseClick(view().pausar, Qt::LeftButton);
    const Clock::time_point afterHold = Clock::now();
    EXPECT_FALSE(m.contador().IsOn());
    EXPECT_FALSE(m.movetimer().IsOn());
    EXPECT_FALSE(m.mplayer().IsPlaying());
    EXPECT_EQ(Seen().pausar->text(), "Continuar");
    EXPECT_EQ(view().aviso->text(),
              Utf8("Sessão em pausa: o tempo está parado e os cliques do participante não "
                   "contam."));
    // The participant's clicks go unheard.
    if (page == "eloA") ClickOn(m.controls().nump[2]);
    Tsession heldState = state;
    heldState.paused = true;
    EXPECT_EQ(m.session.state, heldState);
    EXPECT_EQ(m.VisiblePage(), page);

    const Clock::time_point beforeResume = Clock::now();
    QTest::mouseClick(view().pausar, Qt::LeftButton);
    const Clock::time_point afterResume = Clock::now();
    EXPECT_EQ(Seen().pausar->text(), "Pausar");
    EXPECT_EQ(view().aviso->text(), "");
    EXPECT_EQ(m.contador().IsOn(), tickOn);
    EXPECT_EQ(m.movetimer().IsOn(), motionOn);
    // A deadline moves on by as long as the hold lasted: what was left of the period is left.
    auto movedByTheHold = [&](Clock::time_point before, Clock::time_point after) {
      const Clock::duration moved = after - before;
      EXPECT_GE(moved, beforeResume - afterHold);
      EXPECT_LE(moved, afterResume - beforeHold);
    };
    if (tickOn) movedByTheHold(tickDue, m.contador().NextDeadline());
    if (motionOn) movedByTheHold(motionDue, m.movetimer().NextDeadline());
    EXPECT_EQ(m.session.state, state);
  }

  struct Trun {
    std::vector<QString> pages;  // after each tick
    std::string record;
  };

  // Two trials of kProtocol, with a hold in the stretch given.
  Trun Play(Stretch hold) {
    Trun run;
    auto tick = [&] {
      mainform->contadorTimer();
      run.pages.push_back(mainform->VisiblePage());
    };
    StartSession();
    const runner::Tbook& b = mainform->controls();
    ClickOn(b.insimage);
    random.Push({0});
    ClickOn(b.choices[0]);
    tick();  // one second of the two
    if (hold == Stretch::kWait) HoldHere();
    random.Push(testing::TaskDraws({1, 2, 3, 4, 5}, 1, 2, testing::kAllMove));
    tick();
    for (int step = 1; step <= 3; ++step) mainform->movetimerTimer();
    if (hold == Stretch::kTask) HoldHere();
    ClickOn(b.nump[0]);
    ClickOn(b.nump[1]);
    for (int k = 0; k < 5; ++k) tick();  // blank, feedback, then the first pause second
    if (hold == Stretch::kPause) HoldHere();
    while (mainform->contador().IsOn()) tick();
    ClickOn(b.choices[1]);
    random.Push(testing::TaskDraws({4, 5, 6, 7, 8}, 1, 3, testing::kAllMove));
    while (mainform->contador().IsOn()) tick();
    ClickOn(b.nump[0]);
    ClickOn(b.nump[1]);
    while (mainform->contador().IsOn()) tick();
    run.record = config->registro.Bytes();
    EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join("\n").toStdString();
    return run;
  }
};

TEST_F(SessionView, FollowsAWholeShortSessionToItsEnd) {
  EXPECT_FALSE(view().isVisible()) << "no session yet";
  StartSession();
  EXPECT_TRUE(view().isVisible());
  EXPECT_EQ(view().windowTitle(), Utf8("Acompanhamento da sessão"));
  EXPECT_NE(QApplication::activeWindow(), &view()) << "the view took the focus";
  EXPECT_EQ(Seen().participante->text(), "Ana");
  EXPECT_EQ(view().inicio->text(), "14/03/2011, 10:05:31");
  EXPECT_TRUE(view().duracao->text().startsWith("0:00:")) << view().duracao->text().toStdString();
  EXPECT_EQ(view().pagina->text(), Utf8("Instruções"));
  EXPECT_EQ(view().tentativa->text(), "");

  const runner::Tbook& b = mainform->controls();
  ClickOn(b.insimage);
  EXPECT_EQ(Seen().tentativa->text(), "1 de 2");
  EXPECT_EQ(view().condicao->text(), "1");
  EXPECT_EQ(view().pagina->text(), "Escolha entre A e B");
  EXPECT_EQ(view().atrasoagora->text(), "3 s");
  EXPECT_EQ(view().pontos->text(), "A 0, B 0");
  random.Push({0});
  ClickOn(b.choices[0]);
  EXPECT_EQ(Seen().pagina->text(), "Espera (\"Aguarde para jogar\")");
  random.Push(testing::TaskDraws({1, 2, 3, 4, 5}, 1, 2, testing::kAllMove));
  TicksWhileOn();
  EXPECT_EQ(Seen().pagina->text(), Utf8("Jogo dos números"));
  ClickOn(b.nump[0]);
  ClickOn(b.nump[1]);
  EXPECT_EQ(Seen().pagina->text(), "Tela branca, depois da resposta");
  mainform->contadorTimer();
  EXPECT_EQ(Seen().pagina->text(), "Acerto");
  EXPECT_EQ(view().pontos->text(), "A 1, B 0");
  EXPECT_EQ(Rows(), (std::vector<QString>{"1 | A (fixo) | 2 s | certa"}));
  for (int k = 0; k < 3; ++k) mainform->contadorTimer();
  EXPECT_EQ(Seen().pagina->text(), Utf8("Pausa entre condições (\"AGUARDE\")"));
  EXPECT_EQ(view().tentativa->text(), "2 de 2");
  EXPECT_EQ(view().condicao->text(), "2");
  TicksWhileOn();
  EXPECT_EQ(Seen().atrasoagora->text(), "2 s");
  EXPECT_EQ(view().pontos->text(), "A 0, B 0");

  ClickOn(b.choices[1]);
  random.Push(testing::TaskDraws({4, 5, 6, 7, 8}, 1, 3, testing::kAllMove));
  TicksWhileOn();
  ClickOn(b.nump[0]);
  ClickOn(b.nump[1]);
  TicksWhileOn();
  ASSERT_EQ(mainform->VisiblePage(), "fim");
  EXPECT_EQ(Seen().pagina->text(), Utf8("Fim da sessão"));
  EXPECT_EQ(view().aviso->text(),
            Utf8("Sessão terminada. Feche a janela de configuração para salvar o registro."));
  EXPECT_FALSE(view().pausar->isEnabled());
  EXPECT_TRUE(view().mostrartela->isEnabled());
  // The latest trial on top.
  EXPECT_EQ(Rows(), (std::vector<QString>{Utf8("2 | B (ajustável) | 2 s | errada"),
                                          "1 | A (fixo) | 2 s | certa"}));

  // The chart has a dot for each trial, where its delay stands.
  runner::Tdelaychart& chart = *view().grafico;
  ASSERT_EQ(chart.Points().size(), 2u);
  EXPECT_EQ(chart.Points()[0].delay, 3);
  EXPECT_EQ(chart.Points()[1].delay, 2);
  const QImage drawn = chart.grab().toImage();
  for (const Tdelaypoint& point : chart.Points()) {
    const QPoint dot = chart.DotAt(point).toPoint() * drawn.devicePixelRatio();
    EXPECT_EQ(drawn.pixel(dot), runner::Tdelaychart::kDotColour) << "trial " << point.trial;
  }
  EXPECT_GT(chart.DotAt(chart.Points()[0]).y(), chart.DotAt({1, 4}).y()) << "longer is higher";
  EXPECT_LT(chart.DotAt(chart.Points()[0]).x(), chart.DotAt(chart.Points()[1]).x());
}

// A wait that ajubase + ajuste wrapped to the largest 32-bit integer stands at the top of the
// chart, above the shorter one, inside the plot, with the top delay on the axis.
TEST(DelayChart, TheLargestDelayStandsWithinTheAxes) {
  runner::Tdelaychart chart;
  chart.resize(400, 150);
  chart.SetPoints({{1, 10}, {2, 2147483647}}, 3);
  const QPointF shorter = chart.DotAt(chart.Points()[0]);
  const QPointF longest = chart.DotAt(chart.Points()[1]);
  EXPECT_LT(longest.y(), shorter.y()) << "longer is higher";
  EXPECT_GT(longest.y(), 0);
  const QImage drawn = chart.grab().toImage();
  const QPoint dot = longest.toPoint() * drawn.devicePixelRatio();
  ASSERT_TRUE(drawn.rect().contains(dot));
  EXPECT_EQ(drawn.pixel(dot), runner::Tdelaychart::kDotColour);
}

// Block 1 offers both alternatives (B costs 2 s), block 2 only A (B would cost 1 s), block 3 only
// B (2 s), after a condition pause.
const std::string kOnlyAThenAPause =
    "---tentativa 1\r\nsim\r\nsim\r\n2\r\n2\r\n2\r\nnao\r\nnao\r\n"
    "---tentativa 2\r\nsim\r\nnao\r\n2\r\n2\r\n1\r\nnao\r\nnao\r\n"
    "---tentativa 3\r\nnao\r\nsim\r\n1\r\n1\r\n2\r\nnao\r\nsim\r\n";

// The chart's labels are the round steps from 0 (never 0, 1, 3), a trial that offers only A has
// no dot at what B would have cost, and the end of a condition is marked.
TEST_F(SessionView, TheChartLabelsRoundStepsLeavesOutTrialsWithoutBAndMarksConditionEnds) {
  StartSession(kOnlyAThenAPause);
  const runner::Tbook& b = mainform->controls();
  ClickOn(b.insimage);
  for (int trial = 1; trial <= 2; ++trial) {
    random.Push({0});
    ClickOn(b.choices[0]);
    random.Push(testing::TaskDraws({1, 2, 3, 4, 5}, 1, 2, testing::kAllMove));
    TicksWhileOn();
    ClickOn(b.nump[0]);
    ClickOn(b.nump[1]);
    TicksWhileOn();  // the feedback, and before trial 3 the condition pause
  }
  ASSERT_EQ(Seen().tentativa->text(), "3 de 3");
  ASSERT_EQ(view().condicao->text(), "2");
  EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join("\n").toStdString();

  runner::Tdelaychart& chart = *view().grafico;
  ASSERT_EQ(chart.Points().size(), 3u);
  EXPECT_TRUE(chart.Points()[0].offered);
  EXPECT_FALSE(chart.Points()[1].offered);
  EXPECT_EQ(chart.Points()[1].delay, 1);
  EXPECT_TRUE(chart.Points()[2].offered);

  // The delays by one round step from 0, up to at least the longest offered (2 s).
  const QStringList delays = chart.DelayLabels();
  ASSERT_GE(delays.size(), 2);
  const int step = delays[1].toInt();
  EXPECT_TRUE(step == 1 || step == 2) << step;
  for (int i = 0; i < delays.size(); ++i) EXPECT_EQ(delays[i], QString::number(i * step));
  EXPECT_GE(delays.last().toInt(), 2);
  EXPECT_EQ(chart.TrialLabels(), (QStringList{"1", "2", "3"}));

  chart.resize(400, 160);
  const QImage drawn = chart.grab().toImage();
  const qreal ratio = drawn.devicePixelRatio();
  const auto pixel = [&](QPointF at) { return drawn.pixel((at * ratio).toPoint()); };
  EXPECT_EQ(pixel(chart.DotAt(chart.Points()[0])), runner::Tdelaychart::kDotColour);
  EXPECT_EQ(pixel(chart.DotAt(chart.Points()[2])), runner::Tdelaychart::kDotColour);
  EXPECT_NE(pixel(chart.DotAt(chart.Points()[1])), runner::Tdelaychart::kDotColour)
      << "a dot at the delay no one was offered";
  // The condition's end, between trials 2 and 3, in its colour down the chart.
  ASSERT_EQ(chart.ConditionEnds().size(), 1u);
  const qreal end = chart.ConditionEnds().front();
  EXPECT_GT(end, chart.DotAt(chart.Points()[1]).x());
  EXPECT_LT(end, chart.DotAt(chart.Points()[2]).x());
  int marked = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (const int x : {static_cast<int>(end * ratio) - 1, static_cast<int>(end * ratio)}) {
      if (drawn.pixel(x, y) == runner::Tdelaychart::kConditionEndColour) ++marked;
    }
  }
  EXPECT_GT(marked, 30) << "no dashed line where the condition ends";
}

TEST_F(SessionView, AHoldLeavesTheWaitsThePagesAndTheRecordAsWithoutIt) {
  const Trun plain = Play(Stretch::kNone);
  for (const Stretch stretch : {Stretch::kWait, Stretch::kTask, Stretch::kPause}) {
    SCOPED_TRACE(stretch == Stretch::kWait   ? "during a wait"
                 : stretch == Stretch::kTask ? "during a number task"
                                             : "during a condition pause");
    TearDown();
    Create();
    const Trun held = Play(stretch);
    EXPECT_EQ(held.pages, plain.pages);
    EXPECT_EQ(held.record, plain.record);
    // The timing file tells when the hold began and ended.
    const std::string& times = config->tempos.Bytes();
    const std::string trial = stretch == Stretch::kPause ? "2" : "1";
    EXPECT_NE(times.find("1," + trial + ",pausa,"), std::string::npos) << times;
    EXPECT_NE(times.find("1," + trial + ",retomada,"), std::string::npos) << times;
  }
}

TEST_F(SessionView, TheMusicOfAHeldTaskGoesOnWhenTheSessionDoes) {
  StartSession();
  const runner::Tbook& b = mainform->controls();
  ClickOn(b.insimage);
  ClickOn(b.choices[1]);
  random.Push(testing::TaskDraws({1, 2, 3, 4, 5}, 1, 2, testing::kAllMove));
  TicksWhileOn();
  if (testing::MachineMusicFailure()) {
    // A task without music is held and goes on all the same, and nothing is reported.
    ASSERT_FALSE(mainform->mplayer().IsOpen());
    ASSERT_TRUE(testing::RunEventsUntil([&] { return !mainform->PagePending(); }));
    const QString task = mainform->VisiblePage();
    QTest::mouseClick(view().pausar, Qt::LeftButton);
    EXPECT_FALSE(mainform->mplayer().IsPaused());
    QTest::mouseClick(view().pausar, Qt::LeftButton);
    EXPECT_FALSE(mainform->mplayer().IsPlaying());
    EXPECT_EQ(mainform->VisiblePage(), task);
    ClickOn(b.nump[0]);
    ClickOn(b.nump[1]);
    TicksWhileOn();
    EXPECT_NE(mainform->VisiblePage(), task) << "the task did not go on after the hold";
    EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join("\n").toStdString();
    return;
  }
  ASSERT_TRUE(mainform->mplayer().IsOpen());
  ASSERT_TRUE(testing::RunEventsUntil([&] { return mainform->mplayer().IsPlaying(); }));
  QTest::mouseClick(view().pausar, Qt::LeftButton);
  EXPECT_TRUE(mainform->mplayer().IsPaused());
  QTest::mouseClick(view().pausar, Qt::LeftButton);
  EXPECT_TRUE(mainform->mplayer().IsPlaying());

  // Held before the task page was drawn, the music starts once the session goes on.
  ClickOn(b.nump[0]);
  ClickOn(b.nump[1]);
  TicksWhileOn();
  ClickOn(b.choices[1]);
  random.Push(testing::TaskDraws({1, 2, 3, 4, 5}, 1, 2, testing::kAllMove));
  TicksWhileOn();
  QTest::mouseClick(view().pausar, Qt::LeftButton);
  ASSERT_TRUE(testing::RunEventsUntil([&] { return !mainform->PagePending(); }));
  EXPECT_FALSE(mainform->mplayer().IsPlaying());
  QTest::mouseClick(view().pausar, Qt::LeftButton);
  EXPECT_TRUE(mainform->mplayer().IsPlaying());
}

TEST_F(SessionView, BringsBackAClosedExperimentScreenOnItsPage) {
  StartSession();
  ClickOn(mainform->controls().insimage);
  const std::string record = config->registro.Bytes();
  mainform->close();  // the window manager's close command
  ASSERT_FALSE(mainform->isVisible());
  QTest::mouseClick(view().mostrartela, Qt::LeftButton);
  EXPECT_TRUE(mainform->isVisible());
  EXPECT_EQ(mainform->VisiblePage(), "elo1");
  EXPECT_EQ(config->registro.Bytes(), record) << "no new start";
}

TEST_F(SessionView, ClosingTheViewHidesItAndTheSetupWindowsShortcutShowsItAgain) {
  config->show();
  config->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(config.get()));
  auto shortcut = [&] { QTest::keyClick(config.get(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier); };
  shortcut();
  EXPECT_FALSE(view().isVisible()) << "no session to follow yet";
  StartSession();
  ASSERT_TRUE(view().isVisible());
  EXPECT_TRUE(view().close());
  EXPECT_FALSE(view().isVisible());
  config->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(config.get()));
  shortcut();
  EXPECT_TRUE(view().isVisible());
  // The session went on unaware.
  ClickOn(mainform->controls().insimage);
  EXPECT_EQ(Seen().tentativa->text(), "1 de 2");
}

}  // namespace
}  // namespace vantiro
