// A session killed where its record had fixed lines it had not yet written: in the seconds after
// an answer (before its answer line) and in a condition pause (before the condition's end
// lines). The record recovered from its journals holds those lines, as the timing journal proves
// them, exactly as the session would have written them next; anywhere else, and wherever the
// journals do not prove them, nothing is added.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "files/system_path.h"
#include "record/session_header.h"
#include "session_files/proven_lines.h"
#include "session_files/recovery.h"
#include "session_files/session_files.h"
#include "session_files/session_names.h"
#include "support/session_fixture.h"
#include "support/step_clock.h"
#include "support/watched_files.h"
#include "temp_folder.h"
#include "timing_file/timing_recorder.h"

namespace vantiro {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

// Where the session is killed, from its start.
enum class Kill {
  kRightAnswerBlank,   // a right answer's blank page
  kWrongAnswerBlank,   // a wrong answer's blank page
  kHeldInTheBlank,     // the blank page, the session held from the view
  kFeedbackPage,       // the feedback page: the answer line is written already
  kDuringTask,         // the number task
  kConditionPause,     // the pause that ends condition 1
  kHeldInThePause,     // that pause, held
  kSecondPause,        // the pause that ends condition 2
  kLastAnswerBlank,    // the blank after the protocol's last answer (its end comes next)
};

struct KillCase {
  const char* label;
  Kill at;
  std::string proven;  // the lines recovery adds to the journal's
};

const std::string kSummary1 = "-----\r\nFIM DA CONDI\xC7\xC3O\r\nPontos elo A: 1\r\nPontos elo B: 1\r\n-----\r\n";
const std::string kSummary2 = "-----\r\nFIM DA CONDI\xC7\xC3O\r\nPontos elo A: 0\r\nPontos elo B: 1\r\n-----\r\n";

class KilledSession : public testing::SessionTest,
                      public ::testing::WithParamInterface<KillCase> {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(dir / "registro");
    AddBlock(testing::Block(true, true, 1, 1, 1));
    AddBlock(testing::Block(true, true, 1, 1, 1));
    AddBlock(testing::Block(true, true, 1, 1, 2, false, true));  // ends condition 1 before it
    AddBlock(testing::Block(true, true, 1, 1, 1));
    AddBlock(testing::Block(true, true, 1, 1, 2, false, true));  // ends condition 2 before it
    seq.AddEvents(&recorder);
    files = std::make_unique<Tsessionfiles>(watched, dir.Base(), record, log);
    files->Start("P01");
    AppendSessionHeader(record, {"P01", "9", "E02", clock.Now(), "treino.txt",
                                 "instrucoes.jpg", true});
    recorder.StartSession({});
    seq.StartTrials();
  }

  // Plays the session up to the case's point.
  void DriveTo(Kill at) {
    switch (at) {
      case Kill::kRightAnswerBlank:
        ChooseAndStartTask(1);
        return Answer(true);
      case Kill::kWrongAnswerBlank:
        ChooseAndStartTask(2);
        return Answer(false);
      case Kill::kHeldInTheBlank:
        ChooseAndStartTask(1);
        Answer(true);
        return seq.Pause();
      case Kill::kFeedbackPage:
        ChooseAndStartTask(1);
        Answer(true);
        return seq.Tick();
      case Kill::kDuringTask:
        return ChooseAndStartTask(1);
      default:
        break;
    }
    // Condition 1: A right, B right; the pause before trial 3.
    PlayTrial(1, true);
    ChooseAndStartTask(2);
    Answer(true);
    Ticks(4);  // the blank, then the feedback page: the pause begins
    ASSERT_EQ(screen.page, "intercond");
    if (at == Kill::kConditionPause) return;
    if (at == Kill::kHeldInThePause) return seq.Pause();
    // Condition 2: A wrong, B right.
    TickWhileRunning();
    PlayTrial(1, false);
    ASSERT_EQ(screen.page, "elo1");
    ChooseAndStartTask(2);
    Answer(true);
    Ticks(4);
    ASSERT_EQ(screen.page, "intercond");
    if (at == Kill::kSecondPause) return;
    TickWhileRunning();
    ChooseAndStartTask(1);
    Answer(true);
  }

  // Recovers the session killed at c twice, the first start leaving the journals (or the
  // record's alone, its timing journal removed) on the disk.
  void ExpectRecoveredOnce(const KillCase& c, bool timingJournalGone);

  // The kill: the program's files go without a close, their journals left on the disk.
  void KillFiles() { files.reset(); }

  TempFolder dir;
  testing::WatchedFiles watched;
  testing::StepClock mono;
  Ttiminglog log;
  Ttimingrecorder recorder{log, mono};
  std::unique_ptr<Tsessionfiles> files;
};

