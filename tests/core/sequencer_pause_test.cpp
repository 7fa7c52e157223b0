// The experimenter's hold on a session: the screen holds its timers and music, the participant's
// clicks change nothing while it lasts, the followers hear "pausa" and "retomada", and the record
// is the one a session without a hold writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "support/session_fixture.h"

namespace vantiro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Block;
using testing::SessionTest;

// Writes down the followers' events as "name detail trial".
class EventNotes final : public Tsessionevents {
 public:
  std::vector<std::string> notes;
  void TrialInForce(std::int32_t) override {}
  void Happened(const Tsessionevent& event) override {
    notes.push_back(std::string(event.name) + " " + event.detail + " " +
                    std::to_string(event.trial));
  }
};

class Pause : public SessionTest {
 protected:
  void SetUp() override {
    AddBlock(Block(true, true, 2, 2, 3));
    AddBlock(Block(true, true, 1, 1, 2, false, true));
    seq.AddEvents(&events);
  }
  EventNotes events;
};

TEST_F(Pause, HoldsAndResumesTheScreenOnceAndTellsTheFollowers) {
  seq.StartTrials();
  ChooseAndStartTask(2);
  screen.Take();
  events.notes.clear();
  seq.Pause();
  seq.Pause();
  EXPECT_TRUE(seq.state.paused);
  EXPECT_TRUE(screen.held);
  seq.Continue();
  seq.Continue();
  EXPECT_FALSE(seq.state.paused);
  EXPECT_THAT(screen.Take(), ElementsAre("Hold", "Resume"));
  EXPECT_THAT(events.notes, ElementsAre("pausa  1", "retomada  1"));
  // Before any trial the rows belong to none.
  seq.state = Tsession{};
  events.notes.clear();
  seq.Pause();
  seq.Continue();
  EXPECT_THAT(events.notes, ElementsAre("pausa  0", "retomada  0"));
}

TEST_F(Pause, ClicksOfTheParticipantChangeNothingWhileHeld) {
  struct Case {
    const char* where;
    std::function<void()> reach;  // brings the session to the page
    std::function<void()> click;
    std::vector<std::int32_t> draws;  // what the click draws once heard
  };
  const Case cases[] = {
      {"instructions", [] {}, [this] { seq.StartTrials(); }, {}},
      {"choice, A", [this] { seq.StartTrials(); }, [this] { seq.Choose(1); }, {0}},
      {"choice, B", [this] { seq.StartTrials(); }, [this] { seq.Choose(2); }, {}},
      {"task, a moving number",
       [this] {
         seq.StartTrials();
         ChooseAndStartTask(2);
       },
       [this] { seq.PickNumber(1); },
       {}},
      {"task, the second pick",
       [this] {
         seq.StartTrials();
         ChooseAndStartTask(2);
         seq.PickNumber(1);
       },
       [this] { seq.PickNumber(2); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    seq.state = Tsession{};
    c.reach();
    seq.Pause();
    const Tsession before = seq.state;
    const std::string lines = record.Bytes();
    screen.Take();
    events.notes.clear();
    c.click();
    EXPECT_EQ(seq.state, before);
    EXPECT_EQ(record.Bytes(), lines);
    EXPECT_THAT(screen.Take(), IsEmpty());
    EXPECT_THAT(events.notes, IsEmpty());
    // Once continued, the same click is heard.
    seq.Continue();
    random.Push(c.draws);
    c.click();
    EXPECT_NE(seq.state, before);
  }
}

// Holds at every stretch of two trials, with a condition pause between them, leave the record as
// the same session without holds writes it.
TEST_F(Pause, TheRecordIsTheOneWithoutHolds) {
  auto play = [this](bool hold) {
    auto held = [&] {
      if (!hold) return;
      seq.Pause();
      seq.Continue();
    };
    const std::size_t from = record.Bytes().size();
    seq.state = Tsession{};
    held();
    seq.StartTrials();
    held();
    ChooseAndStartTask(1);
    held();
    seq.PickNumber(1);
    held();
    seq.PickNumber(2);
    held();
    for (int guard = 0; screen.tickRunning && guard < 100; ++guard) {
      seq.Tick();
      held();
    }
    EXPECT_EQ(screen.page, "elo1");
    ChooseAndStartTask(2);
    seq.PickNumber(1);
    held();
    seq.PickNumber(3);
    TickWhileRunning();
    EXPECT_EQ(screen.page, "fim");
    return record.Bytes().substr(from);
  };
  const std::string plain = play(false);
  EXPECT_EQ(play(true), plain);
  EXPECT_THAT(plain, ::testing::HasSubstr("FIM DA CONDI"));
}

}  // namespace
}  // namespace vantiro
