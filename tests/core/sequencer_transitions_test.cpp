// The sequencer's state table: each transition with the screen requests it makes, in order, the
// record lines it appends and the state it leaves; and the order of the phase handlers in a tick.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/session_fixture.h"

namespace vantiro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Block;
using testing::kAllMove;
using testing::SessionTest;
using testing::TaskDraws;

// The values of block 1 all differ, so a delay of 4, 6 or 3 tells which field it came from. Block
// 2 offers only alternative 1, which shows in the covers when it is loaded.
class Transitions : public SessionTest {
 protected:
  void SetUp() override {
    AddBlock(Block(true, true, 4, 6, 3));
    AddBlock(Block(true, false, 2, 2, 5));
  }
};

TEST_F(Transitions, StartTrialsLoadsBlockOneAndShowsTheChoice) {
  seq.StartTrials();
  EXPECT_THAT(screen.Take(), ElementsAre("SetCover 1 0", "SetCover 2 0", "ShowPage elo1"));
  // Starts from a default state and sets just the two fields that should change; comparing whole
  // states then catches a change to anything else.
  Tsession expected;
  expected.trialno = 1;
  expected.block = Ttrialblock{true, true, 4, 6, 3, false, false};
  EXPECT_EQ(seq.state, expected) << "nothing else changes";
  // The record holds one line before the first task, so a task's lines start at index 1 in the
  // tests below.
  EXPECT_EQ(record.LineCount(), 1);
  EXPECT_TRUE(random.asked.empty());
}

TEST_F(Transitions, StartTrialsAgainKeepsEverythingButTheBlockInForce) {
  seq.StartTrials();
  PlayTrial(1);
  // An adjustment other than 0, to show that a second start does not clear it.
  seq.state.ajuste = 4;
  Tsession expected = seq.state;
  screen.Take();
  seq.StartTrials();
  // The trial number, the place in the protocol and the block go back to the first; points, pair
  // counters and the last phase stay as trial 1 left them.
  expected.trialno = 1;
  expected.blockbase = 0;
  expected.block = Ttrialblock{true, true, 4, 6, 3, false, false};
  EXPECT_EQ(seq.state, expected);
  EXPECT_THAT(screen.Take(), ElementsAre("SetCover 1 0", "SetCover 2 0", "ShowPage elo1"));
}

TEST_F(Transitions, CoversFollowTheOfferedAlternatives) {
  store.Assign("");
  AddBlock(Block(false, true, 1, 1, 1));
  seq.StartTrials();
  // A cover of 1 hides an alternative that the block does not offer. With neither offered, both
  // are covered and the choice page is shown all the same.
  EXPECT_THAT(screen.Take(), ElementsAre("SetCover 1 1", "SetCover 2 0", "ShowPage elo1"));
  store.Assign("");
  AddBlock(Block(false, false, 1, 1, 1));
  seq.StartTrials();
  EXPECT_THAT(screen.Take(), ElementsAre("SetCover 1 1", "SetCover 2 1", "ShowPage elo1"));
}

struct FixedDrawCase {
  std::int32_t draw;
  std::int32_t delay;
  friend void PrintTo(const FixedDrawCase& c, std::ostream* os) { *os << "draw " << c.draw; }
};

class ChooseFixed : public Transitions, public ::testing::WithParamInterface<FixedDrawCase> {};

TEST_P(ChooseFixed, DrawsOneOfTheTwoFixedDelays) {
  seq.StartTrials();
  screen.Take();
  // Draw 0 takes the first fixed delay, 4, and draw 1 the second, 6.
  random.Push({GetParam().draw});
  seq.Choose(1);
  EXPECT_THAT(screen.Take(), ElementsAre("ShowPage aguarde", "StartTick"));
  EXPECT_THAT(random.asked, ElementsAre("Below 2"));
  EXPECT_EQ(seq.state.phase, Tphase::phDelay);
  EXPECT_EQ(seq.state.choice, 1);
  EXPECT_EQ(seq.state.delay, GetParam().delay);
  EXPECT_EQ(seq.state.ticks, 0);
  EXPECT_EQ(record.LineCount(), 1) << "no line until the task starts";
}