TEST_P(KilledSession, RecoversTheLinesTheTimesProveAndNothingMore) {
  const KillCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(DriveTo(c.at));
  const std::string atKill = record.Bytes();
  const std::string timesAtKill = log.Bytes();
  KillFiles();
  testing::ScriptedRandom draws;
  draws.Push({417});
  const std::vector<JournalOutcome> outcomes = RecoverRecordJournals(watched, dir.Base(), draws);
  ASSERT_EQ(outcomes.size(), 1u);
  ASSERT_EQ(outcomes[0].kind, JournalOutcome::Kind::kRecovered) << outcomes[0].failure;
  const std::string recovered = ReadBytes(dir / "registro" / "P01417.txt");
  EXPECT_EQ(recovered, atKill + c.proven);
  // The lines added are the very ones the session writes next.
  seq.Continue();
  for (int k = 0; k < 8 && record.Bytes().size() < recovered.size(); ++k) seq.Tick();
  EXPECT_EQ(record.Bytes().substr(0, recovered.size()), recovered);
  // The timing file is its journal's rows, untouched.
  EXPECT_EQ(ReadBytes(dir / "registro" / "P01417.tempos.csv"), timesAtKill);
}

// A start that recovered the journals but could not remove them (or stopped before it did)
// leaves them, or the record's alone, for the next start, which knows the record completed from
// them as theirs: it makes no second record of the session.
TEST_P(KilledSession, RecoveredOnceWhenBothJournalsOutliveTheirRecord) {
  ExpectRecoveredOnce(GetParam(), false);
}

TEST_P(KilledSession, RecoveredOnceWhenTheRecordJournalOutlivesItsRecord) {
  ExpectRecoveredOnce(GetParam(), true);
}

void KilledSession::ExpectRecoveredOnce(const KillCase& c, bool timingJournalGone) {
  ASSERT_NO_FATAL_FAILURE(DriveTo(c.at));
  const std::string recovered = record.Bytes() + c.proven;
  const std::string journal = CorePath(SystemPath(files->recordJournal()->path()).filename());
  KillFiles();
  testing::ScriptedRandom draws;
  draws.Push({417, 418});
  if (timingJournalGone) {
    watched.FailFor("unlink", journal, EACCES);
  } else {
    watched.Fail("unlink", EACCES);
  }
  const std::vector<JournalOutcome> first = RecoverRecordJournals(watched, dir.Base(), draws);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(first[0].kind, JournalOutcome::Kind::kRecovered) << first[0].failure;
  ASSERT_EQ(std::filesystem::exists(dir / "registro" / journal), true);
  ASSERT_EQ(std::filesystem::exists(dir / "registro" / TimingJournalName(journal)),
            !timingJournalGone);
  watched.Fail("unlink", 0);
  watched.FailFor("unlink", journal, 0);
  const std::vector<JournalOutcome> second = RecoverRecordJournals(watched, dir.Base(), draws);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].kind, JournalOutcome::Kind::kAlreadyKept);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "registro")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"P01417.tempos.csv", "P01417.txt"}));
  EXPECT_EQ(ReadBytes(dir / "registro" / "P01417.txt"), recovered);
}

INSTANTIATE_TEST_SUITE_P(
    Points, KilledSession,
    ::testing::Values(
        KillCase{"RightAnswerBlank", Kill::kRightAnswerBlank, "Escolheu 1 e 2 (correto)\r\n"},
        KillCase{"WrongAnswerBlank", Kill::kWrongAnswerBlank, "Escolheu 1 e 3 (errado)\r\n"},
        KillCase{"HeldInTheBlank", Kill::kHeldInTheBlank, "Escolheu 1 e 2 (correto)\r\n"},
        KillCase{"FeedbackPage", Kill::kFeedbackPage, ""},
        KillCase{"DuringTask", Kill::kDuringTask, ""},
        KillCase{"ConditionPause", Kill::kConditionPause, kSummary1},
        KillCase{"HeldInThePause", Kill::kHeldInThePause, kSummary1},
        KillCase{"SecondPause", Kill::kSecondPause, kSummary2},
        KillCase{"LastAnswerBlank", Kill::kLastAnswerBlank, "Escolheu 1 e 2 (correto)\r\n"}),
    [](const auto& info) { return std::string(info.param.label); });

// Journals as a crash may leave them: the rows prove the lines missing at the record's end, and
// nothing where the journals do not hold every line before the missing ones, or where the
// session went on past them.
struct RowsCase {
  const char* label;
  std::string lines;
  std::string rows;
  std::string proven;
};

const std::string kHead = "Vantiro 1.0\r\nParticipante: P01, 9 anos\r\n";
const std::string kTask = "-----\r\nTentativa 1\r\nEscolha: FIXO\r\nAtraso: 1\r\nSoma: 3\r\n";
const std::string kRowsHead =
    "sessao,tentativa,evento,t_ms,fonte,detalhe\r\n1,,inicio_sessao,0.000,programa,\r\n"
    "1,,clique_instrucoes,1.000,x11,\r\n1,1,escolha,2.000,x11,FIXO;livre\r\n"
    "1,1,inicio_espera,2.000,x11,1\r\n1,1,fim_espera,3.000,programa,1\r\n"
    "1,1,inicio_tarefa,3.000,programa,3\r\n";
