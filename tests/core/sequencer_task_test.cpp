// The number task: what is drawn and in which order, the question, the picks and the answer,
// the task's background, and the points of the alternatives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/session_fixture.h"

namespace vantiro {
namespace {

using testing::Block;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::kAllMove;
using testing::SessionTest;
using testing::TaskDraws;

// Four blocks with every delay at one second, so a single tick after a choice starts the task.
// Only block 3 sets the condition-end flag, which places a pause between trials 2 and 3.
class Task : public SessionTest {
 protected:
  void SetUp() override {
    AddBlock(Block(true, true, 1, 1, 1));
    AddBlock(Block(true, true, 1, 1, 1));
    AddBlock(Block(true, true, 1, 1, 1, false, true));
    AddBlock(Block(true, true, 1, 1, 1));
    seq.StartTrials();
  }

  // Chooses and waits out the delay with the given task draws.
  void StartTask(int alt, const std::vector<std::int32_t>& draws) {
    // Empties the list of requests so that positions in screen.calls count from this choice: 0 and
    // 1 are the waiting page and its tick, 2 is StopTick, 3 the background and 4 the question. The
    // tests below rely on those indexes.
    screen.Take();
    // Alternative 1 draws which of its two fixed delays applies; alternative 2 draws nothing, and
    // a value pushed for it would be taken as the task's first number.
    if (alt == 1) random.Push({0});
    seq.Choose(alt);
    random.Push(draws);
    // The delay is 1, so this one tick ends it and uses up the task's draws.
    seq.Tick();
    ASSERT_EQ(screen.page, "eloA");
  }
};

// The nine draws before the reseed read 6, 0, 9, 10, 2 for the numbers, 2 for the first addend's
// place, then 2, 2, 4 for the second. Places are drawn from 0, so 2 and 4 mean positions 3 and 5,
// with values 9 and 2.
TEST_F(Task, DrawsNumbersAddendsReseedThenSteps) {
  // Position 3 is drawn again twice for q before position 5 comes.
  StartTask(2, {6, 0, 9, 10, 2, 2, 2, 2, 4, 0, 19, 1, 18, 2, 17, 3, 16, 4, 15});
  EXPECT_THAT(
      random.asked,
      ElementsAre("Below 11", "Below 11", "Below 11", "Below 11", "Below 11", "Below 5", "Below 5",
                  "Below 5", "Below 5", "Reseed", "Below 20", "Below 20", "Below 20", "Below 20",
                  "Below 20", "Below 20", "Below 20", "Below 20", "Below 20", "Below 20"));
  EXPECT_EQ(seq.state.numbers, (Tfive{6, 0, 9, 10, 2}));
  EXPECT_EQ(seq.state.addend1, 9);
  EXPECT_EQ(seq.state.addend2, 2);
  EXPECT_EQ(seq.state.targetsum, 11);
  // Each step is its draw less 10, drawn as dx then dy for one number after another: 0 and 19 give
  // number 1 the steps -10 and 9. The range is therefore -10 to 9, with 0 possible.
  EXPECT_EQ(seq.state.dx, (Tfive{-10, -9, -8, -7, -6}));
  EXPECT_EQ(seq.state.dy, (Tfive{9, 8, 7, 6, 5}));
  EXPECT_EQ(seq.state.picks, 0);
}

// A repeated place is redrawn, but a repeated value at another place is not: 10 + 10 = 20 is a
// valid sum.
TEST_F(Task, EqualValuesAtTwoPositionsMakeTheSum) {
  StartTask(2, TaskDraws({10, 10, 0, 0, 0}, 2, 1, kAllMove));
  EXPECT_EQ(seq.state.targetsum, 20);
  EXPECT_EQ(screen.calls[4], "SetQuestion Quais dois n\xFAmeros somados resultam em 20?");
}

// The text goes out as single Windows-1252 bytes, where 0xFA is the accented u. A UTF-8 literal
// would put two bytes there and fail. The hex escape stops before the m, which is not a
// hexadecimal digit.
TEST(QuestionText, IsTheWindows1252Question) {
  EXPECT_EQ(QuestionText(0), "Quais dois n\xFAmeros somados resultam em 0?");
  EXPECT_EQ(QuestionText(13),
            std::string("Quais dois n") + '\xFA' + "meros somados resultam em 13?");
}

TEST_F(Task, EachTaskStartsTheNumbersFromTheirStartPlaces) {
  StartTask(1, TaskDraws({1, 2, 3, 4, 5}, 1, 2, kAllMove));
  // kAllMove moves each number one to the right per call, so four calls take number 1 from 344 to
  // 348.
  for (int step = 0; step < 4; ++step) seq.MoveNumbers();
  EXPECT_EQ(seq.state.left, (Tfive{348, 164, 532, 236, 468}));
  Answer(true);
  // A right answer takes one tick of blank page and three of feedback before block 2's choice
  // page, hence four.
  Ticks(4);
  StartTask(1, TaskDraws({1, 2, 3, 4, 5}, 1, 2, kAllMove));
  EXPECT_EQ(seq.state.left, kStartLeft);
  EXPECT_EQ(seq.state.top, kStartTop);
}

// Both tasks are given the same draws, so the choice is what makes the two backgrounds differ.
TEST_F(Task, BackgroundFollowsTheChoice) {
  StartTask(1, TaskDraws({1, 2, 3, 4, 5}, 1, 2, kAllMove));
  EXPECT_EQ(screen.calls[3], "SetTaskBackground midia/fundoa.jpg");
  Answer(true);
  Ticks(4);
  StartTask(2, TaskDraws({1, 2, 3, 4, 5}, 1, 2, kAllMove));
  EXPECT_EQ(screen.calls[3], "SetTaskBackground midia/fundob.jpg");
}

TEST_F(Task, SameNumberTwiceCountsOnePickAndSetsTheFirstPickAgain) {
  StartTask(1, TaskDraws({1, 2, 3, 4, 5}, 1, 2, kAllMove));
  // A second pick only counts if it is another number. Picking 4 again leaves the count at 1 and
  // the motion running; the 5 then completes the pair, and 4 + 5 is judged against the sum asked,
  // 3.
  seq.PickNumber(4);
  seq.PickNumber(4);
  EXPECT_EQ(seq.state.picks, 1);
  EXPECT_EQ(seq.state.firstpick, 4);
  EXPECT_TRUE(screen.motionRunning);
  EXPECT_EQ(screen.page, "eloA");
  seq.PickNumber(5);
  EXPECT_EQ(seq.state.picks, 2);
  EXPECT_EQ(seq.state.secondpick, 5);
  EXPECT_EQ(seq.state.phase, Tphase::phWrong);
}

struct StillCase {
  const char* what;
  // Numbers clicked, counted from 1. The last click must be the one that ends the task, since the
  // test fails if an earlier one does.
  std::vector<int> clicks;
  const char* answer;  // the record's answer line
  friend void PrintTo(const StillCase& c, std::ostream* os) { *os << c.what; }
};

class TaskStillNumber : public Task, public ::testing::WithParamInterface<StillCase> {};

// Numbers 7, 2, 7, 1, 8, the sum asked 9 (positions 1 and 2). Number 2 (value 2) was drawn with
// both steps 0 and stands still; number 4 (value 1) moves only vertically.
TEST_P(TaskStillNumber, CreditsOnlyTheNumbersStopped) {
  // The steps are dx, dy pairs. Number 4 has dx 0 but dy 3, which is enough to make it count as
  // moving; a number is still only when both are 0.
  StartTask(1, TaskDraws({7, 2, 7, 1, 8}, 1, 2, {1, 1, 0, 0, 1, 1, 0, 3, 1, 1}));
  // Counted after the task has written its own lines, so the first line found later is the
  // answer's.
  const std::int64_t before = record.LineCount();
  const std::vector<int>& clicks = GetParam().clicks;
  for (std::size_t k = 0; k + 1 < clicks.size(); ++k) {
    seq.PickNumber(clicks[k]);
    ASSERT_EQ(screen.page, "eloA") << "click " << k + 1 << " ended the task";
  }
  seq.PickNumber(clicks.back());
  ASSERT_EQ(screen.page, "telabranca");
  // A right answer's blank page lasts one tick and a wrong one's three; running until the ticking
  // stops covers both.
  TickWhileRunning();
  const std::vector<std::string> lines = LinesFrom(before);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), GetParam().answer);
}

