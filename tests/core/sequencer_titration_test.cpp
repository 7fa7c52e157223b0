// Titration of the adjustable delay from pairs of free choices, with resets and condition pauses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/session_fixture.h"

namespace vantiro {
namespace {

using testing::Block;
using testing::SessionTest;

// One trial of a titration case: which alternatives its block offers, its flags, and the
// alternative chosen.
struct TrialPlan {
  bool offerA = true;
  bool offerB = true;
  bool resetat = false;
  bool encerra = false;
  // The choice must be one that the block offers; the plan does not check it.
  int alt = 1;
};

constexpr TrialPlan FreeA{true, true, false, false, 1};
constexpr TrialPlan FreeB{true, true, false, false, 2};
// A trial offering a single alternative is a forced choice, which leaves the current pair as it
// was.
constexpr TrialPlan OnlyA{true, false, false, false, 1};
constexpr TrialPlan OnlyB{false, true, false, false, 2};
constexpr TrialPlan ResetFreeB{true, true, true, false, 2};
constexpr TrialPlan PauseFreeB{true, true, false, true, 2};
constexpr TrialPlan PauseFreeA{true, true, false, true, 1};

struct TitrationCase {
  const char* what;
  std::vector<TrialPlan> trials;
  // ajuste when each trial's choice is made (the value its adjustable delay would use).
  std::vector<std::int32_t> ajusteAtChoice;
  // The value once the session is over, which shows whether the last trial still moved it.
  std::int32_t ajusteAtEnd;
  friend void PrintTo(const TitrationCase& c, std::ostream* os) { *os << c.what; }
};

class Titration : public SessionTest, public ::testing::WithParamInterface<TitrationCase> {};

// Large enough that the lowest adjustment used here, -2, still gives a delay of 8. The floor of 1
// on adjustable delays never comes into play, and the recorded delay is the plain sum.
constexpr int kBase = 10;

TEST_P(Titration, MovesTheAdjustmentAfterEachPair) {
  const TitrationCase& c = GetParam();
  for (const TrialPlan& t : c.trials) {
    // Both fixed delays are 2, so the draw between them cannot affect a case.
    AddBlock(Block(t.offerA, t.offerB, 2, 2, kBase, t.resetat, t.encerra));
  }
  seq.StartTrials();
  for (std::size_t i = 0; i < c.trials.size(); ++i) {
    ASSERT_EQ(screen.page, "elo1");
    EXPECT_EQ(seq.state.ajuste, c.ajusteAtChoice[i]) << c.what << ", trial " << i + 1;
    PlayTrial(c.trials[i].alt);
    // Only the adjustable alternative's delay depends on the adjustment, so fixed choices have no
    // delay line to check here.
    if (c.trials[i].alt == 2) {
      // The adjustable delay is the base plus the adjustment at the moment of the choice.
      const std::string delayLine = "Atraso: " + std::to_string(kBase + c.ajusteAtChoice[i]);
      bool found = false;
      for (std::int64_t k = 0; k < record.LineCount(); ++k) {
        if (record.LineAt(k) == "Tentativa " + std::to_string(i + 1)) {
          // The trial's heading is followed by the choice and then the delay, which puts the delay
          // two lines below it.
          EXPECT_EQ(record.LineAt(k + 2), delayLine) << c.what << ", trial " << i + 1;
          found = true;
        }
      }
      // Without this, a heading missing from the record would skip the comparison and let the case
      // pass.
      EXPECT_TRUE(found);
    }
  }
  EXPECT_EQ(screen.page, "fim");
  EXPECT_EQ(seq.state.ajuste, c.ajusteAtEnd) << c.what;
}

// The adjustment moves when the next block is loaded, by +1 for two adjustable choices, -1 for two
// fixed and 0 for a mixed pair. In "a reset overrides", trial 4 completes a second pair, but block
// 5's reset leaves 0. In "a pair spans a reset", trial 3 opens a pair, the reset gives 0, and
// trial 4 completes it for 1. A pair completed on the last trial has no next block to act on it.
INSTANTIATE_TEST_SUITE_P(
    Pairs, Titration,
    ::testing::Values(
        TitrationCase{"two adjustable", {FreeB, FreeB, FreeB}, {0, 0, 1}, 1},
        TitrationCase{"two fixed", {FreeA, FreeA, FreeB}, {0, 0, -1}, -1},
        TitrationCase{"fixed then adjustable", {FreeA, FreeB, FreeB}, {0, 0, 0}, 0},
        TitrationCase{"adjustable then fixed", {FreeB, FreeA, FreeB}, {0, 0, 0}, 0},
        TitrationCase{"pairs add up", {FreeB, FreeB, FreeB, FreeB, FreeB}, {0, 0, 1, 1, 2}, 2},
        TitrationCase{"falls below zero and the delay with it",
                      {FreeA, FreeA, FreeA, FreeA, FreeB},
                      {0, 0, -1, -1, -2},
                      -2},
        TitrationCase{"forced trials neither count nor end a pair",
                      {FreeB, OnlyB, OnlyA, FreeB, FreeB},
                      {0, 0, 0, 0, 1},
                      1},
        TitrationCase{"a pair spans a condition pause", {FreeB, PauseFreeB, FreeB}, {0, 0, 1}, 1},
        TitrationCase{"a pair spans a reset", {FreeB, FreeB, FreeB, ResetFreeB, FreeB},
                      {0, 0, 1, 0, 1}, 1},
        TitrationCase{"a reset overrides the titration of the same step",
                      {FreeB, FreeB, FreeB, FreeB, ResetFreeB},
                      {0, 0, 1, 1, 0},
                      0},
        TitrationCase{"a pair completed on the last trial changes nothing", {FreeB, FreeB},
                      {0, 0}, 0},
        TitrationCase{"a pause with fixed choices", {FreeA, PauseFreeA, FreeB}, {0, 0, -1}, -1}));

TEST_F(SessionTest, PairCountersKeepTheirValuesOverAReset) {
  AddBlock(Block(true, true, 2, 2, 10));
  AddBlock(Block(true, true, 2, 2, 10, true));
  seq.StartTrials();
  // A value other than 0, so that block 2's reset can be seen. The reset clears the adjustment
  // alone: the half-finished pair keeps its one fixed choice.
  seq.state.ajuste = 5;
  PlayTrial(1);
  EXPECT_EQ(seq.state.ajuste, 0);
  EXPECT_EQ(seq.state.pairchoices, 1);
  EXPECT_EQ(seq.state.pairfixed, 1);
}

TEST_F(SessionTest, BlockOneFlagsAreNotActedOn) {
  AddBlock(Block(true, true, 2, 2, 10, true, true));
  // Set before the start, so a reset acted on by block 1 would show as 0. The flags are still
  // loaded into the state.
  seq.state.ajuste = 3;
  seq.StartTrials();
  EXPECT_EQ(seq.state.ajuste, 3) << "no reset before the first trial";
  EXPECT_EQ(screen.page, "elo1") << "no condition pause before the first trial";
  EXPECT_FALSE(screen.tickRunning);
  EXPECT_TRUE(seq.state.block.resetat);
  EXPECT_TRUE(seq.state.block.encerra);
}

TEST_F(SessionTest, AdjustmentWrapsWithoutUndefinedBehaviour) {
  AddBlock(Block(true, true, 2, 2, 10));
  AddBlock(Block(true, true, 2, 2, 10));
  AddBlock(Block(true, true, 2, 2, 10));
  seq.StartTrials();
  // Two adjustable choices add 1 to the largest value. Signed overflow is undefined in C++, so the
  // result must come from wrapping arithmetic, which gives INT32_MIN.
  seq.state.ajuste = INT32_MAX;
  PlayTrial(2);
  PlayTrial(2);
  EXPECT_EQ(seq.state.ajuste, INT32_MIN);
  seq.Choose(2);
  EXPECT_EQ(seq.state.delay, 1) << "10 + INT32_MIN is below 1";
  random.Push(testing::TaskDraws({1, 2, 3, 4, 5}, 1, 2, testing::kAllMove));
  // With the delay at 1, this tick starts the task and uses the draws just pushed.
  seq.Tick();
}

}  // namespace
}  // namespace vantiro