// A delay of 0 or below still lasts one tick: that first tick ends it.
TEST_F(Transitions, TheFirstTickEndsADelayOfNoneOrBelow) {
  // The count is compared after adding the coming tick: 0 + 1 reaches 1, 0 and -3 alike, but not
  // 2. A test for equality would never end a delay of 0 or below.
  for (const std::int32_t delay : {0, -3, 1}) {
    seq.state.ticks = 0;
    seq.state.delay = delay;
    EXPECT_TRUE(seq.NextTickEnds()) << "delay " << delay;
  }
  seq.state.delay = 2;
  EXPECT_FALSE(seq.NextTickEnds());
}

INSTANTIATE_TEST_SUITE_P(Draws, ChooseFixed,
                         ::testing::Values(FixedDrawCase{0, 4}, FixedDrawCase{1, 6}));

TEST_F(Transitions, ChooseAdjustableTakesTheBasePlusTheAdjustment) {
  seq.StartTrials();
  screen.Take();
  seq.state.ajuste = 2;
  seq.Choose(2);
  EXPECT_THAT(screen.Take(), ElementsAre("ShowPage aguarde", "StartTick"));
  // The delay is worked out as 3 + 2 = 5, with no draw; a draw here would shift the ones that the
  // task takes later.
  EXPECT_TRUE(random.asked.empty());
  EXPECT_EQ(seq.state.phase, Tphase::phDelay);
  EXPECT_EQ(seq.state.choice, 2);
  EXPECT_EQ(seq.state.delay, 5);
}

TEST_F(Transitions, TaskStartsAtTheTickThatReachesTheDelay) {
  seq.StartTrials();
  random.Push({1});
  seq.Choose(1);  // af2: 6 seconds
  screen.Take();
  // Five ticks pass without a request to the screen; the sixth reaches the delay and starts the
  // task.
  for (int tick = 1; tick <= 5; ++tick) {
    EXPECT_FALSE(seq.NextTickEnds()) << "before tick " << tick;
    seq.Tick();
  }
  EXPECT_THAT(screen.Take(), IsEmpty());
  EXPECT_EQ(seq.state.ticks, 5);
  EXPECT_TRUE(seq.NextTickEnds());
  // Positions 2 and 4 hold 10 and 7, so the question asks for 17.
  random.Push(TaskDraws({3, 10, 0, 7, 3}, 2, 4, {-10, 9, 0, 1, 2, 3, 4, 5, 6, 7}));
  seq.Tick();
  // The ticking stops first, and the background, question, pictures and places are all set before
  // the page is shown, so the participant never sees the previous task's numbers. Motion and music
  // start last. The numbers stand at their start places, as no step has been applied yet.
  EXPECT_THAT(screen.Take(),
              ElementsAre("StopTick", "SetTaskBackground midia/fundoa.jpg",
                          "SetQuestion Quais dois n\xFAmeros somados resultam em 17?",
                          "SetNumberPicture 1 midia/3.bmp", "SetNumberPicture 2 midia/10.bmp",
                          "SetNumberPicture 3 midia/0.bmp", "SetNumberPicture 4 midia/7.bmp",
                          "SetNumberPicture 5 midia/3.bmp", "MoveNumber 1 344 96",
                          "MoveNumber 2 160 208", "MoveNumber 3 528 208", "MoveNumber 4 232 352",
                          "MoveNumber 5 464 352", "ShowPage eloA", "StartMotion", "StartMusic"));
  // The trial's lines are written as the task starts, with the delay that was drawn, 6, and the
  // sum.
  EXPECT_THAT(LinesFrom(1),
              ElementsAre("-----", "Tentativa 1", "Escolha: FIXO", "Atraso: 6", "Soma: 17"));
  // The phase does not change while the task runs. The next phase is set by the second pick.
  EXPECT_EQ(seq.state.phase, Tphase::phDelay);
  EXPECT_EQ(seq.state.ticks, 0);
  EXPECT_FALSE(screen.tickRunning);
  EXPECT_TRUE(screen.motionRunning);
}

