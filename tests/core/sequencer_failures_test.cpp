// What a failure leaves behind: the operation ends at the failing step, everything done before
// it stays, and the session stands on the page then shown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "failure.h"
#include "support/session_fixture.h"

namespace vantiro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Block;
using testing::kAllMove;
using testing::SessionTest;
using testing::TaskDraws;

// Runs an operation that must fail with this message.
template <typename Operation>
void ExpectFailure(Operation operation, const std::string& message) {
  try {
    operation();
    // ADD_FAILURE does not throw or return, so the caller's checks of what was left behind still
    // run. An exception of a type other than Failure is not caught here and ends the test.
    ADD_FAILURE() << "no failure; expected: " << message;
  } catch (const Failure& failure) {
    EXPECT_EQ(std::string(failure.what()), message);
  }
}

// The bad value is the fourth of the block, after three that can be read. Comparing the whole
// block with its earlier copy shows that those three were not stored on their own.
TEST_F(SessionTest, BlockOneUnreadableLeavesTheInstructionsAndFailsAgainOnTheNextClick) {
  AddBlock({"sim", "sim", "5", "5s", "10", "nao", "nao"});
  const Tsession before = seq.state;
  // The second click must meet the same state as the first, so a failed start may neither count a
  // trial nor move the block's base.
  for (int click = 0; click < 2; ++click) {
    ExpectFailure([&] { seq.StartTrials(); }, "'5s' is not a valid integer value");
    EXPECT_EQ(seq.state.trialno, 1);
    EXPECT_EQ(seq.state.blockbase, 0);
    EXPECT_EQ(seq.state.block, before.block) << "no block is taken in part";
    EXPECT_THAT(screen.Take(), IsEmpty()) << "no cover set and the page stays";
  }
}

TEST_F(SessionTest, EmptyProtocolFailsOnTheFirstDelayLine) {
  ExpectFailure([&] { seq.StartTrials(); }, "'' is not a valid integer value");
}

// Trials 1 and 2 use up the two good blocks, one trial each. SetUp plays the first, so each test
// plays trial 2 and meets the bad fifth value when the session moves on to trial 3.
class NextBlockUnreadable : public SessionTest {
 protected:
  void SetUp() override {
    AddBlock(Block(true, true, 1, 1, 1));
    AddBlock(Block(true, true, 1, 1, 1));
    AddBlock({"nao", "sim", "2", "2", "1.5", "sim", "sim"});
    seq.StartTrials();
    PlayTrial(2);
  }
};

TEST_F(NextBlockUnreadable, AfterARightAnswerLeavesTheFeedbackPage) {
  ChooseAndStartTask(2);
  Answer(true);
  Ticks(3);
  // Both copies are taken after the answer is judged, so later differences can come only from the
  // failing tick.
  const Ttrialblock blockTwo = seq.state.block;
  const auto lines = record.LineCount();
  // Empties the list of calls, leaving just those of the failing tick to be compared.
  screen.Take();
  ExpectFailure([&] { seq.Tick(); }, "'1.5' is not a valid integer value");
  EXPECT_THAT(screen.Take(), ElementsAre("StopTick"));
  EXPECT_EQ(screen.page, "correto");
  EXPECT_FALSE(screen.tickRunning) << "no further tick comes";
  EXPECT_EQ(seq.state.ajuste, 1) << "the titration was done";
  EXPECT_EQ(seq.state.pairchoices, 0);
  EXPECT_EQ(seq.state.trialno, 3);
  // A block takes eight lines, so the bases run 0, 8, 16. The base and the trial number have
  // already moved to the third block, while the block's values are still those of the second.
  EXPECT_EQ(seq.state.blockbase, 16);
  EXPECT_EQ(seq.state.block, blockTwo);
  EXPECT_EQ(record.LineCount(), lines) << "no session end lines";
}

TEST_F(NextBlockUnreadable, AfterAWrongAnswerLeavesTheBlankPageWithTheAnswerRecorded) {
  ChooseAndStartTask(2);
  Answer(false);
  // One tick fewer than after a right answer, because a wrong one goes on from the blank page
  // without showing the feedback page.
  Ticks(2);
  ExpectFailure([&] { seq.Tick(); }, "'1.5' is not a valid integer value");
  EXPECT_EQ(screen.page, "telabranca");
  EXPECT_EQ(record.LineAt(record.LineCount() - 1), "Escolheu 1 e 3 (errado)");
  EXPECT_EQ(seq.state.trialno, 3);
}

