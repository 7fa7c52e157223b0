// The start button checks the protocol in the box before anything of a session happens: a
// protocol with findings asks first, going back leaves everything as it stood, starting all the
// same starts as a clean protocol does.
#include "runner_windows.h"

namespace vantiro {
namespace {

using testing::RunnerWindows;

const std::string kClean = "---tentativa 1\r\nsim\r\nsim\r\n5\r\n5\r\n10\r\nnao\r\nnao\r\n";
// Block 2 holds a letter O for a zero and a flag in capitals.
const std::string kTypo = kClean + "---tentativa 2\r\nsim\r\nsim\r\n1O\r\n5\r\n10\r\nnao\r\nSim\r\n";
const QString kTypoFindings = QString::fromUtf8(
    "O protocolo tem problemas que podem parar ou mudar a sessão:\n"
    "linha 12: erro: bloco 2, af1: \"1O\" não é um número inteiro; o tobrin para com a "
    "mensagem: '1O' is not a valid integer value.\n"
    "linha 16: aviso: bloco 2, encerra: \"Sim\" não é \"sim\" nem \"nao\"; o tobrin o lê como "
    "\"nao\" (falso)");

// A protocol of n blocks whose resetat line reads "x": one warning per block.
std::string FlagSlips(int n) {
  std::string text;
  for (int k = 1; k <= n; ++k) {
    text += "---tentativa " + std::to_string(k) + "\r\nsim\r\nsim\r\n5\r\n5\r\n10\r\nx\r\nnao\r\n";
  }
  return text;
}

class StartCheck : public RunnerWindows {
 protected:
  void SetUp() override { Create(); }

  void Start() { QTest::mouseClick(config->Button3, Qt::LeftButton); }

  // The experimenter types text over line i (from 0) of the box.
  void TypeOverLine(std::int64_t i, const char* text) {
    const TextBuffer& buffer = config->protocolo->store().Buffer();
    config->protocolo->setFocus();
    config->protocolo->SetCaret(buffer.SegmentStart(i));
    config->protocolo->SetCaret(buffer.SegmentEnd(i), true);
    QTest::keyClicks(config->protocolo, text);
  }

  std::vector<std::string> RecordLines() const {
    std::vector<std::string> lines;
    for (std::int64_t i = 0; i < config->registro.LineCount(); ++i) {
      lines.push_back(config->registro.LineAt(i));
    }
    return lines;
  }