TEST_F(Transitions, RightAnswerShowsTheBlankPageForOneTick) {
  seq.StartTrials();
  ChooseAndStartTask(1);
  screen.Take();
  seq.PickNumber(2);
  // The first pick is only kept in the state; the motion goes on until the second.
  EXPECT_THAT(screen.Take(), IsEmpty());
  seq.PickNumber(1);
  EXPECT_THAT(screen.Take(),
              ElementsAre("StopMotion", "StopMusic", "ShowPage telabranca", "StartTick"));
  EXPECT_EQ(seq.state.phase, Tphase::phRight);
  EXPECT_EQ(seq.state.delay, 1);
  // The picks are kept in the order clicked, 2 then 1, and the order does not matter to the
  // judgement.
  EXPECT_EQ(seq.state.firstpick, 2);
  EXPECT_EQ(seq.state.secondpick, 1);
  // The first line and the five of the task.
  EXPECT_EQ(record.LineCount(), 6) << "the answer line waits for the blank page's end";
}

TEST_F(Transitions, WrongAnswerShowsTheBlankPageForThreeTicks) {
  seq.StartTrials();
  ChooseAndStartTask(2);
  screen.Take();
  // A wrong answer makes the same requests as a right one; only the phase and the length of the
  // blank page tell them apart.
  Answer(false);
  EXPECT_THAT(screen.Take(),
              ElementsAre("StopMotion", "StopMusic", "ShowPage telabranca", "StartTick"));
  EXPECT_EQ(seq.state.phase, Tphase::phWrong);
  EXPECT_EQ(seq.state.delay, 3);
}

TEST_F(Transitions, RightAnswerEndsWithTheFeedbackThenTheNextBlockAtALaterTick) {
  seq.StartTrials();
  ChooseAndStartTask(1);
  Answer(true);
  screen.Take();
  seq.Tick();
  // phRight sets phNext after phNext's turn in this tick has passed.
  EXPECT_THAT(screen.Take(), ElementsAre("StopTick", "ShowPage correto",
                                         "PlaySound midia/certoa.wav", "StartTick",
                                         "SetPoints 1 1"));
  EXPECT_EQ(seq.state.phase, Tphase::phNext);
  // The feedback lasts three ticks of its own: two pass without a request and the third loads the
  // next block.
  EXPECT_EQ(seq.state.delay, 3);
  EXPECT_EQ(seq.state.pointsA, 1);
  EXPECT_EQ(record.LineAt(record.LineCount() - 1), "Escolheu 1 e 2 (correto)");
  Ticks(2);
  EXPECT_THAT(screen.Take(), IsEmpty());
  seq.Tick();
  EXPECT_THAT(screen.Take(),
              ElementsAre("StopTick", "SetCover 1 0", "SetCover 2 1", "ShowPage elo1"));
  EXPECT_EQ(seq.state.trialno, 2);
  EXPECT_EQ(seq.state.blockbase, 8);
  EXPECT_EQ(seq.state.block, (Ttrialblock{true, false, 2, 2, 5, false, false}));
  // The phase stays as it was while the choice page waits, since the ticking has stopped and the
  // next choice sets it.
  EXPECT_EQ(seq.state.phase, Tphase::phNext);
}

