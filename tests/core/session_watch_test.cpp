// What the experimenter's view follows of a session: the page, trial and condition in force, the
// answered trials, the adjustable delay of each trial (after titration and resets), the points,
// the hold and the end, all from the sequencer's events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "session/session_watch.h"
#include "support/session_fixture.h"

namespace vantiro {

bool operator==(const Twatchedtrial& a, const Twatchedtrial& b) {
  return a.trial == b.trial && a.choice == b.choice && a.delay == b.delay && a.right == b.right;
}
bool operator==(const Tdelaypoint& a, const Tdelaypoint& b) {
  return a.trial == b.trial && a.delay == b.delay && a.offered == b.offered;
}
void PrintTo(const Twatchedtrial& t, std::ostream* out) {
  *out << "{" << t.trial << ", " << t.choice << ", " << t.delay << ", " << t.right << "}";
}
void PrintTo(const Tdelaypoint& p, std::ostream* out) {
  *out << "{" << p.trial << ", " << p.delay << (p.offered ? "" : ", not offered") << "}";
}

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Block;
using testing::SessionTest;

class SessionWatch : public SessionTest {
 protected:
  void SetUp() override {
    AddBlock(Block(true, true, 2, 2, 3));
    AddBlock(Block(true, true, 2, 2, 3));
    // A condition pause of 3 s before trial 3, then a reset before trial 4, which offers B only.
    AddBlock(Block(true, true, 2, 2, 3, false, true));
    AddBlock(Block(false, true, 2, 2, 5, true));
    seq.AddEvents(&watch);
    watch.SetChanged([this] { ++changes; });
  }
  Tsessionwatch watch{seq.state};
  int changes = 0;
};

TEST_F(SessionWatch, FollowsAWholeSession) {
  EXPECT_FALSE(watch.Started());
  watch.Start("Ana", {"14/03/2011", "10:05:31", "2011-03-14T10:05:31"});
  EXPECT_TRUE(watch.Started());
  EXPECT_EQ(watch.Participant(), "Ana");
  EXPECT_EQ(watch.StartedAt().time, "10:05:31");
  EXPECT_EQ(watch.Page(), "inst");
  EXPECT_EQ(watch.Trial(), 0);
  EXPECT_THAT(watch.Delays(), IsEmpty());

  seq.StartTrials();
  EXPECT_EQ(watch.Page(), "elo1");
  EXPECT_EQ(watch.Trial(), 1);
  EXPECT_EQ(watch.Condition(), 1);
  ChooseAndStartTask(2);
  EXPECT_EQ(watch.Page(), "eloA");
  Answer(true);
  EXPECT_EQ(watch.Page(), "telabranca");
  seq.Tick();
  EXPECT_EQ(watch.Page(), "correto");
  EXPECT_EQ(watch.PointsB(), 1);
  TickWhileRunning();
  EXPECT_EQ(watch.Trial(), 2);
  PlayTrial(2, false);
  // Two free choices of B: the adjustable delay rises by one second before trial 3, which comes
  // after the condition pause.
  EXPECT_EQ(watch.Trial(), 3);
  EXPECT_EQ(watch.Condition(), 2);
  EXPECT_EQ(watch.AdjustableNow(), 4);
  EXPECT_EQ(watch.PointsB(), 0) << "the points of the new condition";
  PlayTrial(1);
  EXPECT_EQ(watch.AdjustableNow(), 5) << "the reset of block 4, whose base is 5";
  EXPECT_FALSE(watch.Ended());
  PlayTrial(2);
  EXPECT_TRUE(watch.Ended());
  EXPECT_EQ(watch.Page(), "fim");

  EXPECT_THAT(watch.Answered(),
              ElementsAre(Twatchedtrial{1, 2, 3, true}, Twatchedtrial{2, 2, 3, false},
                          Twatchedtrial{3, 1, 2, true}, Twatchedtrial{4, 2, 5, true}));
  EXPECT_THAT(watch.Delays(), ElementsAre(Tdelaypoint{1, 3}, Tdelaypoint{2, 3},
                                          Tdelaypoint{3, 4}, Tdelaypoint{4, 5}));
  EXPECT_THAT(watch.ConditionStarts(), ElementsAre(3)) << "the pause before trial 3";
  EXPECT_GT(changes, 0);

  // A new start forgets the session before.
  watch.Start("Bia", {"14/03/2011", "11:00:00", "2011-03-14T11:00:00"});
  EXPECT_EQ(watch.Participant(), "Bia");
  EXPECT_FALSE(watch.Ended());
  EXPECT_THAT(watch.Answered(), IsEmpty());
  EXPECT_THAT(watch.Delays(), IsEmpty());
  EXPECT_THAT(watch.ConditionStarts(), IsEmpty());
  EXPECT_EQ(watch.Page(), "inst");
  seq.StartTrials();
  EXPECT_EQ(watch.Condition(), 1);
  EXPECT_THAT(watch.Delays(), ElementsAre(Tdelaypoint{1, 3}));
}

TEST_F(SessionWatch, TellsTheHoldAndEachChange) {
  watch.Start("Ana", {"", "", ""});
  seq.StartTrials();
  const int before = changes;
  seq.Pause();
  EXPECT_TRUE(watch.Paused());
  EXPECT_EQ(changes, before + 1);
  seq.Continue();
  EXPECT_FALSE(watch.Paused());
  EXPECT_EQ(changes, before + 2);
}

// A trial that offers only A: its point tells what B would have cost, and that B was not offered.
class SessionWatchOfOnlyA : public SessionTest {
 protected:
  void SetUp() override {
    AddBlock(Block(true, true, 2, 2, 3));
    AddBlock(Block(true, false, 2, 2, 7));
    seq.AddEvents(&watch);
  }
  Tsessionwatch watch{seq.state};
};

TEST_F(SessionWatchOfOnlyA, MarksTheTrialsThatDoNotOfferB) {
  watch.Start("Ana", {"", "", ""});
  seq.StartTrials();
  PlayTrial(1);
  EXPECT_EQ(watch.Trial(), 2);
  EXPECT_THAT(watch.Delays(), ElementsAre(Tdelaypoint{1, 3}, Tdelaypoint{2, 7, false}));
}

}  // namespace
}  // namespace vantiro
