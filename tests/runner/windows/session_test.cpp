// A whole session through tobrin's real windows: the experimenter fills in the setup window and
// starts, the participant clicks the instruction picture, the alternatives and the moving
// numbers, the timers' events come, the screen walks through every page to the end, and closing
// the setup window writes the record, compared byte for byte.
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QTextBlock>
#include <QTextDocument>

#include "runner_windows.h"
#include "support/session_fixture.h"

namespace vantiro {
namespace {

using testing::RunnerWindows;

// Block 1 offers both alternatives (fixed delay 2); block 2 offers only B (base 2) and ends the
// condition before it, with a pause of 2 seconds.
const std::string kProtocol =
    "---tentativa 1\r\nsim\r\nsim\r\n2\r\n2\r\n3\r\nnao\r\nnao\r\n"
    "---tentativa 2\r\nnao\r\nsim\r\n1\r\n1\r\n2\r\nnao\r\nsim\r\n";

class Session : public RunnerWindows {
 protected:
  void SetUp() override { Create(); }
};

TEST_F(Session, RunsThroughEveryPageToTheEndAndTheRecordIsSavedOnClose) {
  QTest::keyClicks(config->nome, "Ana");
  QTest::keyClicks(config->idade, "7");
  QTest::keyClicks(config->experimentador, "Rui");
  ChooseFiles("demo.txt", kProtocol);
  TickPointsBox();
  QTest::mouseClick(config->Button3, Qt::LeftButton);
  ASSERT_TRUE(mainform->isVisible());
  EXPECT_EQ(mainform->VisiblePage(), "inst");
  EXPECT_FALSE(mainform->controls().insimage->Picture().isNull());

  const runner::Tbook& b = mainform->controls();
  ClickOn(b.insimage);
  EXPECT_EQ(mainform->VisiblePage(), "elo1");
  EXPECT_FALSE(b.covers[0]->isVisible());
  EXPECT_FALSE(b.covers[1]->isVisible());
  EXPECT_TRUE(b.pointsPanels[0]->isVisible());

  // Trial 1: the fixed alternative, the delay drawn as the first of 2 and 2.
  random.Push({0});
  ClickOn(b.choices[0]);
  EXPECT_EQ(mainform->VisiblePage(), "aguarde");
  EXPECT_TRUE(mainform->contador().IsOn());
  random.Push(testing::TaskDraws({1, 2, 3, 4, 5}, 1, 2, testing::kAllMove));
  EXPECT_EQ(TicksWhileOn(), (std::vector<QString>{"aguarde", "eloA"}));
  EXPECT_EQ(b.quaisdois->text(), QString::fromUtf8("Quais dois números somados resultam em 3?"));
  EXPECT_TRUE(mainform->movetimer().IsOn());
  for (int step = 1; step <= 3; ++step) mainform->movetimerTimer();
  EXPECT_EQ(b.nump[0]->pos(), QPoint(347, 99));
  EXPECT_EQ(b.nump[0]->size(), QSize(102, 102));
  ClickOn(b.nump[0]);
  ClickOn(b.nump[1]);
  EXPECT_EQ(mainform->VisiblePage(), "telabranca");
  EXPECT_FALSE(mainform->movetimer().IsOn());
  // The blank second, the feedback, then the condition pause before block 2.
  EXPECT_EQ(TicksWhileOn(), (std::vector<QString>{"correto", "correto", "correto", "intercond",
                                                   "intercond", "elo1"}));
  // The condition's points were recorded and start again from 0.
  EXPECT_EQ(b.points[0]->text(), "0");
  EXPECT_TRUE(b.covers[0]->isVisible());
  EXPECT_FALSE(b.covers[1]->isVisible());

  // Trial 2: A is covered, so a click on its picture reaches the cover and starts nothing.
  ClickOn(b.choices[0]);
  EXPECT_EQ(mainform->VisiblePage(), "elo1");
  ClickOn(b.choices[1]);
  EXPECT_EQ(mainform->VisiblePage(), "aguarde");
  random.Push(testing::TaskDraws({4, 5, 6, 7, 8}, 1, 3, testing::kAllMove));
  EXPECT_EQ(TicksWhileOn(), (std::vector<QString>{"aguarde", "eloA"}));
  ClickOn(b.nump[0]);
  ClickOn(b.nump[1]);
  EXPECT_EQ(TicksWhileOn(), (std::vector<QString>{"telabranca", "telabranca", "fim"}));
  EXPECT_FALSE(mainform->movetimer().IsOn());
  EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join("\n").toStdString();

  random.Push({41});
  EXPECT_TRUE(config->close());
  EXPECT_EQ(programEnds, 1);
  EXPECT_EQ(folder.Records(), (std::vector<std::string>{"Ana41.txt"}));
  EXPECT_EQ(testing::ReadBytes(folder.Path("registro/Ana41.txt")),
            "Vantiro 1.0\r\n"
            "Participante: Ana, 7 anos\r\n"
            "Experimentador: Rui\r\n"
            "Sess\xE3o realizada em 14/03/2011, 10:05:31\r\n"
            "Protocolo: demo.txt\r\n"
            "Instru\xE7\xF5" "es: fundoa.jpg\r\n"
            "Marcardor de pontos vis\xEDvel.\r\n"
            "-----\r\n"
            "Tentativa 1\r\n"
            "Escolha: FIXO\r\n"
            "Atraso: 2\r\n"
            "Soma: 3\r\n"
            "Escolheu 1 e 2 (correto)\r\n"
            "-----\r\n"
            "FIM DA CONDI\xC7\xC3O\r\n"
            "Pontos elo A: 1\r\n"
            "Pontos elo B: 0\r\n"
            "-----\r\n"
            "-----\r\n"
            "Tentativa 2\r\n"
            "Escolha: AJUST\xC1VEL\r\n"
            "Atraso: 2\r\n"
            "Soma: 10\r\n"
            "Escolheu 4 e 5 (errado)\r\n"
            "-----\r\n"
            "Fim da sess\xE3o: 10:05:31\r\n");
}

// The protocol box is the protocol: a block edited by hand is what the session reads next.
TEST_F(Session, AnEditOfTheProtocolBoxIsReadAtTheNextBlock) {
  ChooseFiles("demo.txt", kProtocol);
  QTest::mouseClick(config->Button3, Qt::LeftButton);
  // Block 1 now offers only B.
  const TextBuffer& text = config->protocolo->store().Buffer();
  config->protocolo->setFocus();
  config->protocolo->SetCaret(text.SegmentStart(1));
  config->protocolo->SetCaret(text.SegmentEnd(1), true);
  QTest::keyClicks(config->protocolo, "nao");
  ClickOn(mainform->controls().insimage);
  EXPECT_TRUE(mainform->controls().covers[0]->isVisible());
  EXPECT_FALSE(mainform->controls().covers[1]->isVisible());
}

}  // namespace
}  // namespace vantiro