// In the third case both clicks on 2 are ignored, leaving 7 + 8 = 15 against 9. In the last, 1 + 8
// = 9 is right although the addends drawn were 7 and 2.
INSTANTIATE_TEST_SUITE_P(
    Clicks, TaskStillNumber,
    ::testing::Values(
        StillCase{"the still 2 after a moving 7: 7 + 7 is not 9", {1, 2, 3},
                  "Escolheu 7 e 7 (errado)"},
        StillCase{"the still 2 between the moving 1 and 8", {4, 2, 5}, "Escolheu 1 e 8 (correto)"},
        StillCase{"the still 2 before any pick", {2, 1, 2, 5}, "Escolheu 7 e 8 (errado)"},
        StillCase{"the still 2 only", {2, 2, 4, 5}, "Escolheu 1 e 8 (correto)"},
        StillCase{"the first number picked again", {4, 4, 5}, "Escolheu 1 e 8 (correto)"}));

TEST_F(Task, StillNumberClickChangesNothing) {
  StartTask(1, TaskDraws({7, 2, 7, 1, 8}, 1, 2, {1, 1, 0, 0, 1, 1, 1, 1, 1, 1}));
  seq.PickNumber(1);
  const Tsession before = seq.state;
  screen.Take();
  // If this click counted, 7 + 2 = 9 would be the right answer and would end the task, so an
  // unchanged state shows that it was ignored.
  seq.PickNumber(2);
  EXPECT_EQ(seq.state, before);
  EXPECT_TRUE(screen.Take().empty());
}