  // The record after a start on protocol, answered with goOn when asked.
  std::vector<std::string> RecordAfterStart(const std::string& protocol, bool goOn) {
    ChooseFiles("p.txt", protocol);
    questions.goOn = goOn;
    Start();
    return RecordLines();
  }
};

TEST_F(StartCheck, AProtocolWithFindingsAsksNamingEachLineAndBlock) {
  ChooseFiles("p.txt", kTypo);
  Start();
  ASSERT_EQ(questions.questions.size(), 1);
  EXPECT_EQ(questions.questions[0].text, kTypoFindings);
  EXPECT_EQ(questions.questions[0].back, "Voltar");
  EXPECT_EQ(questions.questions[0].goOn, QString::fromUtf8("Começar assim mesmo"));
}

TEST_F(StartCheck, TheProtocolCheckedIsTheBoxsTextAsEditedByHand) {
  ChooseFiles("p.txt", kClean);
  TypeOverLine(3, "1O");
  Start();
  ASSERT_EQ(questions.questions.size(), 1);
  EXPECT_EQ(questions.questions[0].text,
            QString::fromUtf8("O protocolo tem problemas que podem parar ou mudar a sessão:\n"
                              "linha 4: erro: bloco 1, af1: \"1O\" não é um número inteiro; o "
                              "tobrin para com a mensagem: '1O' is not a valid integer value."));
}

// Two free choices of A take block 3's ajubase + ajuste below the smallest integer: the box warns
// that the wait wraps to some 68 years.
TEST_F(StartCheck, AnAdjustableWaitWrappedToDecadesIsWarnedOf) {
  const std::string free = "sim\r\nsim\r\n1\r\n1\r\n10\r\nnao\r\nnao\r\n";
  ChooseFiles("p.txt", "---tentativa 1\r\n" + free + "---tentativa 2\r\n" + free +
                           "---tentativa 3\r\nnao\r\nsim\r\n1\r\n1\r\n-2147483648\r\n"
                           "nao\r\nnao\r\n");
  Start();
  ASSERT_EQ(questions.questions.size(), 1);
  EXPECT_TRUE(questions.questions[0].text.split('\n').contains(QString::fromUtf8(
      "linha 22: aviso: bloco 3, ajubase: com um ajuste de -1 s ou menos, ajubase + ajuste passa "
      "do menor número inteiro (-2147483648) e dá a volta a um número positivo: a espera "
      "ajustável dura cerca de 2147483647 s (24855 d 3 h 14 min 7 s) e a sessão não chega ao "
      "fim (antes desta tentativa o ajuste pode chegar a -1 s)")))
      << questions.questions[0].text.toStdString();
}

// Ten findings are listed; what lies beyond them is counted.
TEST_F(StartCheck, AtMostTenFindingsAreListed) {
  struct Case {
    int blocks;
    int lines;  // below the first
    QString last;
  };
  const QString tenth = QString::fromUtf8(
      "linha 79: aviso: bloco 10, resetat: \"x\" não é \"sim\" nem \"nao\"; o tobrin o lê como "
      "\"nao\" (falso)");
  for (const Case& c : {Case{10, 10, tenth}, Case{11, 11, QString::fromUtf8("… e mais 1.")},
                        Case{14, 11, QString::fromUtf8("… e mais 4.")}}) {
    Create();
    ChooseFiles("p.txt", FlagSlips(c.blocks));
    questions.questions.clear();
    Start();
    ASSERT_EQ(questions.questions.size(), 1) << c.blocks;
    const QStringList lines = questions.questions[0].text.split('\n');
    EXPECT_EQ(lines.size(), 1 + c.lines) << c.blocks;
    EXPECT_EQ(lines.last(), c.last) << c.blocks;
  }
}

TEST_F(StartCheck, GoingBackAppendsNothingAndShowsNothing) {
  const std::vector<std::string> before = RecordLines();
  EXPECT_EQ(RecordAfterStart(kTypo, false), before);
  EXPECT_FALSE(mainform->isVisible());
  EXPECT_EQ(config->journal(), nullptr);
  EXPECT_TRUE(folder.Records().empty());
  EXPECT_TRUE(errors.texts.isEmpty());
  // Mended in the box, the protocol starts without a question.
  questions.questions.clear();
  TypeOverLine(11, "10");
  TypeOverLine(15, "nao");
  Start();
  EXPECT_TRUE(questions.questions.isEmpty());
  EXPECT_TRUE(mainform->isVisible());
}

// Starting all the same writes the header a clean protocol's start writes, and shows the
// instructions.
TEST_F(StartCheck, StartingAllTheSameStartsAsACleanProtocolDoes) {
  const std::vector<std::string> anyway = RecordAfterStart(kTypo, true);
  EXPECT_TRUE(mainform->isVisible());
  EXPECT_EQ(mainform->VisiblePage(), "inst");
  Create();
  const std::vector<std::string> clean = RecordAfterStart(kClean, true);
  EXPECT_EQ(anyway, clean);
  EXPECT_EQ(anyway.size(), 7u);
}

TEST_F(StartCheck, ACleanProtocolStartsWithoutAQuestion) {
  ChooseFiles("p.txt", kClean);
  Start();
  EXPECT_TRUE(questions.questions.isEmpty());
  EXPECT_TRUE(warnings.texts.isEmpty());
  EXPECT_TRUE(mainform->isVisible());
  EXPECT_EQ(mainform->VisiblePage(), "inst");
  EXPECT_EQ(config->registro.LineCount(), 7);
}

// Without both files the start warns as before any check: the protocol is not looked at.
TEST_F(StartCheck, TheFilesAreAskedForBeforeTheProtocolIsChecked) {
  protopen->Answer(QString::fromStdString(folder.Write("protocolos/p.txt", kTypo)));
  OpenProtocol();
  Start();
  EXPECT_TRUE(questions.questions.isEmpty());
  EXPECT_EQ(warnings.texts.size(), 1);
}

}  // namespace
}  // namespace vantiro
