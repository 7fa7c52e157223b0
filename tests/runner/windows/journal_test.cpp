// The setup window and the session's journal: created at the first start beside the records and
// followed by every line, kept when the record cannot be saved, removed once it is; a warning at
// once when it cannot be created; and the journals of earlier runs recovered at the start.
#include <gmock/gmock.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <cerrno>
#include <filesystem>
#include <regex>

#include "desk/journal_notice.h"
#include "qt_path.h"
#include "runner_windows.h"
#include "support/session_fixture.h"
#include "support/watched_files.h"

namespace vantiro {
namespace {

// A folder as the warnings name it: with the system's own separators.
QString Shown(const std::string& path) {
  return QDir::toNativeSeparators(QString::fromStdString(path));
}

using ::testing::ElementsAre;
using testing::RunnerWindows;

const std::string kOneBlock = "---tentativa 1\r\nsim\r\nsim\r\n5\r\n5\r\n10\r\nnao\r\nnao\r\n";

class Journal : public RunnerWindows {
 protected:
  void SetUp() override {
    Create();
    config->SetFileLayer(files);
  }

  // The windows, and the journal they hold with its syncing thread, go before the files they
  // write through.
  void TearDown() override {
    mainform.reset();
    config.reset();
  }

  void Start() { QTest::mouseClick(config->Button3, Qt::LeftButton); }

  // The journals in "registro/".
  std::vector<std::string> Journals() const {
    std::vector<std::string> journals;
    for (const std::string& name : folder.Records()) {
      if (name.ends_with(".parcial")) journals.push_back(name);
    }
    return journals;
  }