// The added line break gives the store a ninth segment, at index 8, exactly where a second block
// would begin. The session therefore tries to read a block there instead of ending, and the empty
// text fails as a number.
TEST_F(SessionTest, TrailingEmptyLineMakesABlockThatFailsWithoutSessionEnd) {
  AddBlock(Block(true, true, 1, 1, 1));
  store.Append("\r\n");  // a ninth, empty line
  seq.StartTrials();
  ChooseAndStartTask(1);
  Answer(true);
  Ticks(3);
  ExpectFailure([&] { seq.Tick(); }, "'' is not a valid integer value");
  EXPECT_EQ(seq.state.trialno, 2);
  EXPECT_EQ(record.LineAt(record.LineCount() - 1), "Escolheu 1 e 2 (correto)");
  EXPECT_EQ(screen.page, "correto");
}

// Stops on the waiting page with the adjustable choice made, so the next tick is the one that
// starts the task. Choosing 2 draws no random number, so a test may count draws from zero.
class TaskStartFailure : public SessionTest {
 protected:
  void SetUp() override {
    AddBlock(Block(true, true, 1, 1, 1));
    seq.StartTrials();
    seq.Choose(2);
    screen.Take();
  }
};

TEST_F(TaskStartFailure, BackgroundLeavesTheWaitingPageAfterTheTrialLine) {
  screen.failOn = "SetTaskBackground";
  ExpectFailure([&] { seq.Tick(); }, "failed: SetTaskBackground midia/fundob.jpg");
  EXPECT_THAT(screen.Take(), ElementsAre("StopTick", "SetTaskBackground midia/fundob.jpg"));
  // Index 0 is the product line, so the comparison starts at 1. The choice, delay and sum lines
  // are written only after the background is set, and so are absent.
  EXPECT_THAT(LinesFrom(1), ElementsAre("-----", "Tentativa 1"));
  EXPECT_EQ(screen.page, "aguarde");
  EXPECT_FALSE(screen.tickRunning);
  EXPECT_TRUE(random.asked.empty()) << "nothing was drawn";
}

TEST_F(TaskStartFailure, NumberPictureLeavesTheWaitingPageAfterTheSumLine) {
  // The start of a call is enough to select it. Pictures 1 and 2 are let through and the third one
  // fails.
  screen.failOn = "SetNumberPicture 3";
  // The numbers and the addends' positions only: drawing a step would find no scripted draw.
  random.Push({1, 2, 3, 4, 5, 0, 1});
  ExpectFailure([&] { seq.Tick(); }, "failed: SetNumberPicture 3 midia/3.bmp");
  // The addends' positions 0 and 1 select the numbers 1 and 2, hence the sum of 3, which is
  // recorded before the pictures are set.
  EXPECT_THAT(LinesFrom(1),
              ElementsAre("-----", "Tentativa 1", "Escolha: AJUST\xC1VEL", "Atraso: 1", "Soma: 3"));
  EXPECT_EQ(screen.page, "aguarde");
  EXPECT_FALSE(screen.motionRunning);
  EXPECT_EQ(screen.calls.back(), "SetNumberPicture 3 midia/3.bmp");
}

// Music comes after the page and the motion, so its failure leaves a task that can be played. The
// answer below shows that the session goes on normally from there.
TEST_F(TaskStartFailure, MusicLeavesTheTaskRunningWithoutIt) {
  screen.failOn = "StartMusic";
  random.Push(TaskDraws({1, 2, 3, 4, 5}, 1, 2, kAllMove));
  ExpectFailure([&] { seq.Tick(); }, "failed: StartMusic");
  EXPECT_EQ(screen.page, "eloA");
  EXPECT_TRUE(screen.motionRunning);
  screen.failOn.clear();
  Answer(true);
  EXPECT_EQ(seq.state.phase, Tphase::phRight);
  EXPECT_EQ(screen.page, "telabranca");
}

// The second pick stops the motion and stores the number before it stops the music. The failure
// therefore falls between the pick and its judgement, and no tick is running to move the session
// on.
TEST_F(TaskStartFailure, StopMusicAtTheSecondPickLeavesTheNumbersStanding) {
  random.Push(TaskDraws({1, 2, 3, 4, 5}, 1, 2, kAllMove));
  seq.Tick();
  screen.failOn = "StopMusic";
  seq.PickNumber(1);
  ExpectFailure([&] { seq.PickNumber(2); }, "failed: StopMusic");
  EXPECT_FALSE(screen.motionRunning);
  EXPECT_EQ(seq.state.secondpick, 2);
  EXPECT_EQ(seq.state.phase, Tphase::phDelay) << "no answer is judged";
  EXPECT_EQ(screen.page, "eloA");
  EXPECT_FALSE(screen.tickRunning);
  // The six are the product line, separator, trial, choice, delay and sum. An answer line would
  // have been the seventh.
  EXPECT_EQ(record.LineCount(), 6) << "the record keeps every line appended so far";
}

}  // namespace
}  // namespace vantiro