TEST_F(Transitions, WrongAnswerLineAndNextBlockComeInTheSameTick) {
  seq.StartTrials();
  ChooseAndStartTask(2);
  Answer(false);
  screen.Take();
  // Two of the three ticks of a wrong answer's blank page.
  Ticks(2);
  EXPECT_THAT(screen.Take(), IsEmpty());
  const auto lines = record.LineCount();
  seq.Tick();
  EXPECT_THAT(screen.Take(),
              ElementsAre("StopTick", "SetCover 1 0", "SetCover 2 1", "ShowPage elo1"));
  // The wrong phase is handled before phNext in a tick, so the third tick both writes the answer
  // and loads the block. There is no feedback page or sound, unlike after a right answer.
  EXPECT_THAT(LinesFrom(lines), ElementsAre("Escolheu 1 e 3 (errado)"));
  EXPECT_EQ(seq.state.trialno, 2);
  EXPECT_EQ(seq.state.phase, Tphase::phNext);
  EXPECT_EQ(seq.state.pointsB, 0);
}

TEST_F(Transitions, BlockWithConditionEndStartsThePauseWhichEndsAtALaterTick) {
  store.Assign("");
  // Together with the emptied store, this replaces the two blocks of SetUp by the two below.
  blocks = 0;
  AddBlock(Block(true, true, 1, 1, 1));
  AddBlock(Block(true, true, 1, 1, 4, false, true));
  seq.StartTrials();
  ChooseAndStartTask(2);
  Answer(true);
  seq.Tick();
  // With the tick above, these leave the feedback one tick short of its end, so the next tick is
  // the one that loads block 2.
  Ticks(2);
  screen.Take();
  seq.Tick();
  // phNext sets phPause after phPause's turn in this tick has passed.
  EXPECT_THAT(screen.Take(), ElementsAre("StopTick", "SetCover 1 0", "SetCover 2 0",
                                         "ShowPage intercond", "StartTick"));
  EXPECT_EQ(seq.state.phase, Tphase::phPause);
  EXPECT_EQ(seq.state.delay, 4) << "the new block's ajubase";
  const auto lines = record.LineCount();
  // One tick short of the pause's four seconds; neither the screen nor the record may change yet.
  Ticks(3);
  EXPECT_THAT(screen.Take(), IsEmpty());
  seq.Tick();
  EXPECT_THAT(screen.Take(), ElementsAre("StopTick", "SetPoints 1 0", "SetPoints 2 0",
                                         "ShowPage elo1"));
  // The summary gives alternative 2 its point although the state is back at 0, so the lines must
  // be written before the points are cleared.
  EXPECT_THAT(LinesFrom(lines), ElementsAre("-----", "FIM DA CONDI\xC7\xC3O", "Pontos elo A: 0",
                                            "Pontos elo B: 1", "-----"));
  EXPECT_EQ(seq.state.phase, Tphase::phPause);
  EXPECT_EQ(seq.state.pointsB, 0);
  EXPECT_FALSE(screen.tickRunning);

  // The choice is made from phPause, and the same ajubase is the trial's adjustable base.
  seq.Choose(2);
  EXPECT_EQ(seq.state.phase, Tphase::phDelay);
  EXPECT_EQ(seq.state.delay, 4);
}

TEST_F(Transitions, ExhaustedProtocolEndsTheSession) {
  seq.StartTrials();
  PlayTrial(1);
  // Changed after the first trial, so the closing line must carry the time read at the end and not
  // an earlier one.
  clock.stamp = {"15/03/2011", "10:07:02", "2011-03-15T10:07:02"};
  ChooseAndStartTask(1);
  Answer(true);
  seq.Tick();
  Ticks(2);
  screen.Take();
  const auto lines = record.LineCount();
  seq.Tick();
  // With no block left to load, no covers are set and no new tick is started.
  EXPECT_THAT(screen.Take(), ElementsAre("StopTick", "ShowPage fim"));
  EXPECT_THAT(LinesFrom(lines), ElementsAre("-----", "Fim da sess\xE3o: 10:07:02"));
  EXPECT_EQ(seq.state.phase, Tphase::phNext);
  // The trial number stays at the last trial played and does not move past the protocol's end.
  EXPECT_EQ(seq.state.trialno, 2);
  EXPECT_FALSE(screen.tickRunning);
  EXPECT_FALSE(screen.motionRunning);
}