  testing::WatchedFiles files;
};

TEST_F(Journal, FollowsTheRecordFromTheFirstStartAndGoesOnceTheRecordIsSaved) {
  QTest::keyClicks(config->nome, "Ana/1");
  ChooseFiles("a.txt", kOneBlock);
  EXPECT_TRUE(Journals().empty());
  Start();
  ASSERT_EQ(Journals().size(), 1u);
  const std::string journal = Journals()[0];
  // The record's file-name rule, then the run: its start and its process.
  EXPECT_TRUE(std::regex_match(journal, std::regex("Ana_1-[0-9]{8}-[0-9]{6}-[0-9]+\\.parcial")))
      << journal;
  ASSERT_NE(config->journal(), nullptr);
  config->journal()->WaitDurable();
  EXPECT_EQ(testing::ReadBytes(folder.Path("registro/" + journal)), config->registro.Bytes());

  // A second start, under another name, goes on in the same journal.
  config->nome->setText(QStringLiteral("Bia"));
  Start();
  EXPECT_THAT(Journals(), ElementsAre(journal));
  EXPECT_EQ(config->registro.LineCount(), 13);
  EXPECT_EQ(testing::ReadBytes(folder.Path("registro/" + journal)), config->registro.Bytes());

  random.Push({5});
  EXPECT_TRUE(config->close());
  EXPECT_EQ(folder.Records(), (std::vector<std::string>{"Bia5.txt"}));
  EXPECT_TRUE(warnings.texts.isEmpty());
}

TEST_F(Journal, IsKeptWhenTheRecordCannotBeSaved) {
  QTest::keyClicks(config->nome, "Ana");
  ChooseFiles("a.txt", kOneBlock);
  Start();
  config->show();
  const std::vector<std::string> journals = Journals();
  ASSERT_EQ(journals.size(), 1u);
  files.Fail("writenew", EROFS);
  random.Push({7});
  EXPECT_FALSE(config->close());
  EXPECT_EQ(errors.texts, QStringList{"Cannot create file " + testing::ShownPath(folder.Path("registro/Ana7.txt")) + "."});
  EXPECT_TRUE(config->isVisible());
  EXPECT_EQ(Journals(), journals);
  EXPECT_EQ(testing::ReadBytes(folder.Path("registro/" + journals[0])), config->registro.Bytes());

  files.Fail("writenew", 0);
  random.Push({8});
  EXPECT_TRUE(config->close());
  EXPECT_EQ(folder.Records(), (std::vector<std::string>{"Ana8.txt"}));
}

TEST_F(Journal, ThatCannotBeCreatedIsReportedAtOnceAndTheSessionRunsAllTheSame) {
  QTest::keyClicks(config->nome, "Ana");
  ChooseFiles("a.txt", kOneBlock);
  folder.Remove("registro");
  Start();
  EXPECT_EQ(warnings.texts,
            QStringList{QString::fromUtf8("Não foi possível criar o diário desta sessão na pasta ") +
                        Shown(folder.Path("registro")) +
                        QString::fromUtf8(": a pasta não existe. A sessão continua, mas o registro "
                                          "só será gravado quando esta janela for fechada: "
                                          "corrija o problema antes de fechá-la.")});
  EXPECT_EQ(config->journal(), nullptr);
  EXPECT_TRUE(mainform->isVisible());
  EXPECT_EQ(mainform->VisiblePage(), "inst");
  EXPECT_EQ(config->registro.LineCount(), 7);

  // The folder mended, the next start makes the journal with every line so far.
  std::filesystem::create_directory(folder.Path("registro"));
  Start();
  EXPECT_EQ(warnings.texts.size(), 1);
  ASSERT_EQ(Journals().size(), 1u);
  EXPECT_EQ(testing::ReadBytes(folder.Path("registro/" + Journals()[0])), config->registro.Bytes());
}

// The journal of the session's times that cannot be created is reported at once too; the session
// runs, the record's journal follows it, and the times are saved at the close all the same.
TEST_F(Journal, OfTheTimesThatCannotBeCreatedIsReportedAndTheTimesAreSavedAtTheClose) {
  QTest::keyClicks(config->nome, "Ana");
  ChooseFiles("a.txt", kOneBlock);
  files.FailFor("create", ".tempos.parcial", EACCES);
  Start();
  EXPECT_EQ(warnings.texts,
            QStringList{QString::fromUtf8(
                            "Não foi possível criar o diário de tempos desta sessão na pasta ") +
                        Shown(folder.Path("registro")) +
                        QString::fromUtf8(": sem permissão de acesso. A sessão continua, mas os "
                                          "tempos só serão gravados quando esta janela for "
                                          "fechada: corrija o problema antes de fechá-la.")});
  EXPECT_EQ(Journals().size(), 1u);
  EXPECT_NE(config->journal(), nullptr);
  EXPECT_EQ(config->timingJournal(), nullptr);
  EXPECT_TRUE(folder.TimingFiles().empty());
  EXPECT_EQ(mainform->VisiblePage(), "inst");

  random.Push({41});
  EXPECT_TRUE(config->close());
  EXPECT_EQ(folder.Records(), std::vector<std::string>{"Ana41.txt"});
  EXPECT_EQ(folder.TimingFiles(), std::vector<std::string>{"Ana41.tempos.csv"});
}

TEST_F(Journal, FullDiskIsNamedAsTheReason) {
  ChooseFiles("a.txt", kOneBlock);
  files.Fail("write", ENOSPC);
  Start();
  ASSERT_EQ(warnings.texts.size(), 1);
  EXPECT_TRUE(warnings.texts[0].contains(QString::fromUtf8(": o disco está cheio. A sessão continua")))
      << warnings.texts[0].toStdString();
  EXPECT_TRUE(Journals().empty());
}

// The disk fills in mid-session: the view of the session says at once which journal stopped and
// why, with no box over the participant's screen, and keeps saying it while the session goes
// on; once there is room again, the next line writes everything, and the notice goes.
TEST_F(Journal, ThatStopsInMidSessionIsToldInTheViewUntilItHoldsEverythingAgain) {
  mainform->SetTiming(&config->timing());
  QTest::keyClicks(config->nome, "Ana");
  ChooseFiles("a.txt", kOneBlock);
  Start();
  runner::Tsessionview& view = *config->view();
  QCoreApplication::processEvents();
  EXPECT_TRUE(view.diario->isHidden());
  EXPECT_EQ(view.diario->text(), "");
  ASSERT_NE(config->journal(), nullptr);
  ASSERT_NE(config->timingJournal(), nullptr);

  // Room for a few bytes more: each journal stops within a line.
  files.LeaveRoom(12);
  const runner::Tbook& b = mainform->controls();
  ClickOn(b.insimage);
  random.Push({0});
  ClickOn(b.choices[0]);
  random.Push(testing::TaskDraws({1, 2, 3, 4, 5}, 1, 2, testing::kAllMove));
  TicksWhileOn();
  ASSERT_EQ(mainform->VisiblePage(), "eloA");
  QCoreApplication::processEvents();
  const QString told =
      QString::fromUtf8("O diário desta sessão parou de ser gravado (o disco está cheio): ") +
      QString::fromStdString(std::filesystem::path(config->journal()->path()).filename().string()) +
      QString::fromUtf8(".\nO diário de tempos desta sessão parou de ser gravado (o disco está "
                        "cheio): ") +
      QString::fromStdString(
          std::filesystem::path(config->timingJournal()->path()).filename().string()) +
      QString::fromUtf8(".\nNada se perde: tudo continua na memória e será salvo ao fechar a "
                        "janela de configuração. Corrija o problema (libere espaço no disco, por "
                        "exemplo) e o diário volta a ser gravado, com tudo, na próxima linha.");
  EXPECT_EQ(view.diario->text(), told);
  EXPECT_FALSE(view.diario->isHidden());
  // Whole: the view makes room for every line of it.
  EXPECT_GE(view.diario->height(), view.diario->heightForWidth(view.diario->width()));
  EXPECT_TRUE(warnings.texts.isEmpty()) << warnings.texts.join("\n").toStdString();
  EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join("\n").toStdString();
  const std::string journal = config->journal()->path();
  EXPECT_LT(testing::ReadBytes(journal).size(), config->registro.Bytes().size());

  // The session goes on; the notice stays.
  ClickOn(b.nump[0]);
  QCoreApplication::processEvents();
  EXPECT_EQ(view.diario->text(), told);

  // Room again: the answer's rows and its line bring each journal up to its stream.
  files.Unlimited();
  ClickOn(b.nump[1]);
  mainform->contadorTimer();  // the blank page ends: the answer line
  ASSERT_EQ(mainform->VisiblePage(), "correto");
  QCoreApplication::processEvents();
  EXPECT_EQ(view.diario->text(), "");
  EXPECT_TRUE(view.diario->isHidden());
  config->journal()->WaitDurable();
  EXPECT_EQ(testing::ReadBytes(journal), config->registro.Bytes());
  EXPECT_EQ(testing::ReadBytes(config->timingJournal()->path()), config->tempos.Bytes());
}

TEST_F(Journal, JournalsOfEarlierRunsBecomeRecordsListedInOneWarning) {
  const std::string lines = "Vantiro 1.0\r\nParticipante: Caio, 6 anos\r\n";
  folder.Write("registro/Caio-20110314-100531-99.parcial", lines + "Experimentador: E");
  folder.Write("registro/Dora-20110314-100531-98.parcial", "Vantiro 1.0\r\n");
  files.Fail("writenew", 0);
  random.Push({12, 3});
  config->RecoverJournals();
  EXPECT_EQ(folder.Records(), (std::vector<std::string>{"Caio12.txt", "Dora3.txt"}));
  EXPECT_EQ(testing::ReadBytes(folder.Path("registro/Caio12.txt")), lines);
  EXPECT_EQ(warnings.texts,
            QStringList{QString::fromUtf8(
                            "Foram encontradas sessões que não terminaram normalmente (o programa "
                            "foi interrompido ou o computador desligou) na pasta ") +
                        Shown(folder.Path("registro")) +
                        QString::fromUtf8(".\n\nRegistros recuperados:\n"
                                          "  Caio12.txt, recuperado de Caio-20110314-100531-99.parcial\n"
                                          "  Dora3.txt, recuperado de Dora-20110314-100531-98.parcial")});
  EXPECT_TRUE(errors.texts.isEmpty());
}

// A journal left with the journal of its times becomes a record and its timing file under one
// number; of the times, the complete rows are kept.
TEST_F(Journal, AJournalAndTheJournalOfItsTimesBecomeARecordAndItsTimingFile) {
  const std::string lines = "Vantiro 1.0\r\nParticipante: Caio, 6 anos\r\n";
  const std::string rows =
      "sessao,tentativa,evento,t_ms,fonte,detalhe\r\n1,,inicio_sessao,0.000,programa,\r\n";
  folder.Write("registro/Caio-20110314-100531-99.parcial", lines);
  folder.Write("registro/Caio-20110314-100531-99.tempos.parcial", rows + "1,,pagina,15.2");
  random.Push({12});
  config->RecoverJournals();
  EXPECT_EQ(folder.Records(), (std::vector<std::string>{"Caio12.txt"}));
  EXPECT_EQ(folder.TimingFiles(), (std::vector<std::string>{"Caio12.tempos.csv"}));
  EXPECT_EQ(testing::ReadBytes(folder.Path("registro/Caio12.txt")), lines);
  EXPECT_EQ(testing::ReadBytes(folder.Path("registro/Caio12.tempos.csv")), rows);
  ASSERT_EQ(warnings.texts.size(), 1);
  EXPECT_TRUE(warnings.texts[0].endsWith(
      QStringLiteral("  Caio12.txt, recuperado de Caio-20110314-100531-99.parcial")))
      << warnings.texts[0].toStdString();
  EXPECT_TRUE(errors.texts.isEmpty());
}

TEST_F(Journal, AJournalThatCannotBeRecoveredIsListedWithTheReasonAndKept) {
  folder.Write("registro/Caio-20110314-100531-99.parcial", "Vantiro 1.0\r\n");
  files.Fail("writenew", EROFS);
  random.Push({12});
  config->RecoverJournals();
  EXPECT_EQ(folder.Records(), (std::vector<std::string>{"Caio-20110314-100531-99.parcial"}));
  ASSERT_EQ(warnings.texts.size(), 1);
  EXPECT_TRUE(warnings.texts[0].endsWith(QString::fromUtf8(
      "\n\nDiários não recuperados (ficam na pasta, e o programa tentará de novo ao ser aberto):\n"
      "  Caio-20110314-100531-99.parcial: o registro não pôde ser criado (Cannot create file ") +
      QString::fromStdString(folder.Path("registro/Caio12.txt")) + QStringLiteral(")")))
      << warnings.texts[0].toStdString();
}

#ifndef _WIN32
// A link planted in the folder: making one takes an administrator's rights on Windows.
// What could not be turned into a record stays, and the warning says why: a link planted under a
// journal's name, a journal with no complete line, a timing journal alone holding no whole row.
TEST_F(Journal, WhatCannotBeRecoveredIsListedWithWhyAndStays) {
  folder.Write("privado.txt", "Vantiro 1.0\r\nParticipante: Eva, 9 anos\r\n");
  std::filesystem::create_symlink(folder.Path("privado.txt"),
                                  folder.Path("registro/Ana-20110314-100531-97.parcial"));
  folder.Write("registro/Caio-20110314-100531-99.parcial", "Vantiro 1.0\nParticipante: Caio\n");
  folder.Write("registro/Dora-20110314-100531-98.tempos.parcial", "sessao,tentativa,ev");
  config->RecoverJournals();
  EXPECT_EQ(folder.Records(), (std::vector<std::string>{"Ana-20110314-100531-97.parcial",
                                                        "Caio-20110314-100531-99.parcial"}));
  EXPECT_EQ(folder.TimingFiles(),
            (std::vector<std::string>{"Dora-20110314-100531-98.tempos.parcial"}));
  EXPECT_EQ(warnings.texts,
            QStringList{QString::fromUtf8(
                            "Foram encontradas sessões que não terminaram normalmente (o programa "
                            "foi interrompido ou o computador desligou) na pasta ") +
                        Shown(folder.Path("registro")) +
                        QString::fromUtf8(
                            ".\n\nDiários não recuperados (ficam na pasta, e o programa tentará "
                            "de novo ao ser aberto):\n"
                            "  Ana-20110314-100531-97.parcial: não foi lido (é um link "
                            "simbólico)\n"
                            "  Caio-20110314-100531-99.parcial: não pôde ser lido (nenhuma linha "
                            "completa)\n"
                            "  Dora-20110314-100531-98.tempos.parcial: não pôde ser lido "
                            "(nenhuma linha completa)")});
  EXPECT_EQ(testing::ReadBytes(folder.Path("privado.txt")),
            "Vantiro 1.0\r\nParticipante: Eva, 9 anos\r\n");
  EXPECT_TRUE(errors.texts.isEmpty());
}
#endif  // _WIN32

// With every number of the name taken, the close says so after the platform's text.
TEST_F(Journal, AllNumbersOfTheNameTakenAreNamedAsTheReason) {
  QTest::keyClicks(config->nome, "Vic");
  for (int n = 0; n < 999; ++n) folder.Write("registro/Vic" + std::to_string(n) + ".txt", "");
  config->show();
  random.Push(std::vector<std::int32_t>(999, 0));
  EXPECT_FALSE(config->close());
  EXPECT_EQ(errors.texts,
            QStringList{"Cannot create file " + testing::ShownPath(folder.Path("registro/Vic998.txt")) +
                        QString::fromUtf8(": todos os números de 0 a 998 já estão em uso para "
                                          "este nome nesta pasta.")});
  EXPECT_TRUE(config->isVisible());
}

// With only the timing files' names taken, each record made is removed again, and the close names
// the timing file that could not be made, not the record that is not there.
TEST_F(Journal, AllTimingNamesTakenNameTheTimingFile) {
  QTest::keyClicks(config->nome, "P01N");
  for (int n = 0; n < 999; ++n) {
    folder.Write("registro/P01N" + std::to_string(n) + ".tempos.csv", "");
  }
  config->show();
  random.Push(std::vector<std::int32_t>(999, 0));
  EXPECT_FALSE(config->close());
  EXPECT_EQ(errors.texts,
            QStringList{"Cannot create file " +
                        testing::ShownPath(folder.Path("registro/P01N998.tempos.csv")) +
                        QString::fromUtf8(": todos os números de 0 a 998 já estão em uso para "
                                          "este nome nesta pasta.")});
  EXPECT_EQ(folder.Records(), std::vector<std::string>{}) << "no record is left behind";
  EXPECT_TRUE(config->isVisible());
}

TEST_F(Journal, NothingToRecoverShowsNoWarning) {
  folder.Write("registro/Caio12.txt", "Vantiro 1.0\r\n");
  config->RecoverJournals();
  EXPECT_TRUE(warnings.texts.isEmpty());
  EXPECT_EQ(folder.Records(), (std::vector<std::string>{"Caio12.txt"}));
}

}  // namespace
}  // namespace vantiro
