// Whole sessions without windows: a protocol text is loaded, the participant's clicks and the
// timers drive the sequencer through every phase, every screen request is checked in order, and
// the saved record is compared byte for byte.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "record/record_lines.h"
#include "session_files/session_save.h"
#include "support/session_fixture.h"
#include "temp_folder.h"

namespace vantiro {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using testing::SessionTest;
using testing::TaskDraws;
using testing::TempFolder;
using Calls = std::vector<std::string>;

// The requests at the tick that starts a number task.
Calls TaskStart(const std::string& background, int sum, const Tfive& numbers) {
  Calls calls = {"StopTick", "SetTaskBackground " + background,
                 "SetQuestion Quais dois n\xFAmeros somados resultam em " + std::to_string(sum) +
                     "?"};
  for (int i = 0; i < kNumbers; ++i) {
    calls.push_back("SetNumberPicture " + std::to_string(i + 1) + " midia/" +
                    std::to_string(numbers[i]) + ".bmp");
  }
  calls.insert(calls.end(), {"MoveNumber 1 344 96", "MoveNumber 2 160 208", "MoveNumber 3 528 208",
                             "MoveNumber 4 232 352", "MoveNumber 5 464 352", "ShowPage eloA",
                             "StartMotion", "StartMusic"});
  return calls;
}

const Calls kSecondPick = {"StopMotion", "StopMusic", "ShowPage telabranca", "StartTick"};
const Calls kWaiting = {"ShowPage aguarde", "StartTick"};

// The requests at the end of the blank page after a right answer: the feedback and the point.
Calls Feedback(int alt, int points) {
  return {"StopTick", "ShowPage correto", "PlaySound midia/certoa.wav", "StartTick",
          "SetPoints " + std::to_string(alt) + " " + std::to_string(points)};
}

// The requests when the next block is put in force without a pause; 1 marks a covered picture.
Calls NextChoice(int coverA, int coverB) {
  return {"StopTick", "SetCover 1 " + std::to_string(coverA),
          "SetCover 2 " + std::to_string(coverB), "ShowPage elo1"};
}

class Walkthrough : public SessionTest {
 protected:
  // What the setup window appends when the session starts.
  void StartSession(std::string_view name, std::string_view age, std::string_view experimenter,
                    std::string_view protocolName, std::string_view instructions,
                    bool pointsVisible) {
    namespace rl = recordlines;
    record.AddLine(rl::Participant(name, age));
    record.AddLine(rl::Experimenter(experimenter));
    const Tstamp now = clock.Now();
    record.AddLine(rl::SessionStart(now.date, now.time));
    record.AddLine(rl::Protocol(protocolName));
    record.AddLine(rl::Instructions(instructions));
    record.AddLine(rl::PointsMarker(pointsVisible));
  }

  // Ticks n - 1 times without any request, then once more, and gives the requests of that tick.
  Calls TicksUntilSomethingHappens(int n) {
    Ticks(n - 1);
    EXPECT_THAT(screen.Take(), IsEmpty()) << "before the delay of " << n << " ticks was reached";
    seq.Tick();
    return screen.Take();
  }