TEST_F(Transitions, ProtocolOfOneBlockRunsOneTrial) {
  store.Assign("");
  AddBlock(Block(true, true, 1, 1, 1));
  seq.StartTrials();
  PlayTrial(2, false);
  EXPECT_EQ(screen.page, "fim");
  // Index 6 follows the first line and the task's five, so it is the answer's line.
  EXPECT_THAT(LinesFrom(6), ElementsAre("Escolheu 1 e 3 (errado)", "-----",
                                        "Fim da sess\xE3o: 10:05:31"));
}

struct ShortDelayCase {
  int alt;
  int af;
  int ajubase;
  int ajuste;
  // The delay as recorded, which can differ from the time waited.
  const char* delayLine;
  friend void PrintTo(const ShortDelayCase& c, std::ostream* os) {
    *os << "alternative " << c.alt << ", af " << c.af << ", ajubase " << c.ajubase << ", ajuste "
        << c.ajuste;
  }
};

// Built on the plain session fixture, so the block added by the test is the only one.
class ShortDelay : public SessionTest, public ::testing::WithParamInterface<ShortDelayCase> {};

TEST_P(ShortDelay, LastsOneTick) {
  const ShortDelayCase& c = GetParam();
  // Both fixed delays get the same value, so either draw gives the case's delay.
  AddBlock(Block(true, true, c.af, c.af, c.ajubase));
  seq.StartTrials();
  seq.state.ajuste = c.ajuste;
  if (c.alt == 1) random.Push({0});
  seq.Choose(c.alt);
  random.Push(TaskDraws({1, 2, 3, 4, 5}, 1, 2, kAllMove));
  seq.Tick();
  EXPECT_EQ(screen.page, "eloA");
  // Counting from 0, the delay is the fourth line of the trial, after the record's first line.
  EXPECT_EQ(record.LineAt(4), c.delayLine);
}

// A fixed delay is recorded as the protocol has it, even 0 or -5, while an adjustable one is
// raised to at least 1 before it is recorded: 3 - 7 = -4 becomes 1. In the last case INT32_MAX + 1
// wraps to INT32_MIN and is raised to 1 as well. All of them last one tick.
INSTANTIATE_TEST_SUITE_P(Delays, ShortDelay,
                         ::testing::Values(ShortDelayCase{1, 0, 9, 0, "Atraso: 0"},
                                           ShortDelayCase{1, -5, 9, 0, "Atraso: -5"},
                                           ShortDelayCase{1, 1, 9, 0, "Atraso: 1"},
                                           ShortDelayCase{2, 9, 0, 0, "Atraso: 1"},
                                           ShortDelayCase{2, 9, 3, -7, "Atraso: 1"},
                                           ShortDelayCase{2, 9, 3, -2, "Atraso: 1"},
                                           ShortDelayCase{2, 9, INT32_MAX, 1, "Atraso: 1"}));

TEST_F(Transitions, PauseOfZeroSecondsLastsOneTick) {
  store.Assign("");
  blocks = 0;
  AddBlock(Block(true, true, 1, 1, 1));
  // The pause takes its length from this block's base, 0 here, and the condition-end flag is what
  // asks for the pause.
  AddBlock(Block(true, true, 1, 1, 0, false, true));
  seq.StartTrials();
  ChooseAndStartTask(1);
  Answer(false);
  // The third tick ends the wrong answer's blank page, loads block 2 and starts its pause. The
  // pause cannot also end in that tick, because its turn has already passed.
  Ticks(3);
  ASSERT_EQ(screen.page, "intercond");
  seq.Tick();
  EXPECT_EQ(screen.page, "elo1");
}

}  // namespace
}  // namespace vantiro
