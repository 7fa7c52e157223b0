// The setup window: its controls, the start's checks and header, the protocol and instruction
// choices and their failures, and the close that saves the record.
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "qt_path.h"
#include "runner_windows.h"
#include "support/file_size_limit.h"
#include "support/session_fixture.h"

namespace vantiro {
namespace {

using testing::RunnerWindows;

const QString kWarning = QString::fromUtf8("Carregue arquivos de protocolo e instruções.");
const std::string kOneBlock = "---tentativa 1\r\nsim\r\nsim\r\n5\r\n5\r\n10\r\nnao\r\nnao\r\n";

class Config : public RunnerWindows {
 protected:
  void SetUp() override { Create(); }

  void Start() { QTest::mouseClick(config->Button3, Qt::LeftButton); }

  std::vector<std::string> RecordLines() const {
    std::vector<std::string> lines;
    for (std::int64_t i = 0; i < config->registro.LineCount(); ++i) {
      lines.push_back(config->registro.LineAt(i));
    }
    return lines;
  }
};

// The offscreen platform's one screen as tobrin --telas lists it, after its number.
QString ScreenLine(const QScreen& screen) {
  const QRect place = screen.geometry();
  return (screen.name().isEmpty() ? QStringLiteral("(sem nome)") : screen.name()) +
         QStringLiteral(", %1 x %2, na posição %3, %4, principal")
             .arg(place.width())
             .arg(place.height())
             .arg(place.x())
             .arg(place.y());
}

TEST_F(Config, WindowAndControlsStandWhereTheLayoutPutsThem) {
  EXPECT_EQ(config->windowTitle(), "Vantiro 2.0");
  // The layout's 371 x 557, and below it where the records go and the screens.
  EXPECT_EQ(config->width(), 371);
  EXPECT_EQ(config->minimumSize(), config->maximumSize());
  EXPECT_EQ(config->informacoes->text(),
            QString::fromUtf8("Registros salvos em: ") +
                QDir::toNativeSeparators(QString::fromStdString(folder.basedir() + "registro")) +
                QString::fromUtf8("\nTelas (o número é o de tobrin --tela N):\n  1: ") +
                ScreenLine(*QGuiApplication::primaryScreen()));
#ifdef _WIN32
  // The folder with the system's separators, as Explorer shows it.
  EXPECT_FALSE(config->informacoes->text().contains(QLatin1Char('/')));
#endif
  const QRect information = config->informacoes->geometry();
  EXPECT_EQ(information.topLeft(), QPoint(16, 553));
  EXPECT_EQ(information.width(), 337);
  EXPECT_GE(information.height(), 3 * config->informacoes->fontMetrics().height());
  EXPECT_EQ(config->height(), 553 + information.height() + 8);
  EXPECT_EQ(config->Image1->geometry(), config->rect());
  struct Place {
    const QWidget* control;
    QRect place;
  };
  const std::vector<Place> places = {
      {config->GroupBox1, {16, 80, 337, 129}},
      {config->nome, {16, 40, 185, 22}},         {config->idade, {216, 40, 105, 22}},
      {config->experimentador, {16, 88, 305, 22}}, {config->GroupBox2, {16, 216, 337, 185}},
      {config->protocolo, {16, 32, 305, 105}},   {config->Button1, {16, 144, 305, 25}},
      {config->GroupBox3, {16, 408, 337, 73}},   {config->Button4, {16, 32, 305, 25}},
      {config->mostrarcontador, {16, 488, 337, 17}}, {config->Button3, {16, 520, 337, 25}},
  };
  for (const Place& p : places) {
    EXPECT_EQ(p.control->geometry(), p.place) << p.control->objectName().toStdString();
  }
  EXPECT_EQ(config->protcap->text(), "Nenhum arquivo aberto.");
  EXPECT_EQ(config->inscap->text(), "Nenhum arquivo aberto.");
  EXPECT_EQ(config->Button3->text(), QString::fromUtf8("COMEÇAR SESSÃO"));
  EXPECT_EQ(config->GroupBox3->title(), QString::fromUtf8("Instruções"));
  EXPECT_FALSE(config->mostrarcontador->isChecked());
  EXPECT_EQ(config->nome->font().pixelSize(), 11);
  EXPECT_TRUE(config->nome->font().bold());  // inside a bold group box
  EXPECT_FALSE(config->protcap->font().bold());
  EXPECT_EQ(config->protcap->font().pixelSize(), 9);
  EXPECT_TRUE(config->Button3->font().bold());
  EXPECT_FALSE(config->mostrarcontador->font().bold());
  EXPECT_EQ(config->nome->palette().color(QPalette::Base), QColor(221, 237, 240));
  EXPECT_EQ(config->Label4->font().pixelSize(), 24);
  EXPECT_EQ(RecordLines(), (std::vector<std::string>{"Vantiro 1.0"}));
}

TEST_F(Config, KeyboardOrderPutsTheStartBeforeTheInstructions) {
  const std::vector<QWidget*> order = {config->nome,     config->idade,   config->experimentador,
                                       config->protocolo, config->Button1, config->Button3,
                                       config->Button4,  config->mostrarcontador};
  // The next control that Tab reaches: the next in the chain that takes the focus by Tab.
  const auto next = [](QWidget* from) {
    QWidget* w = from->nextInFocusChain();
    while (w != from && !(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
    return w;
  };
  for (std::size_t k = 1; k < order.size(); ++k) {
    EXPECT_EQ(next(order[k - 1]), order[k]) << order[k - 1]->objectName().toStdString();
  }
}

// Whichever file is missing, one warning with the same text, and nothing happens.
TEST_F(Config, StartWithoutBothFilesWarnsAndAppendsNothing) {
  struct Case {
    bool protocol;
    bool instructions;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    if (c.protocol) {
      protopen->Answer(QString::fromStdString(folder.Write("protocolos/p.txt", kOneBlock)));
      OpenProtocol();
    }
    if (c.instructions) {
      insopen->Answer(QString::fromStdString(folder.Path("midia/fundoa.jpg")));
      QTest::mouseClick(config->Button4, Qt::LeftButton);
    }
    warnings.texts.clear();
    Start();
    EXPECT_EQ(warnings.texts, QStringList{kWarning}) << c.protocol << c.instructions;
    EXPECT_EQ(config->registro.LineCount(), 1);
    EXPECT_FALSE(mainform->isVisible());
    Create();
  }
}

TEST_F(Config, StartAppendsTheHeaderAndShowsTheInstructions) {
  config->nome->setText(QString::fromUtf8("João"));
  QTest::keyClicks(config->idade, "8");
  ChooseFiles("treino.txt", kOneBlock, "midia/certoA.jpg");
  Start();
  EXPECT_EQ(RecordLines(),
            (std::vector<std::string>{"Vantiro 1.0", "Participante: Jo\xE3o, 8 anos",
                                      "Experimentador: ",
                                      "Sess\xE3o realizada em 14/03/2011, 10:05:31",
                                      "Protocolo: treino.txt", "Instru\xE7\xF5" "es: certoA.jpg",
                                      "Marcardor de pontos n\xE3o vis\xEDvel."}));
  EXPECT_TRUE(mainform->isVisible());
  EXPECT_TRUE(mainform->isFullScreen());
  EXPECT_EQ(mainform->VisiblePage(), "inst");
  EXPECT_TRUE(mainform->controls().pointsPanels[0]->isHidden());
  EXPECT_TRUE(errors.texts.isEmpty());

  // A second start appends a second header; the check box counts as it stands now.
  TickPointsBox();
  Start();
  EXPECT_EQ(config->registro.LineCount(), 13);
  EXPECT_EQ(config->registro.LineAt(12), "Marcardor de pontos vis\xEDvel.");
  EXPECT_FALSE(mainform->controls().pointsPanels[1]->isHidden());
}

// A start pressed again during a trial resets nothing of the session: the waiting goes on with
// its timer, and only a new header is appended.
TEST_F(Config, ASecondStartDuringATrialKeepsTheSessionAndItsTimer) {
  ChooseFiles("a.txt", kOneBlock);
  Start();
  ClickOn(mainform->controls().insimage);
  random.Push({0});
  ClickOn(mainform->controls().choices[0]);
  ASSERT_TRUE(mainform->contador().IsOn());
  const auto deadline = mainform->contador().NextDeadline();
  const Tsession before = mainform->session.state;
  Start();
  EXPECT_TRUE(mainform->contador().IsOn());
  EXPECT_EQ(mainform->contador().NextDeadline(), deadline);
  EXPECT_EQ(mainform->session.state, before);
  EXPECT_EQ(mainform->VisiblePage(), "inst");
  EXPECT_EQ(config->registro.LineCount(), 13);
}

// Closed while a trial runs, the window saves every line appended so far and ends the program.
TEST_F(Config, CloseDuringATrialSavesTheRecordSoFar) {
  QTest::keyClicks(config->nome, "Ana");
  ChooseFiles("a.txt", kOneBlock);
  Start();
  ClickOn(mainform->controls().insimage);
  ClickOn(mainform->controls().choices[1]);
  random.Push(testing::TaskDraws({1, 2, 3, 4, 5}, 1, 2, testing::kAllMove));
  for (int tick = 0; tick < 10; ++tick) mainform->contadorTimer();
  ASSERT_EQ(mainform->VisiblePage(), "eloA");
  random.Push({998});
  EXPECT_TRUE(config->close());
  EXPECT_EQ(programEnds, 1);
  const std::string record = testing::ReadBytes(folder.Path("registro/Ana998.txt"));
  EXPECT_TRUE(record.ends_with("Tentativa 1\r\nEscolha: AJUST\xC1VEL\r\nAtraso: 10\r\nSoma: 3\r\n"))
      << record;
}

TEST_F(Config, ChoosingFilesShowsTheirNamesAndACancelChangesNothing) {
  ChooseFiles("a.txt", kOneBlock);
  EXPECT_EQ(config->protcap->text(), "a.txt");
  EXPECT_EQ(config->inscap->text(), "fundoa.jpg");
  EXPECT_EQ(config->protocol().Text(), kOneBlock);
  protopen->Answer(std::nullopt);
  OpenProtocol();
  insopen->Answer(std::nullopt);
  QTest::mouseClick(config->Button4, Qt::LeftButton);
  EXPECT_EQ(config->protcap->text(), "a.txt");
  EXPECT_EQ(config->inscap->text(), "fundoa.jpg");
  EXPECT_EQ(config->instructionsPath(), folder.Path("midia/fundoa.jpg"));
  EXPECT_TRUE(errors.texts.isEmpty());
}

// Files chosen under a name in another letter case than their own are found, and the captions
// and the record's header name them as they are on disk.
TEST_F(Config, FilesNamedInAnotherLetterCaseAreFound) {
  folder.Write("protocolos/Prot.TXT", kOneBlock);
  protopen->Answer(QString::fromStdString(folder.Path("protocolos/prot.txt")));
  OpenProtocol();
  insopen->Answer(QString::fromStdString(folder.Path("midia/FUNDOA.JPG")));
  QTest::mouseClick(config->Button4, Qt::LeftButton);
  EXPECT_EQ(config->protcap->text(), "Prot.TXT");
  EXPECT_EQ(config->protocol().Text(), kOneBlock);
  EXPECT_EQ(config->inscap->text(), "fundoa.jpg");
  EXPECT_EQ(config->instructionsPath(), folder.Path("midia/fundoa.jpg"));
  Start();
  EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join("\n").toStdString();
  EXPECT_TRUE(mainform->isVisible());
}

// A protocol that cannot be read keeps the box's text and the caption of the protocol running,
// so the record never names a protocol that is not the one read.
TEST_F(Config, AProtocolThatCannotBeReadKeepsTheCaptionAndTheText) {
  ChooseFiles("a.txt", kOneBlock);
  const std::string missing = folder.Path("protocolos/gone.txt");
  protopen->Answer(QString::fromStdString(missing));
  OpenProtocol();
  EXPECT_EQ(errors.texts, QStringList{"Cannot open file " + testing::ShownPath(missing) + "."});
  EXPECT_EQ(errors.captions, QStringList{QCoreApplication::applicationName()});
  EXPECT_EQ(config->protcap->text(), "a.txt");
  EXPECT_EQ(config->protocol().Text(), kOneBlock);
}

// An instruction picture that cannot be loaded stops the start before any header line.
TEST_F(Config, AnInstructionPictureThatFailsLeavesNoHeader) {
  folder.Write("midia/falsa.jpg", "not a picture");
  ChooseFiles("a.txt", kOneBlock, "midia/falsa.jpg");
  Start();
  ASSERT_EQ(errors.texts.size(), 1);
  EXPECT_TRUE(errors.texts[0].startsWith("JPEG error #")) << errors.texts[0].toStdString();
  const QString named = " " + testing::ShownPath(folder.Path("midia/falsa.jpg")) + ".";
  EXPECT_TRUE(errors.texts[0].endsWith(named))
      << errors.texts[0].toStdString();
  EXPECT_EQ(config->registro.LineCount(), 1);
  EXPECT_FALSE(mainform->isVisible());
}

TEST_F(Config, CloseSavesTheRecordAndEndsTheProgram) {
  QTest::keyClicks(config->nome, "Bia");
  random.Push({7});
  EXPECT_TRUE(config->close());
  EXPECT_EQ(programEnds, 1);
  EXPECT_EQ(config->savedRecord(), folder.Path("registro/Bia7.txt"));
  EXPECT_EQ(testing::ReadBytes(folder.Path("registro/Bia7.txt")), "Vantiro 1.0\r\n");
}

TEST_F(Config, CloseWithAnEmptyNameBeforeAnySessionWritesNothing) {
  EXPECT_TRUE(config->close());
  EXPECT_EQ(programEnds, 1);
  EXPECT_TRUE(folder.Records().empty());
}

// When the record cannot be written the window stays open and the record as it was; the next
// close tries again under a new number.
TEST_F(Config, CloseWithAFailingSaveReportsTheFileAndStaysOpen) {
  QTest::keyClicks(config->nome, "Bia");
  config->show();
  folder.Remove("registro");
  random.Push({7});
  EXPECT_FALSE(config->close());
  EXPECT_EQ(errors.texts,
            QStringList{"Cannot create file " + testing::ShownPath(folder.Path("registro/Bia7.txt")) + "."});
  EXPECT_TRUE(config->isVisible());
  EXPECT_EQ(programEnds, 0);
  EXPECT_EQ(config->registro.LineCount(), 1);

  std::filesystem::create_directory(folder.Path("registro"));
  random.Push({8});
  EXPECT_TRUE(config->close());
  EXPECT_EQ(programEnds, 1);
  EXPECT_EQ(folder.Records(), (std::vector<std::string>{"Bia8.txt"}));
}

// A name too long for a file name: the file's name is cut to fit, the record keeps it whole.
TEST_F(Config, ALongNameIsCutInTheFileNameAndKeptWholeInTheRecord) {
  config->nome->setText(QString(100, QChar(0x20AC)));  // "€", three bytes in a file name
  config->idade->setText("9");
  ChooseFiles("a.txt", kOneBlock);
  Start();
  random.Push({998});
  EXPECT_TRUE(config->close());
  std::string cut;
  for (int i = 0; i < 82; ++i) cut += "\xE2\x82\xAC";
  ASSERT_EQ(folder.Records(), std::vector<std::string>{cut + "998.txt"});
  const std::string record = testing::ReadBytes(folder.Path("registro/" + cut + "998.txt"));
  EXPECT_NE(record.find("Participante: " + std::string(100, '\x80') + ", 9 anos\r\n"),
            std::string::npos)
      << record;
}

#ifndef _WIN32
// A full disk is made with a limit of file sizes, which Windows does not have.
// A full disk at close names the record's file like every other failed save; nothing is left
// behind and the next close saves.
TEST_F(Config, CloseOnAFullDiskNamesTheFileAndStaysOpen) {
  QTest::keyClicks(config->nome, "Bia");
  for (int i = 0; i < 100; ++i) config->registro.AddLine("Tentativa " + std::to_string(i));
  config->show();
  random.Push({7});
  {
    const testkit::FileSizeLimit fullDisk(64);
    EXPECT_FALSE(config->close());
  }
  EXPECT_EQ(errors.texts,
            QStringList{"Stream write error " + testing::ShownPath(folder.Path("registro/Bia7.txt")) + "."});
  EXPECT_TRUE(folder.Records().empty());
  EXPECT_EQ(programEnds, 0);
  random.Push({8});
  EXPECT_TRUE(config->close());
  EXPECT_EQ(folder.Records(), (std::vector<std::string>{"Bia8.txt"}));
}
#endif  // _WIN32

}  // namespace
}  // namespace vantiro