  TempFolder dir;
};

// Three trials whose protocol ends a condition before trial 3.
TEST_F(Walkthrough, WorkedExampleOfThreeTrials) {
  TempFolder protocolFolder;
  testing::WriteBytes(protocolFolder / "treino.txt",
                      "---tentativa 1\r\nsim\r\nsim\r\n10\r\n10\r\n10\r\nnao\r\nnao\r\n"
                      "---tentativa 2\r\nsim\r\nsim\r\n5\r\n5\r\n10\r\nnao\r\nnao\r\n"
                      "---tentativa 3\r\nsim\r\nsim\r\n5\r\n5\r\n2\r\nnao\r\nsim\r\n");
  protocol.LoadProtocol((protocolFolder / "treino.txt").string());
  StartSession("P01", "9", "E02", "treino.txt", "instrucoes.jpg", true);

  // Trial 1: the fixed alternative, 10 seconds, 4 + 5 asked and picked.
  seq.StartTrials();
  EXPECT_THAT(screen.Take(), ElementsAre("SetCover 1 0", "SetCover 2 0", "ShowPage elo1"));
  random.Push({0});
  seq.Choose(1);
  EXPECT_THAT(screen.Take(), ElementsAreArray(kWaiting));
  random.Push(TaskDraws({4, 5, 1, 8, 2}, 1, 2, {3, -2, -4, 5, 0, 0, 9, -10, -1, 1}));
  EXPECT_THAT(TicksUntilSomethingHappens(10),
              ElementsAre("StopTick", "SetTaskBackground midia/fundoa.jpg",
                          "SetQuestion Quais dois n\xFAmeros somados resultam em 9?",
                          "SetNumberPicture 1 midia/4.bmp", "SetNumberPicture 2 midia/5.bmp",
                          "SetNumberPicture 3 midia/1.bmp", "SetNumberPicture 4 midia/8.bmp",
                          "SetNumberPicture 5 midia/2.bmp", "MoveNumber 1 344 96",
                          "MoveNumber 2 160 208", "MoveNumber 3 528 208", "MoveNumber 4 232 352",
                          "MoveNumber 5 464 352", "ShowPage eloA", "StartMotion", "StartMusic"));
  EXPECT_EQ(random.asked[6], "Below 5") << "positions drawn after the numbers";
  seq.MoveNumbers();
  seq.MoveNumbers();
  EXPECT_THAT(screen.Take(),
              ElementsAre("MoveNumber 1 347 94", "MoveNumber 2 156 213", "MoveNumber 3 528 208",
                          "MoveNumber 4 241 342", "MoveNumber 5 463 353", "MoveNumber 1 350 92",
                          "MoveNumber 2 152 218", "MoveNumber 3 528 208", "MoveNumber 4 250 332",
                          "MoveNumber 5 462 354"));
  seq.PickNumber(1);
  EXPECT_THAT(screen.Take(), IsEmpty());
  seq.MoveNumbers();
  EXPECT_THAT(screen.Take(),
              ElementsAre("MoveNumber 1 350 92", "MoveNumber 2 148 223", "MoveNumber 3 528 208",
                          "MoveNumber 4 259 322", "MoveNumber 5 461 355"));
  seq.PickNumber(2);
  EXPECT_THAT(screen.Take(), ElementsAreArray(kSecondPick));
  EXPECT_THAT(TicksUntilSomethingHappens(1),
              ElementsAreArray(Feedback(1, 1)));
  EXPECT_THAT(TicksUntilSomethingHappens(3), ElementsAreArray(NextChoice(0, 0)));

  // Trial 2: the adjustable alternative, 10 seconds, 13 asked, 7 + 5 picked.
  seq.Choose(2);
  EXPECT_THAT(screen.Take(), ElementsAreArray(kWaiting));
  random.Push(TaskDraws({7, 6, 5, 0, 3}, 1, 2, testing::kAllMove));
  EXPECT_THAT(TicksUntilSomethingHappens(10),
              ElementsAreArray(TaskStart("midia/fundob.jpg", 13, {7, 6, 5, 0, 3})));
  seq.PickNumber(1);
  seq.PickNumber(3);
  EXPECT_THAT(screen.Take(), ElementsAreArray(kSecondPick));
  // Block 3 ends the condition: the pause of its ajubase (2 s) comes before trial 3.
  EXPECT_THAT(TicksUntilSomethingHappens(3),
              ElementsAre("StopTick", "SetCover 1 0", "SetCover 2 0", "ShowPage intercond",
                          "StartTick"));
  EXPECT_THAT(TicksUntilSomethingHappens(2),
              ElementsAre("StopTick", "SetPoints 1 0", "SetPoints 2 0", "ShowPage elo1"));

  // Trial 3: the fixed alternative, 5 seconds, 6 asked (the second position drawn twice), 2 + 4.
  random.Push({1});
  seq.Choose(1);
  EXPECT_THAT(screen.Take(), ElementsAreArray(kWaiting));
  random.Push({2, 9, 4, 6, 0, 0, 0, 2});
  random.Push({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  EXPECT_THAT(TicksUntilSomethingHappens(5),
              ElementsAreArray(TaskStart("midia/fundoa.jpg", 6, {2, 9, 4, 6, 0})));
  seq.PickNumber(1);
  seq.PickNumber(3);
  EXPECT_THAT(screen.Take(), ElementsAreArray(kSecondPick));
  EXPECT_THAT(TicksUntilSomethingHappens(1),
              ElementsAreArray(Feedback(1, 1)));
  clock.stamp = {"14/03/2011", "10:07:02", "2011-03-14T10:07:02"};
  EXPECT_THAT(TicksUntilSomethingHappens(3), ElementsAre("StopTick", "ShowPage fim"));
  EXPECT_FALSE(screen.tickRunning);
  EXPECT_FALSE(screen.motionRunning);

  std::filesystem::create_directory(dir / "registro");
  random.Push({417});
  const auto path = SaveRecord(record, "P01", dir.Base(), random);
  EXPECT_EQ(path, dir.Base() + "registro/P01417.txt");
  EXPECT_EQ(testing::ReadBytes(dir / "registro/P01417.txt"),
            "Vantiro 1.0\r\n"
            "Participante: P01, 9 anos\r\n"
            "Experimentador: E02\r\n"
            "Sess\xE3o realizada em 14/03/2011, 10:05:31\r\n"
            "Protocolo: treino.txt\r\n"
            "Instru\xE7\xF5" "es: instrucoes.jpg\r\n"
            "Marcardor de pontos vis\xEDvel.\r\n"
            "-----\r\n"
            "Tentativa 1\r\n"
            "Escolha: FIXO\r\n"
            "Atraso: 10\r\n"
            "Soma: 9\r\n"
            "Escolheu 4 e 5 (correto)\r\n"
            "-----\r\n"
            "Tentativa 2\r\n"
            "Escolha: AJUST\xC1VEL\r\n"
            "Atraso: 10\r\n"
            "Soma: 13\r\n"
            "Escolheu 7 e 5 (errado)\r\n"
            "-----\r\n"
            "FIM DA CONDI\xC7\xC3O\r\n"
            "Pontos elo A: 1\r\n"
            "Pontos elo B: 0\r\n"
            "-----\r\n"
            "-----\r\n"
            "Tentativa 3\r\n"
            "Escolha: FIXO\r\n"
            "Atraso: 5\r\n"
            "Soma: 6\r\n"
            "Escolheu 2 e 4 (correto)\r\n"
            "-----\r\n"
            "Fim da sess\xE3o: 10:07:02\r\n");
  EXPECT_EQ(record.LineCount(), 32);
}

// Four trials with hidden points and no names: a pair of adjustable choices lengthens the
// adjustable delay, a trial offers only B, a block resets the adjustment and offers only A with
// a negative fixed delay; the record is saved under the number alone.
TEST_F(Walkthrough, TitrationForcedTrialsResetAndANegativeDelay) {
  protocol.AppendBlock(1, {"sim", "sim", "3", "3", "2", "nao", "nao"});
  protocol.AppendBlock(2, {"sim", "sim", "3", "3", "2", "nao", "nao"});
  protocol.AppendBlock(3, {"nao", "sim", "0", "0", "2", "nao", "sim"});
  protocol.AppendBlock(4, {"sim", "nao", "-2", "-2", "0", "sim", "nao"});
  clock.stamp = {"2011-03-14", "9:00:00 AM", "2011-03-14T09:00:00"};
  StartSession("", "", "", "p.txt", "i.jpg", false);

  // Trial 1: B, 2 seconds; 10 + 10 asked and picked.
  seq.StartTrials();
  EXPECT_THAT(screen.Take(), ElementsAre("SetCover 1 0", "SetCover 2 0", "ShowPage elo1"));
  seq.Choose(2);
  EXPECT_THAT(screen.Take(), ElementsAreArray(kWaiting));
  random.Push(TaskDraws({0, 10, 10, 0, 5}, 2, 3, testing::kAllMove));
  EXPECT_THAT(TicksUntilSomethingHappens(2),
              ElementsAreArray(TaskStart("midia/fundob.jpg", 20, {0, 10, 10, 0, 5})));
  seq.PickNumber(2);
  seq.PickNumber(3);
  EXPECT_THAT(screen.Take(), ElementsAreArray(kSecondPick));
  EXPECT_THAT(TicksUntilSomethingHappens(1),
              ElementsAreArray(Feedback(2, 1)));
  EXPECT_THAT(TicksUntilSomethingHappens(3), ElementsAreArray(NextChoice(0, 0)));

  // Trial 2: B again, still 2 seconds; number 4 clicked twice counts once.
  seq.Choose(2);
  EXPECT_THAT(screen.Take(), ElementsAreArray(kWaiting));
  random.Push(TaskDraws({1, 1, 1, 1, 1}, 1, 5, testing::kAllMove));
  EXPECT_THAT(TicksUntilSomethingHappens(2),
              ElementsAreArray(TaskStart("midia/fundob.jpg", 2, {1, 1, 1, 1, 1})));
  seq.PickNumber(4);
  seq.PickNumber(4);
  EXPECT_THAT(screen.Take(), IsEmpty());
  seq.PickNumber(5);
  EXPECT_THAT(screen.Take(), ElementsAreArray(kSecondPick));
  EXPECT_THAT(TicksUntilSomethingHappens(1),
              ElementsAreArray(Feedback(2, 2)));
  // The pair of B choices lengthens B by a second; block 3 offers B only, after a pause.
  EXPECT_THAT(TicksUntilSomethingHappens(3),
              ElementsAre("StopTick", "SetCover 1 1", "SetCover 2 0", "ShowPage intercond",
                          "StartTick"));
  EXPECT_EQ(seq.state.ajuste, 1);
  EXPECT_THAT(TicksUntilSomethingHappens(2),
              ElementsAre("StopTick", "SetPoints 1 0", "SetPoints 2 0", "ShowPage elo1"));

  // Trial 3: B, 2 + 1 seconds; a wrong answer.
  seq.Choose(2);
  EXPECT_THAT(screen.Take(), ElementsAreArray(kWaiting));
  random.Push(TaskDraws({3, 4, 5, 6, 7}, 1, 2, testing::kAllMove));
  EXPECT_THAT(TicksUntilSomethingHappens(3),
              ElementsAreArray(TaskStart("midia/fundob.jpg", 7, {3, 4, 5, 6, 7})));
  seq.PickNumber(3);
  seq.PickNumber(5);
  EXPECT_THAT(screen.Take(), ElementsAreArray(kSecondPick));
  // Block 4 resets the adjustment and offers A only.
  EXPECT_THAT(TicksUntilSomethingHappens(3), ElementsAreArray(NextChoice(0, 1)));
  EXPECT_EQ(seq.state.ajuste, 0);

  // Trial 4: A with a fixed delay of -2, which lasts one tick.
  random.Push({1});
  seq.Choose(1);
  EXPECT_THAT(screen.Take(), ElementsAreArray(kWaiting));
  random.Push(TaskDraws({8, 2, 0, 0, 0}, 1, 2, testing::kAllMove));
  EXPECT_THAT(TicksUntilSomethingHappens(1),
              ElementsAreArray(TaskStart("midia/fundoa.jpg", 10, {8, 2, 0, 0, 0})));
  seq.PickNumber(2);
  seq.PickNumber(1);
  EXPECT_THAT(screen.Take(), ElementsAreArray(kSecondPick));
  EXPECT_THAT(TicksUntilSomethingHappens(1),
              ElementsAreArray(Feedback(1, 1)));
  clock.stamp = {"2011-03-14", "9:01:30 AM", "2011-03-14T09:01:30"};
  EXPECT_THAT(TicksUntilSomethingHappens(3), ElementsAre("StopTick", "ShowPage fim"));

  std::filesystem::create_directory(dir / "registro");
  random.Push({55});
  EXPECT_EQ(SaveRecord(record, "", dir.Base(), random), dir.Base() + "registro/55.txt");
  EXPECT_EQ(testing::ReadBytes(dir / "registro/55.txt"),
            "Vantiro 1.0\r\n"
            "Participante: ,  anos\r\n"
            "Experimentador: \r\n"
            "Sess\xE3o realizada em 2011-03-14, 9:00:00 AM\r\n"
            "Protocolo: p.txt\r\n"
            "Instru\xE7\xF5" "es: i.jpg\r\n"
            "Marcardor de pontos n\xE3o vis\xEDvel.\r\n"
            "-----\r\n"
            "Tentativa 1\r\n"
            "Escolha: AJUST\xC1VEL\r\n"
            "Atraso: 2\r\n"
            "Soma: 20\r\n"
            "Escolheu 10 e 10 (correto)\r\n"
            "-----\r\n"
            "Tentativa 2\r\n"
            "Escolha: AJUST\xC1VEL\r\n"
            "Atraso: 2\r\n"
            "Soma: 2\r\n"
            "Escolheu 1 e 1 (correto)\r\n"
            "-----\r\n"
            "FIM DA CONDI\xC7\xC3O\r\n"
            "Pontos elo A: 0\r\n"
            "Pontos elo B: 2\r\n"
            "-----\r\n"
            "-----\r\n"
            "Tentativa 3\r\n"
            "Escolha: AJUST\xC1VEL\r\n"
            "Atraso: 3\r\n"
            "Soma: 7\r\n"
            "Escolheu 5 e 7 (errado)\r\n"
            "-----\r\n"
            "Tentativa 4\r\n"
            "Escolha: FIXO\r\n"
            "Atraso: -2\r\n"
            "Soma: 10\r\n"
            "Escolheu 2 e 8 (correto)\r\n"
            "-----\r\n"
            "Fim da sess\xE3o: 9:01:30 AM\r\n");
}

}  // namespace
}  // namespace vantiro