struct AnswerCase {
  const char* what;
  int first;
  int second;
  Tphase phase;
  // How many ticks the blank page lasts: 1 after a right answer, 3 after a wrong one.
  std::int32_t delay;
  friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.what; }
};

class TaskAnswer : public Task, public ::testing::WithParamInterface<AnswerCase> {};

// Numbers 3, 8, 6, 5, 0: the addends are positions 2 and 4 (8 + 5 = 13).
TEST_P(TaskAnswer, IsJudgedByTheValuesPicked) {
  StartTask(1, TaskDraws({3, 8, 6, 5, 0}, 2, 4, kAllMove));
  seq.PickNumber(GetParam().first);
  seq.PickNumber(GetParam().second);
  EXPECT_EQ(seq.state.phase, GetParam().phase) << GetParam().what;
  EXPECT_EQ(seq.state.delay, GetParam().delay) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Picks, TaskAnswer,
    ::testing::Values(AnswerCase{"the addends", 2, 4, Tphase::phRight, 1},
                      AnswerCase{"the addends the other way", 4, 2, Tphase::phRight, 1},
                      AnswerCase{"other numbers with the sum", 5, 2, Tphase::phWrong, 3},
                      AnswerCase{"a wrong sum", 1, 3, Tphase::phWrong, 3}));

// Positions 3 and 5 are not the addends drawn, yet the answer is right because values are
// compared, not places.
TEST_F(Task, OtherNumbersWithTheSumAreRight) {
  StartTask(1, TaskDraws({3, 8, 6, 5, 7}, 2, 4, kAllMove));
  seq.PickNumber(3);
  seq.PickNumber(5);
  EXPECT_EQ(seq.state.phase, Tphase::phRight) << "6 + 7 = 13";
}

TEST_F(Task, PointsRiseOnlyForTheChosenAlternativeOnARightAnswer) {
  PlayTrial(1, true);
  PlayTrial(2, false);
  // Block 3 ends the condition: its pause came before the choice page.
  PlayTrial(2, true);
  PlayTrial(1, true);
  // Called on the spot, this picks the points requests out of the whole session's calls, in their
  // order.
  const auto setPoints = [&] {
    std::vector<std::string> found;
    for (const std::string& call : screen.calls) {
      if (call.starts_with("SetPoints")) found.push_back(call);
    }
    return found;
  }();
  // The two zeros in the middle come from the pause before trial 3. The wrong answer of trial 2
  // makes no request at all.
  EXPECT_THAT(setPoints, ElementsAre("SetPoints 1 1", "SetPoints 1 0", "SetPoints 2 0",
                                     "SetPoints 2 1", "SetPoints 1 1"));
  // Alternative 1 was right twice, but the pause cleared its first point, so it ends at 1.
  EXPECT_EQ(seq.state.pointsA, 1);
  EXPECT_EQ(seq.state.pointsB, 1);
  const std::string bytes = record.Bytes();
  // Two dashed lines meet after the summary: one closes it and the other opens trial 3.
  EXPECT_NE(bytes.find("Escolheu 1 e 3 (errado)\r\n-----\r\nFIM DA CONDI\xC7\xC3O\r\n"
                       "Pontos elo A: 1\r\nPontos elo B: 0\r\n-----\r\n-----\r\nTentativa 3\r\n"),
            std::string::npos);
  EXPECT_EQ(bytes.find("Pontos elo B: 1"), std::string::npos)
      << "no summary for the last condition";
  EXPECT_TRUE(bytes.ends_with("(correto)\r\n-----\r\nFim da sess\xE3o: 10:05:31\r\n"));
}

}  // namespace
}  // namespace vantiro
