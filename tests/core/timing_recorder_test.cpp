// The timing file as a session runs: each event of the sequencer at its moment, with the input's
// time when a click is being handled and the clock's otherwise, pages and error boxes from the
// screen, steps completed where the rows must survive a crash, and the record untouched.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "failure.h"
#include "support/line_catcher.h"
#include "support/session_fixture.h"
#include "support/step_clock.h"
#include "timing_file/timing_recorder.h"

namespace vantiro {
namespace {

using ::testing::ElementsAre;
using testing::Block;
using testing::LineCatcher;
using testing::SessionTest;
using testing::StepClock;
using testing::TaskDraws;

// Drives sessions under a clock set by hand and checks the timing rows that come out. The fixture
// hangs the recorder on the sequencer, so clicks, ticks and block changes reach the log through
// it, while pages and errors are handed to it directly. The log also reports its lines and
// completed steps to a catcher, which shows their order. A test starts the recorder's session
// first, because times are measured from that start and nothing is logged before it. Times go in
// as nanoseconds, and this factor makes them from milliseconds.
constexpr std::int64_t kMs = 1'000'000;

// The rows of the log after the header, without their line breaks (a quoted field keeps its own).
std::vector<std::string> Rows(const Ttiminglog& log) {
  std::vector<std::string> rows;
  const std::string& bytes = log.Bytes();
  // The header has no quoted field, so the first CR LF ends it, and 2 more bytes lead to the first
  // row.
  std::size_t begin = bytes.find("\r\n") + 2;
  bool quoted = false;
  for (std::size_t i = begin; i < bytes.size(); ++i) {
    // A quote inside a quoted field is written doubled, so it flips the flag twice and leaves it
    // as it was. Only a CR LF met outside quotes ends a row, which keeps the eight lines of a
    // bloco row together.
    if (bytes[i] == '"') quoted = !quoted;
    if (quoted || bytes.compare(i, 2, "\r\n") != 0) continue;
    rows.push_back(bytes.substr(begin, i - begin));
    begin = i + 2;
    // Together with the loop's own step this passes the LF and lands on begin, the first byte of
    // the next row.
    ++i;
  }
  return rows;
}

class TimingRecorder : public SessionTest {
 protected:
  // Both links must be in place before a test starts a session, or the catcher would miss its
  // first lines and the recorder the sequencer's events.
  void SetUp() override {
    log.SetListener(&catcher);
    seq.AddEvents(&recorder);
  }

  // The time counts from the clock's zero, not from the session's start: with a session started at
  // 1000 ms, a click at 1002 is written as 2.000. The input object lives until the action returns,
  // so rows written meanwhile carry its time and source instead of the clock's.
  void ClickAt(std::int64_t ms, std::string_view source, auto&& action) {
    Tinputtime input(&recorder, ms * kMs, source);
    action();
  }

