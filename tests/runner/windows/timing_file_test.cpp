// The timing file through tobrin's real windows: a session's events, clicks and pages in the
// order they happened, each from its own source, saved beside the record at the close; the error
// boxes' texts among them.
#include <QLineEdit>

#include "runner_windows.h"
#include "support/session_fixture.h"
#include "timing_rows.h"

namespace vantiro {
namespace {

using testing::RunEventsUntil;
using testing::RunnerWindows;

// One block offering both alternatives, fixed delay 1 second.
const std::string kOneBlock = "---tentativa 1\r\nsim\r\nsim\r\n1\r\n1\r\n2\r\nnao\r\nnao\r\n";

// What a row says, its time aside.
struct Row {
  std::string sessao, tentativa, evento, fonte, detalhe;
  double t = 0;
  bool operator==(const Row& other) const {
    return sessao == other.sessao && tentativa == other.tentativa && evento == other.evento &&
           fonte == other.fonte && detalhe == other.detalhe;
  }
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << row.sessao << ',' << row.tentativa << ',' << row.evento << ',' << row.fonte << ','
       << row.detalhe;
}

std::vector<Row> Rows(const std::string& bytes) {
  std::string problems;
  std::vector<Row> rows;
  for (const testing::TimingRow& r : testing::ReadTimingRows(bytes, &problems)) {
    rows.push_back({std::to_string(r.sessao), r.tentativa == 0 ? "" : std::to_string(r.tentativa),
                    r.evento, r.fonte, r.detalhe, r.tMs});
  }
  EXPECT_EQ(problems, "");
  return rows;
}

class TimingFile : public RunnerWindows {
 protected:
  void SetUp() override {
    Create();
    mainform->SetTiming(&config->timing());
  }

  // Lets the page asked for last reach the screen.
  void Settle() {
    ASSERT_TRUE(RunEventsUntil([this] { return !mainform->PagePending(); }));
  }
  void Click(const QWidget* control) {
    ClickOn(control);
    Settle();
  }
  void Tick() {
    mainform->contadorTimer();
    Settle();
  }
  void Start(const std::string& protocol) {
    QTest::keyClicks(config->nome, "Ana");
    ChooseFiles("demo.txt", protocol);
    QTest::mouseClick(config->Button3, Qt::LeftButton);
    Settle();
  }
  // Starts kOneBlock's session and chooses FIXO; the task drawn after the wait asks for 1 + 2.
  void StartAndChooseFixed() {
    Start(kOneBlock);
    Click(mainform->controls().insimage);
    random.Push({0});
    Click(mainform->controls().choices[0]);
    random.Push(testing::TaskDraws({1, 2, 3, 4, 5}, 1, 2, testing::kAllMove));
  }
  void TickUntilTheTaskPage() {
    while (mainform->VisiblePage() != "eloA" && mainform->contador().IsOn()) Tick();
  }
};

TEST_F(TimingFile, ASessionsEventsAndPagesInOrderBesideTheRecord) {
  StartAndChooseFixed();
  TickUntilTheTaskPage();
  const runner::Tbook& b = mainform->controls();
  Click(b.nump[0]);
  Click(b.nump[1]);
  while (mainform->contador().IsOn()) Tick();
  ASSERT_EQ(mainform->VisiblePage(), "fim");
  EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join("\n").toStdString();

  random.Push({41});
  EXPECT_TRUE(config->close());
  EXPECT_EQ(folder.Records(), std::vector<std::string>{"Ana41.txt"});
  ASSERT_EQ(folder.TimingFiles(), std::vector<std::string>{"Ana41.tempos.csv"});
  const std::string bytes = testing::ReadBytes(folder.Path("registro/Ana41.tempos.csv"));
  EXPECT_EQ(bytes, config->tempos.Bytes());
  EXPECT_TRUE(bytes.starts_with("sessao,tentativa,evento,t_ms,fonte,detalhe\r\n")) << bytes;
  const std::vector<Row> rows = Rows(bytes);
  // The clicks are timed when received (this platform's stamps are not a server's), the pages
  // once drawn, the timers' events when they ran.
  const std::vector<Row> expected = {
      // The start as the record's start line stamps it, in ISO form.
      {"1", "", "inicio_sessao", "programa", "2011-03-14T10:05:31"},
      {"1", "", "pagina", "pintura", "inst"},
      {"1", "", "clique_instrucoes", "recebido", ""},
      {"1", "1", "bloco", "recebido", kOneBlock.substr(0, kOneBlock.size() - 2)},
      {"1", "1", "pagina", "pintura", "elo1"},
      {"1", "1", "escolha", "recebido", "FIXO;livre"},
      {"1", "1", "inicio_espera", "recebido", "1"},
      {"1", "1", "pagina", "pintura", "aguarde"},
      {"1", "1", "fim_espera", "programa", "1"},
      {"1", "1", "inicio_tarefa", "programa", "3"},
      {"1", "1", "pagina", "pintura", "eloA"},
      {"1", "1", "clique_numero", "recebido", "1;conta"},
      {"1", "1", "clique_numero", "recebido", "2;conta"},
      {"1", "1", "resposta", "recebido", "correto;1;2"},
      {"1", "1", "pagina", "pintura", "telabranca"},
      {"1", "1", "pagina", "pintura", "correto"},
      {"1", "1", "fim_sessao", "programa", ""},
      {"1", "1", "pagina", "pintura", "fim"},
  };
  EXPECT_EQ(rows, expected);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_LE(rows[i - 1].t, rows[i].t) << "row " << i + 1 << " comes before the one above it";
  }
}

// From the first start the timing file has a journal beside the record's, following its rows;
// both go once the record and the timing file are saved.
TEST_F(TimingFile, ItsJournalLiesBesideTheRecordsAndGoesWithIt) {
  Start(kOneBlock);
  Click(mainform->controls().insimage);
  const std::vector<std::string> journals = folder.Records();
  const std::vector<std::string> timingJournals = folder.TimingFiles();
  ASSERT_EQ(journals.size(), 1u);
  ASSERT_TRUE(journals[0].ends_with(".parcial")) << journals[0];
  EXPECT_EQ(timingJournals, std::vector<std::string>{journals[0].substr(0, journals[0].size() - 8) +
                                                     ".tempos.parcial"});
  ASSERT_NE(config->timingJournal(), nullptr);
  config->timingJournal()->WaitDurable();
  EXPECT_EQ(testing::ReadBytes(folder.Path("registro/" + timingJournals.at(0))),
            config->tempos.Bytes());

  random.Push({41});
  EXPECT_TRUE(config->close());
  EXPECT_EQ(folder.Records(), std::vector<std::string>{"Ana41.txt"});
  EXPECT_EQ(folder.TimingFiles(), std::vector<std::string>{"Ana41.tempos.csv"});
}

// A second start in the same run is the timing file's second session, timed from its own start
// and dated by its own moment.
TEST_F(TimingFile, ASecondStartIsASessionOfItsOwn) {
  Start(kOneBlock);
  Click(mainform->controls().insimage);
  clock.stamp = {"14/03/2011", "10:09:02", "2011-03-14T10:09:02"};
  QTest::mouseClick(config->Button3, Qt::LeftButton);
  Settle();
  const std::vector<Row> rows = Rows(config->tempos.Bytes());
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[5], (Row{"2", "", "inicio_sessao", "programa", "2011-03-14T10:09:02"}));
  EXPECT_EQ(rows[5].t, 0.0);
  EXPECT_EQ(rows[6], (Row{"2", "", "pagina", "pintura", "inst"}));
}

