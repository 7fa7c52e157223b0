// What the sequencer tells its followers when one of its operations failed: the block it was at,
// the protocol's line whose value could not be read (only when that was the failure, and the
// line exists), and the error box's text.
#include <gtest/gtest.h>

#include <optional>

#include "failure.h"
#include "support/session_fixture.h"

namespace vantiro {
namespace {

using testing::Block;
using testing::SessionTest;

// Keeps what it was told of stops.
class StopCatcher final : public Tsessionevents {
 public:
  void TrialInForce(std::int32_t) override {}
  void Happened(const Tsessionevent&) override {}
  void Stopped(const Tsessionstop& stop) override { stops.push_back(stop); }
  std::vector<Tsessionstop> stops;
};

class SequencerStop : public SessionTest {
 protected:
  void SetUp() override { seq.AddEvents(&catcher); }

  // Runs an operation that fails, and tells the sequencer so, as the screen does.
  template <typename Operation>
  void Fails(Operation operation) {
    try {
      operation();
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      seq.Stopped(failure.Message());
    }
  }

  StopCatcher catcher;
};

TEST_F(SequencerStop, NamesTheBlockTheLineWhoseValueFailedAndTheBoxsText) {
  struct Case {
    const char* what;
    Tblocktexts second;  // block 2
    std::int64_t line;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"af1", {"sim", "sim", "1O", "1", "1", "nao", "nao"}, 12,
       "'1O' is not a valid integer value."},
      {"af2", {"sim", "sim", "1", "x", "1", "nao", "nao"}, 13, "'x' is not a valid integer value."},
      {"ajubase", {"sim", "sim", "1", "2", "1.5", "nao", "nao"}, 14,
       "'1.5' is not a valid integer value."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh session on a fresh protocol.
    store.Assign("");
    blocks = 0;
    catcher.stops.clear();
    seq.state = {};
    AddBlock(Block(true, true, 1, 1, 1));
    AddBlock(c.second);
    seq.StartTrials();
    ChooseAndStartTask(2);
    Answer(true);
    Fails([&] { TickWhileRunning(); });
    ASSERT_EQ(catcher.stops.size(), 1u);
    EXPECT_EQ(catcher.stops[0].block, 2);
    EXPECT_EQ(catcher.stops[0].line, c.line);
    EXPECT_EQ(catcher.stops[0].text, c.text);
  }
}

TEST_F(SequencerStop, NamesNoLineWhenNoValueOfTheProtocolFailed) {
  // A failure of the screen during block 1's task.
  AddBlock(Block(true, true, 1, 1, 1));
  seq.StartTrials();
  seq.Choose(2);
  random.Push({1, 2, 3, 4, 5, 0, 1});  // the numbers and the addends, drawn before the pictures
  screen.failOn = "SetNumberPicture";
  Fails([&] { seq.Tick(); });
  ASSERT_EQ(catcher.stops.size(), 1u);
  EXPECT_EQ(catcher.stops[0].block, 1);
  EXPECT_EQ(catcher.stops[0].line, 0);
  EXPECT_EQ(catcher.stops[0].text, "failed: SetNumberPicture 1 midia/1.bmp.");
}

TEST_F(SequencerStop, NamesNoLineThatTheFileLacks) {
  store.Assign("---tentativa 1\r\nsim\r\nsim\r\n");  // cut short before af1
  Fails([&] { seq.StartTrials(); });
  ASSERT_EQ(catcher.stops.size(), 1u);
  EXPECT_EQ(catcher.stops[0].block, 1);
  EXPECT_EQ(catcher.stops[0].line, 0);
  EXPECT_EQ(catcher.stops[0].text, "'' is not a valid integer value.");
}

}  // namespace
}  // namespace vantiro