  StepClock mono;
  Ttiminglog log;
  LineCatcher catcher;
  // Declared after the log and the clock it is built with, since members are initialized in the
  // order of their declaration.
  Ttimingrecorder recorder{log, mono};
};

TEST_F(TimingRecorder, TwoTrialsGiveEveryEventAtItsMoment) {
  AddBlock(Block(true, true, 2, 2, 3));
  AddBlock(Block(true, false, 1, 1, 1));
  // The session starts at 1000 ms, which is taken off each time below: the choice at 1500 becomes
  // 500.000.
  mono.now = 1'000'000'000;
  recorder.StartSession("2011-03-14T10:05:31");
  mono.now = 9'999 * kMs;  // the clock must not stamp clicks that carry their own time
  ClickAt(1'002, timingsources::kX11, [&] { seq.StartTrials(); });
  // The extra 499 ns are less than half a microsecond and drop out, so the row says 3.000.
  recorder.PageShown("elo1", 1'003 * kMs + 499, timingsources::kPainted);
  ClickAt(1'500, timingsources::kReceived, [&] { seq.Choose(2); });
  mono.now = 4'500 * kMs;
  // The task's draws are queued before the ticks because the wait of 3 runs out during them and
  // the task starts there too; both rows read 3500.000.
  random.Push(TaskDraws({1, 2, 3, 4, 5}, 1, 2, testing::kAllMove));
  Ticks(3);
  ClickAt(5'000, timingsources::kX11, [&] { seq.PickNumber(1); });
  // Picking 1 again is logged as nao_conta and does not complete the answer; the pick of 3 after
  // it does, giving errado;1;3.
  ClickAt(5'100, timingsources::kX11, [&] { seq.PickNumber(1); });
  ClickAt(5'200, timingsources::kX11, [&] { seq.PickNumber(3); });
  mono.now = 8'200 * kMs;
  TickWhileRunning();  // the wrong answer's blank page, then block 2 in force
  recorder.PageShown("elo1", 8'201 * kMs, timingsources::kPainted);
  random.Push({0});
  ClickAt(9'000, timingsources::kX11, [&] { seq.Choose(1); });
  // The 500 ns are just enough to round up: 9000.0005 ms after the start is written as 9000.001.
  mono.now = 10'000 * kMs + 500;
  random.Push(TaskDraws({1, 2, 3, 4, 5}, 1, 2, testing::kAllMove));
  seq.Tick();
  ClickAt(11'000, timingsources::kX11, [&] { seq.PickNumber(1); });
  ClickAt(11'500, timingsources::kX11, [&] { seq.PickNumber(2); });
  mono.now = 15'000 * kMs;
  TickWhileRunning();
  EXPECT_EQ(screen.page, "fim");

  EXPECT_THAT(Rows(log),
              ElementsAre("1,,inicio_sessao,0.000,programa,2011-03-14T10:05:31",
                          "1,,clique_instrucoes,2.000,x11,",
                          "1,1,bloco,2.000,x11,\"---tentativa 1\r\nsim\r\nsim\r\n2\r\n2\r\n3\r\n"
                          "nao\r\nnao\"",
                          "1,1,pagina,3.000,pintura,elo1",
                          "1,1,escolha,500.000,recebido,AJUSTAVEL;livre",
                          "1,1,inicio_espera,500.000,recebido,3",
                          "1,1,fim_espera,3500.000,programa,3",
                          "1,1,inicio_tarefa,3500.000,programa,3",
                          "1,1,clique_numero,4000.000,x11,1;conta",
                          "1,1,clique_numero,4100.000,x11,1;nao_conta",
                          "1,1,clique_numero,4200.000,x11,3;conta",
                          "1,1,resposta,4200.000,x11,errado;1;3",
                          "1,2,bloco,7200.000,programa,\"---tentativa 2\r\nsim\r\nnao\r\n1\r\n1\r\n"
                          "1\r\nnao\r\nnao\"",
                          "1,2,pagina,7201.000,pintura,elo1",
                          "1,2,escolha,8000.000,x11,FIXO;forcada",
                          "1,2,inicio_espera,8000.000,x11,1",
                          "1,2,fim_espera,9000.001,programa,1",
                          "1,2,inicio_tarefa,9000.001,programa,3",
                          "1,2,clique_numero,10000.000,x11,1;conta",
                          "1,2,clique_numero,10500.000,x11,2;conta",
                          "1,2,resposta,10500.000,x11,correto;1;2",
                          "1,2,fim_sessao,14000.000,programa,"));
}

TEST_F(TimingRecorder, RowsSurviveACrashAfterTheSessionStartEachAnswerPauseAndTheEnd) {
  AddBlock(Block(true, true, 1, 1, 1));
  AddBlock(Block(true, false, 1, 1, 2, false, true));  // a pause of 2 s before it
  recorder.StartSession({});
  seq.StartTrials();
  PlayTrial(2);
  PlayTrial(1);
  // Each line's event (its third field), and the steps.
  std::vector<std::string> events;
  for (const std::string& line : catcher.seen) {
    // The event begins after the second comma, even when the trial field is empty: in
    // "1,1,bloco,0.000" that is index 4, and the name runs up to the comma at 9. A step mark has
    // no commas and is kept whole.
    const std::size_t begin = line.find(',', line.find(',') + 1) + 1;
    events.push_back(line == "|step" ? line : line.substr(begin, line.find(',', begin) - begin));
  }
  // No mark stands between clique_instrucoes and the first resposta, so those rows are completed
  // together, by the step after the answer. The pause gets a step of its own, before the choice
  // that follows it.
  EXPECT_THAT(events,
              ElementsAre("inicio_sessao", "|step",
                          "clique_instrucoes", "bloco", "escolha", "inicio_espera", "fim_espera",
                          "inicio_tarefa", "clique_numero", "clique_numero", "resposta", "|step",
                          "bloco", "inicio_pausa", "fim_pausa", "|step", "escolha", "inicio_espera",
                          "fim_espera", "inicio_tarefa", "clique_numero", "clique_numero",
                          "resposta", "|step", "fim_sessao", "|step"));
}

// The bloco rows of the log.
std::vector<std::string> BlockRows(const Ttiminglog& log) {
  std::vector<std::string> blocks;
  for (const std::string& row : Rows(log)) {
    if (row.find(",bloco,") != std::string::npos) blocks.push_back(row);
  }
  return blocks;
}

// The protocol as it ran: each block's eight lines as the protocol held them when the block was
// put in force, after any change made to it since the session began.
TEST_F(TimingRecorder, BlockRowsHoldEachBlockAsItWasPutInForce) {
  const std::string block1 = "---tentativa 1\r\nsim\r\nsim\r\n1\r\n1\r\n1\r\nnao\r\nnao\r\n";
  store.Assign(block1 + "---tentativa 2\r\nsim\r\nsim\r\n1\r\n1\r\n1\r\nnao\r\nnao\r\n");
  recorder.StartSession({});
  seq.StartTrials();
  // Edited by hand during trial 1: block 2 (a Windows-1252 byte, a comma and quotes), and a
  // block 3 whose last line is missing.
  store.Assign(block1 + "x,\"y\"\r\nsim\r\nn\xE3o\r\n1\r\n1\r\n2\r\nnao\r\nnao\r\n" +
               "---tentativa 3\r\nsim\r\nsim\r\n4\r\n4\r\n4\r\nnao");
  // The end of a trial puts the next block in force from the store's present text, so blocks 2 and
  // 3 come from the edit, while the row of block 1 was written before it.
  PlayTrial(1);
  PlayTrial(1);
  PlayTrial(1);
  EXPECT_EQ(screen.page, "fim");
  // The clock stays at 0, hence 0.000 throughout. In block 2 the byte E3 comes out as C3 A3 and
  // the quotes are doubled. Block 3 has only seven lines, so its eighth is written as an empty one
  // after a last break.
  EXPECT_THAT(
      BlockRows(log),
      ElementsAre(
          "1,1,bloco,0.000,programa,\"---tentativa 1\r\nsim\r\nsim\r\n1\r\n1\r\n1\r\nnao\r\nnao\"",
          "1,2,bloco,0.000,programa,\"x,\"\"y\"\"\r\nsim\r\nn\xC3\xA3o\r\n1\r\n1\r\n2\r\nnao\r\nnao\"",
          "1,3,bloco,0.000,programa,\"---tentativa 3\r\nsim\r\nsim\r\n4\r\n4\r\n4\r\nnao\r\n\""));
}

// A block whose read fails is never in force: it has no row.
TEST_F(TimingRecorder, ABlockThatFailsToReadHasNoRow) {
  AddBlock(Block(true, true, 1, 1, 1));
  AddBlock({"sim", "sim", "x", "1", "1", "nao", "nao"});
  recorder.StartSession({});
  seq.StartTrials();
  // The first trial is played in separate steps so that the exception is expected only from the
  // ticks after the answer, where block 2 is read and its x stands in place of a number.
  ChooseAndStartTask(1);
  Answer(true);
  EXPECT_THROW(TickWhileRunning(), Failure);
  // Stops the test here unless there is exactly one row, as the next line reads the first.
  ASSERT_EQ(BlockRows(log).size(), 1u);
  EXPECT_THAT(BlockRows(log)[0], ::testing::StartsWith("1,1,bloco,"));
}

TEST_F(TimingRecorder, ErrorRowsCarryTheBoxTextQuotedWhereCsvNeedsIt) {
  mono.now = 50 * kMs;
  recorder.StartSession({});
  // With the start at 50 ms, 12'345'678 ns have passed, which round to 12.346 ms.
  mono.now = 62'345'678;
  recorder.Error("N\xC3\xA3o foi poss\xC3\xADvel abrir \"midia/fundoa.jpg\", tente\r\nde novo");
  EXPECT_THAT(log.Bytes(), ::testing::EndsWith(
                              "\r\n1,,erro,12.346,programa,\"N\xC3\xA3o foi poss\xC3\xADvel abrir "
                              "\"\"midia/fundoa.jpg\"\", tente\r\nde novo\"\r\n"));
  // An error completes its step at once, without waiting for the next answer.
  EXPECT_EQ(catcher.seen.back(), "|step");
}

TEST_F(TimingRecorder, EachSessionOfTheRunCountsOnAndMeasuresFromItsOwnStart) {
  AddBlock(Block(true, true, 1, 1, 1));
  mono.now = 10 * kMs;
  recorder.StartSession({});
  seq.StartTrials();
  mono.now = 70 * kMs;
  // Started while the first session is still in trial 1, which therefore has no fim_sessao row.
  // The session number goes on to 2, the trial field is empty again and 70 ms is the new zero, so
  // the trials started at 71 ms give 1.000.
  recorder.StartSession({});
  mono.now = 71 * kMs;
  seq.StartTrials();
  const std::string block = "\"---tentativa 1\r\nsim\r\nsim\r\n1\r\n1\r\n1\r\nnao\r\nnao\"";
  EXPECT_THAT(Rows(log), ElementsAre("1,,inicio_sessao,0.000,programa,",
                                     "1,,clique_instrucoes,0.000,programa,",
                                     "1,1,bloco,0.000,programa," + block,
                                     "2,,inicio_sessao,0.000,programa,",
                                     "2,,clique_instrucoes,1.000,programa,",
                                     "2,1,bloco,1.000,programa," + block));
}

TEST_F(TimingRecorder, PageNamesAreWrittenInUtf8) {
  recorder.StartSession({});
  // The name comes in with the single byte E1 and is written as C3 A1, whereas the error text in
  // the test above is already UTF-8 and keeps its bytes.
  recorder.PageShown("p\xE1gina", 7'000, timingsources::kPainted);
  EXPECT_THAT(log.Bytes(), ::testing::EndsWith("\r\n1,,pagina,0.007,pintura,p\xC3\xA1gina\r\n"));
}

TEST_F(TimingRecorder, NothingIsKeptBeforeTheFirstSession) {
  recorder.Error("cedo");
  recorder.PageShown("inst", 0, timingsources::kPainted);
  EXPECT_EQ(log.Bytes(), "sessao,tentativa,evento,t_ms,fonte,detalhe\r\n");
}

TEST_F(TimingRecorder, TheRecordIsTheSameWithAndWithoutTimes) {
  AddBlock(Block(true, true, 1, 2, 1));
  AddBlock(Block(true, false, 1, 1, 2, false, true));
  auto play = [&] {
    seq.StartTrials();
    PlayTrial(1);
    PlayTrial(2, false);
    // The return type is deduced as a value, so each call gives a copy of the whole record so far,
    // which later rows do not change.
    return record.Bytes();
  };
  recorder.StartSession({});
  const std::string timed = play();
  seq.RemoveEvents(&recorder);
  // Puts the sequencer back at its beginning so that the same blocks can be played again; the
  // record is not cleared, and the second run is added after the first.
  seq.state = Tsession{};
  const std::size_t rows = log.Bytes().size();
  const std::string untimed = play();
  EXPECT_EQ(log.Bytes().size(), rows) << "no follower, no rows";
  // Without this check, a record that had not grown would reach substr with nothing to compare, or
  // with a position past its end, which throws.
  ASSERT_GT(untimed.size(), timed.size());
  // The second run adds no header line, so the first run's is skipped before the two are compared.
  EXPECT_EQ(untimed.substr(timed.size()), timed.substr(timed.find("\r\n") + 2));
}

struct MillisecondsCase {
  std::int64_t ns;
  const char* text;
};

class MillisecondsOfSpan : public ::testing::TestWithParam<MillisecondsCase> {};

// Halves round away from zero: 500 ns gives 0.001 and -1500 ns gives -0.002, while -400 ns rounds
// to zero and loses its sign. Rounding can carry into the whole part, as 999'999'999 ns becomes
// 1000.000. The lowest 64-bit value is among the cases because its positive counterpart does not
// fit the type, so simply negating it would overflow.
TEST_P(MillisecondsOfSpan, ThreeDecimalsRoundedToTheMicrosecond) {
  EXPECT_EQ(MillisecondsText(GetParam().ns), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, MillisecondsOfSpan,
    ::testing::Values(MillisecondsCase{0, "0.000"}, MillisecondsCase{499, "0.000"},
                      MillisecondsCase{500, "0.001"}, MillisecondsCase{1'234'567, "1.235"},
                      MillisecondsCase{999'999'999, "1000.000"},
                      MillisecondsCase{86'400'000'000'000, "86400000.000"},
                      MillisecondsCase{-1'500, "-0.002"}, MillisecondsCase{-400, "0.000"},
                      MillisecondsCase{INT64_MIN, "-9223372036854.776"}));

}  // namespace
}  // namespace vantiro