// The protocol box is the protocol the session reads, and it may be edited while the session
// runs: the timing file and its journal keep each block as the session put it in force, the edit
// included, whatever the protocol file on disk holds.
TEST_F(TimingFile, KeepsEachBlockAsItRanAfterAnEditOfTheProtocolBox) {
  const std::string block2 = "---tentativa 2\r\nsim\r\nsim\r\n1\r\n1\r\n2\r\nnao\r\nnao\r\n";
  Start(kOneBlock + block2);
  Click(mainform->controls().insimage);
  // During trial 1, block 2's base delay (line 13) becomes 7 in the box.
  const TextBuffer& text = config->protocolo->store().Buffer();
  config->protocolo->setFocus();
  config->protocolo->SetCaret(text.SegmentStart(13));
  config->protocolo->SetCaret(text.SegmentEnd(13), true);
  QTest::keyClicks(config->protocolo, "7");
  random.Push({0});
  Click(mainform->controls().choices[0]);
  random.Push(testing::TaskDraws({1, 2, 3, 4, 5}, 1, 2, testing::kAllMove));
  TickUntilTheTaskPage();
  Click(mainform->controls().nump[0]);
  Click(mainform->controls().nump[1]);
  while (mainform->contador().IsOn()) Tick();
  ASSERT_EQ(mainform->VisiblePage(), "elo1");
  EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join("\n").toStdString();

  const auto blocks = [](const std::string& bytes) {
    std::vector<std::string> details;
    for (const Row& row : Rows(bytes)) {
      if (row.evento == "bloco") details.push_back(row.tentativa + ":" + row.detalhe);
    }
    return details;
  };
  const std::vector<std::string> ran = {
      "1:" + kOneBlock.substr(0, kOneBlock.size() - 2),
      "2:---tentativa 2\r\nsim\r\nsim\r\n1\r\n1\r\n7\r\nnao\r\nnao"};
  ASSERT_NE(config->timingJournal(), nullptr);
  config->timingJournal()->WaitDurable();
  const std::vector<std::string> journals = folder.TimingFiles();
  ASSERT_EQ(journals.size(), 1u);
  EXPECT_EQ(blocks(testing::ReadBytes(folder.Path("registro/" + journals[0]))), ran);

  random.Push({41});
  EXPECT_TRUE(config->close());
  ASSERT_EQ(folder.TimingFiles(), std::vector<std::string>{"Ana41.tempos.csv"});
  EXPECT_EQ(blocks(testing::ReadBytes(folder.Path("registro/Ana41.tempos.csv"))), ran);
  EXPECT_EQ(testing::ReadBytes(folder.Path("protocolos/demo.txt")), kOneBlock + block2);
}

// The error box's text, as shown, is a row of the session in force.
TEST_F(TimingFile, AnErrorBoxsTextIsARow) {
  Start("---tentativa 1\r\nsim\r\nsim\r\nx\r\n1\r\n2\r\nnao\r\nnao\r\n");
  Click(mainform->controls().insimage);
  ASSERT_EQ(errors.texts, QStringList{"'x' is not a valid integer value."});
  const std::vector<Row> rows = Rows(config->tempos.Bytes());
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back().evento, "erro");
  EXPECT_EQ(rows.back().detalhe, "'x' is not a valid integer value.");
  EXPECT_EQ(rows.back().fonte, "programa");
}

}  // namespace
}  // namespace vantiro