const std::string kAnswered = "1,1,resposta,4.000,x11,correto;1;2\r\n";

const std::string kAnswerLine = "Escolheu 1 e 2 (correto)\r\n";
const std::string kPauseRows =
    "1,2,inicio_pausa,6.000,programa,2\r\n1,2,fim_pausa,8.000,programa,2\r\n";

class FromRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(FromRows, ProveOnlyTheMissingLinesTheyFix) {
  EXPECT_EQ(ProvenLines(GetParam().lines, GetParam().rows), GetParam().proven);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FromRows,
    ::testing::Values(
        // The pause ended, its summary not yet written (a power cut that kept the times).
        RowsCase{"PauseOverWithoutItsSummary", kHead + kTask + kAnswerLine,
                 kRowsHead + kAnswered + kPauseRows,
                 "-----\r\nFIM DA CONDI\xC7\xC3O\r\nPontos elo A: 1\r\nPontos elo B: 0\r\n"
                 "-----\r\n"},
        RowsCase{"PauseOverWithItsSummary",
                 kHead + kTask + kAnswerLine +
                     "-----\r\nFIM DA CONDI\xC7\xC3O\r\nPontos elo A: 1\r\nPontos elo B: 0\r\n"
                     "-----\r\n",
                 kRowsHead + kAnswered + kPauseRows, ""},
        // Killed, or stopped by a full disk, between the summary's lines: only the rest is
        // added, never a line the journal holds already.
        RowsCase{"PauseOverWithItsFirstLine", kHead + kTask + kAnswerLine + "-----\r\n",
                 kRowsHead + kAnswered + kPauseRows,
                 "FIM DA CONDI\xC7\xC3O\r\nPontos elo A: 1\r\nPontos elo B: 0\r\n-----\r\n"},
        RowsCase{"PauseOverWithItsEndLine",
                 kHead + kTask + kAnswerLine + "-----\r\nFIM DA CONDI\xC7\xC3O\r\n",
                 kRowsHead + kAnswered + kPauseRows,
                 "Pontos elo A: 1\r\nPontos elo B: 0\r\n-----\r\n"},
        RowsCase{"PauseOverWithItsPoints",
                 kHead + kTask + kAnswerLine +
                     "-----\r\nFIM DA CONDI\xC7\xC3O\r\nPontos elo A: 1\r\nPontos elo B: 0\r\n",
                 kRowsHead + kAnswered + kPauseRows, "-----\r\n"},
        // A summary begun with other points than the rows' is not the condition's: nothing.
        RowsCase{"PauseOverWithOtherPoints",
                 kHead + kTask + kAnswerLine +
                     "-----\r\nFIM DA CONDI\xC7\xC3O\r\nPontos elo A: 0\r\n",
                 kRowsHead + kAnswered + kPauseRows, ""},
        // An error box and a new start on the blank page: the answer line still comes next.
        RowsCase{"NewStartOnTheBlankPage",
                 kHead + kTask + "Participante: P02, 8 anos\r\n",
                 kRowsHead + kAnswered + "1,1,erro,4.500,programa,\"Falha, \"\"x\"\"\r\n.\"\r\n"
                 "2,,inicio_sessao,0.000,programa,\r\n2,,pagina,1.000,x11,inst\r\n",
                 kAnswerLine},
        // The record's journal stopped before the task's lines.
        RowsCase{"RecordJournalBehind", kHead, kRowsHead + kAnswered, ""},
        // The timing journal stopped before the answer.
        RowsCase{"TimingJournalBehind", kHead + kTask, kRowsHead, ""},
        RowsCase{"NoTimingRows", kHead + kTask, "", ""},
        // A new trial began after the answer: its line was never to come.
        RowsCase{"SessionWentOn", kHead + kTask,
                 kRowsHead + kAnswered + "1,1,escolha,5.000,x11,AJUSTAVEL;livre\r\n", ""},
        // A pause left for a new trial (a new start, a choice) never ends its condition.
        RowsCase{"PauseLeft", kHead + kTask + "Escolheu 1 e 2 (correto)\r\n",
                 kRowsHead + kAnswered + "1,2,inicio_pausa,6.000,programa,2\r\n"
                     "1,2,escolha,7.000,x11,FIXO;livre\r\n",
                 ""},
        RowsCase{"AnswerRowMalformed", kHead + kTask,
                 kRowsHead + "1,1,resposta,4.000,x11,correto;1\r\n", ""},
        // The session's end is written with its time, which the rows do not hold.
        RowsCase{"SessionEnded", kHead + kTask + "Escolheu 1 e 2 (correto)\r\n",
                 kRowsHead + kAnswered + "1,1,fim_sessao,7.000,programa,\r\n", ""}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace vantiro
