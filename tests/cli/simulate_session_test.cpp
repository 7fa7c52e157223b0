// Headless sessions: the session core driven on virtual time by a simulated participant.
#include <gtest/gtest.h>

#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "headless/virtual_session.h"
#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "protocol_bytes.h"
#include "random/random.h"
#include "record/session_record.h"
#include "recording_screen.h"
#include "session/sequencer.h"
#include "simulate/choice_rule.h"
#include "simulate/simulated_participant.h"

namespace vantiro::cli {
namespace {

using testing::Block;
using testing::ProtocolBytes;
using testing::RepeatedProtocol;

const QDateTime kStart(QDate(2026, 1, 5), QTime(10, 0, 0));

// One simulated session of a protocol text.
struct Simulation {
  explicit Simulation(const std::string& text, std::uint64_t seed = 1,
                      std::int64_t reactionMs = 1000)
      : protocol(store), random(seed), session(protocol, record, random, kStart, reactionMs) {
    store.Assign(text);
  }

  Tsessionoutcome Run(Tchoicerule rule, double accuracy = 1.0, std::uint64_t seed = 1) {
    Tsimulatedparticipant participant(rule, accuracy, seed);
    return session.Run(participant, kSessionLimitMs);
  }

  std::vector<std::int32_t> AdjustableAfter(const Tsessionoutcome& outcome) {
    std::vector<std::int32_t> values;
    for (const Ttrialreport& trial : outcome.trials) values.push_back(trial.adjustableAfter);
    return values;
  }

  TextLineStore store;
  Tprotocol protocol;
  Tsessionrecord record;
  SeededRandom random;
  Tvirtualsession session;
};

constexpr Tchoicerule kFixed{Tchoicerule::Kind::kFixed, 0};
constexpr Tchoicerule kAdjustable{Tchoicerule::Kind::kAdjustable, 0};
constexpr Tchoicerule kAlternate{Tchoicerule::Kind::kAlternate, 0};

// A clock that reads the virtual moment the test sets, in the form the headless session uses.
class SettableClock final : public Tclock {
 public:
  explicit SettableClock(const Tvirtualtime& time) : clock_(kStart, time) {}
  Tstamp Now() const override { return clock_.Now(); }

 private:
  Tvirtualclock clock_;
};

TEST(SimulateSession, RecordIsWhatTheCoreWritesForTheSameCalls) {
  const std::string text =
      ProtocolBytes({Block(true, true, "2", "6", "4"), Block(true, true, "2", "6", "4"),
                     Block(true, false, "0", "3", "4", false, true),
                     Block(false, true, "2", "6", "-3", true), Block(true, true, "1", "1", "4")});
  Simulation sim(text, 7);
  sim.session.KeepCalls(true);
  const Tsessionoutcome outcome =
      sim.Run(Tchoicerule{Tchoicerule::Kind::kRandom, 0.5}, 0.5, 7);
  ASSERT_EQ(outcome.kind, Tsessionoutcome::Kind::kEnded) << outcome.message;
  ASSERT_EQ(outcome.trials.size(), 5u);

  // The same calls, at the same virtual moments, straight into a sequencer of the core.
  TextLineStore store;
  Tprotocol protocol(store);
  store.Assign(text);
  Tsessionrecord record;
  testing::RecordingScreen screen;
  SeededRandom random(7);
  Tvirtualtime time;
  SettableClock clock(time);
  Tsequencer sequencer(protocol, record, screen, random, clock);
  using Kind = Tcorecall::Kind;
  for (const Tcorecall& call : sim.session.Calls()) {
    time.now = call.ms;
    switch (call.kind) {
      case Kind::kStartTrials: sequencer.StartTrials(); break;
      case Kind::kChoose: sequencer.Choose(call.arg); break;
      case Kind::kTick: sequencer.Tick(); break;
      case Kind::kPickNumber: sequencer.PickNumber(call.arg); break;
      case Kind::kMoveNumbers: sequencer.MoveNumbers(); break;
    }
  }
  EXPECT_EQ(record.Bytes(), sim.record.Bytes());
  EXPECT_EQ(sequencer.state, sim.session.State());
  EXPECT_EQ(screen.page, "fim");
  // Ticks come a whole period apart and motion steps 50 ms apart, never before their time.
  std::int64_t last = 0;
  for (const Tcorecall& call : sim.session.Calls()) {
    EXPECT_GE(call.ms, last);
    last = call.ms;
    if (call.kind == Kind::kMoveNumbers) {
      EXPECT_EQ(call.ms % 50, 0);
    }
  }
}

TEST(SimulateSession, TitrationFollowsTheChoiceRule) {
  struct Case {
    const char* name;
    Tchoicerule rule;
    std::vector<std::int32_t> delays;  // as each trial's delay line writes it
    std::vector<std::int32_t> after;
  };
  // Free choices only, fixed options 3 and 3, adjustable base 5.
  const std::vector<Case> cases = {
      {"adjustable", kAdjustable, {5, 5, 6, 6, 7, 7}, {5, 6, 6, 7, 7, 7}},
      {"fixed", kFixed, {3, 3, 3, 3, 3, 3}, {5, 4, 4, 3, 3, 3}},
      {"alternate", kAlternate, {3, 5, 3, 5, 3, 5}, {5, 5, 5, 5, 5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Simulation sim(RepeatedProtocol(Block(true, true, "3", "3", "5"), 6));
    const Tsessionoutcome outcome = sim.Run(c.rule);
    ASSERT_EQ(outcome.kind, Tsessionoutcome::Kind::kEnded) << outcome.message;
    std::vector<std::int32_t> delays;
    for (const Ttrialreport& trial : outcome.trials) delays.push_back(trial.delay);
    EXPECT_EQ(delays, c.delays);
    EXPECT_EQ(sim.AdjustableAfter(outcome), c.after);
  }
}

TEST(SimulateSession, ForcedChoicesTakeTheOfferedAlternativeAndDoNotTitrate) {
  Simulation sim(ProtocolBytes({Block(false, true, "3", "3", "5"), Block(false, true, "3", "3", "5"),
                                Block(true, false, "3", "3", "5"), Block(true, false, "3", "3", "5"),
                                Block(true, true, "3", "3", "5")}));
  const Tsessionoutcome outcome = sim.Run(kFixed);
  ASSERT_EQ(outcome.kind, Tsessionoutcome::Kind::kEnded);
  std::vector<std::int32_t> choices;
  for (const Ttrialreport& trial : outcome.trials) choices.push_back(trial.choice);
  EXPECT_EQ(choices, (std::vector<std::int32_t>{2, 2, 1, 1, 1}));
  EXPECT_EQ(sim.AdjustableAfter(outcome), (std::vector<std::int32_t>{5, 5, 5, 5, 5}));
}

TEST(SimulateSession, DiscounterSettlesNearItsIndifferencePoint) {
  // Fixed options 2 s and 20 s are worth (1/3 + 1/21) / 2 to a discounter with K = 1, as much as
  // an adjustable delay of about 4.25 s: from 12 s the titration comes down and stays between 4
  // and 5.
  Simulation sim(RepeatedProtocol(Block(true, true, "2", "20", "12"), 60));
  const Tsessionoutcome outcome = sim.Run(Tchoicerule{Tchoicerule::Kind::kDiscount, 1.0});
  ASSERT_EQ(outcome.kind, Tsessionoutcome::Kind::kEnded);
  const std::vector<std::int32_t> after = sim.AdjustableAfter(outcome);
  EXPECT_EQ(after.front(), 12);
  for (std::size_t i = 30; i < after.size(); ++i) {
    EXPECT_GE(after[i], 4) << "trial " << i + 1;
    EXPECT_LE(after[i], 5) << "trial " << i + 1;
  }
  // A steeper discounter (K = 0) is indifferent to delay and keeps to the fixed alternative.
  Simulation flat(RepeatedProtocol(Block(true, true, "2", "20", "12"), 6));
  const Tsessionoutcome kept = flat.Run(Tchoicerule{Tchoicerule::Kind::kDiscount, 0.0});
  EXPECT_EQ(flat.AdjustableAfter(kept), (std::vector<std::int32_t>{12, 11, 11, 10, 10, 10}));
}

TEST(SimulateSession, AccuracyDecidesTheAnswers) {
  for (const double accuracy : {0.0, 1.0}) {
    Simulation sim(RepeatedProtocol(Block(true, true, "1", "1", "1"), 20));
    const Tsessionoutcome outcome = sim.Run(kAlternate, accuracy);
    ASSERT_EQ(outcome.kind, Tsessionoutcome::Kind::kEnded);
    for (const Ttrialreport& trial : outcome.trials) EXPECT_EQ(trial.right, accuracy == 1.0);
    const std::string bytes = sim.record.Bytes();
    const std::string other = accuracy == 1.0 ? "(errado)" : "(correto)";
    EXPECT_EQ(bytes.find(other), std::string::npos);
    EXPECT_NE(bytes.find(accuracy == 1.0 ? "(correto)" : "(errado)"), std::string::npos);
  }
}

// The simulated participant, watched: at each task's first click, whether two moving numbers
// make the sum asked.
class WatchedParticipant final : public Tparticipant {
 public:
  WatchedParticipant(double accuracy, std::uint64_t seed) : inner_(kAlternate, accuracy, seed) {}

  int Choose(const Theadlessscreen& screen, const Tsession& state) override {
    return inner_.Choose(screen, state);
  }
  int Pick(const Theadlessscreen& screen, const Tsession& state) override {
    if (state.picks == 0) {
      bool pair = false;
      for (int i = 0; i < kNumbers; ++i) {
        for (int j = i + 1; j < kNumbers; ++j) {
          const bool move = (state.dx[i] != 0 || state.dy[i] != 0) &&
                            (state.dx[j] != 0 || state.dy[j] != 0);
          if (move && state.numbers[i] + state.numbers[j] == state.targetsum) pair = true;
        }
      }
      movingPair.push_back(pair);
    }
    return inner_.Pick(screen, state);
  }

  std::vector<bool> movingPair;

 private:
  Tsimulatedparticipant inner_;
};

// The record's answer lines: whether each says right, and whether its two numbers make the sum
// of the sum line before it.
struct Answers {
  std::vector<bool> right;
  std::vector<bool> sums;
};

std::int32_t NumberAt(std::string_view text) {
  std::int32_t value = -1;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

Answers AnswersOf(const std::string& bytes) {
  Answers answers;
  std::int32_t sum = -1;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = std::min(bytes.find("\r\n", at), bytes.size());
    const std::string_view line(bytes.data() + at, end - at);
    at = end + 2;
    if (line.starts_with("Soma: ")) sum = NumberAt(line.substr(6));
    if (!line.starts_with("Escolheu ")) continue;
    // "Escolheu A e B (correto)"
    const std::size_t and_ = line.find(" e ");
    const std::size_t paren = line.find(" (");
    answers.right.push_back(line.ends_with("(correto)"));
    answers.sums.push_back(NumberAt(line.substr(9, and_ - 9)) +
                               NumberAt(line.substr(and_ + 3, paren - and_ - 3)) ==
                           sum);
  }
  return answers;
}

// A number drawn with both steps 0 stands still and cannot be picked: at full accuracy the
// participant misses exactly the tasks where no two moving numbers make the sum, and the record
// credits it only with the two numbers it stopped.
TEST(SimulateSession, FullAccuracyMissesOnlyWhereNoTwoMovingNumbersMakeTheSum) {
  std::size_t missed = 0;
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    Simulation sim(RepeatedProtocol(Block(true, true, "1", "1", "1"), 400), seed);
    WatchedParticipant participant(1.0, seed);
    ASSERT_EQ(sim.session.Run(participant, kSessionLimitMs).kind, Tsessionoutcome::Kind::kEnded);
    const Answers answers = AnswersOf(sim.record.Bytes());
    ASSERT_EQ(answers.right.size(), participant.movingPair.size());
    for (std::size_t t = 0; t < answers.right.size(); ++t) {
      SCOPED_TRACE(t + 1);
      EXPECT_EQ(answers.right[t], participant.movingPair[t]);
      EXPECT_EQ(answers.right[t], answers.sums[t]) << "the record credits what was picked";
      if (!participant.movingPair[t]) ++missed;
    }
  }
  EXPECT_GT(missed, 0u) << "no task lacked a moving pair: the case was not met";
}

TEST(SimulateSession, LengthIsTheVirtualTimeToTheEndPage) {
  struct Case {
    double accuracy;
    std::int64_t reactionMs;
    std::int64_t endMs;
  };
  // Click the instructions, choose, wait 3 s, two picks, then the blank page (1 s) and the
  // feedback page (3 s) after a right answer, or the blank page (3 s) after a wrong one.
  const std::vector<Case> cases = {{1.0, 1000, 11000}, {0.0, 1000, 10000}, {1.0, 0, 7000},
                                   {1.0, 250, 8000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reactionMs);
    Simulation sim(ProtocolBytes({Block(true, false, "3", "3", "5")}), 1, c.reactionMs);
    const Tsessionoutcome outcome = sim.Run(kFixed, c.accuracy);
    ASSERT_EQ(outcome.kind, Tsessionoutcome::Kind::kEnded);
    EXPECT_EQ(sim.session.NowMs(), c.endMs);
  }
}

TEST(SimulateSession, StopsWhereTobrinWould) {
  struct Case {
    const char* name;
    std::string text;
    Tsessionoutcome::Kind kind;
    std::string message;
    std::size_t trials;
  };
  const std::string two = ProtocolBytes({Block(true, true, "3", "3", "5"),
                                         Block(true, true, "3", "3", "5")});
  const std::vector<Case> cases = {
      {"neither alternative", ProtocolBytes({Block(true, true, "1", "1", "1"),
                                             Block(false, false, "1", "1", "1")}),
       Tsessionoutcome::Kind::kStuck,
       "o bloco 2 não oferece nenhuma alternativa: a sessão esperaria para sempre na tela de "
       "escolha",
       1},
      {"delay with a trailing blank", ProtocolBytes({Block(true, true, "1", "1", "1"),
                                                     Block(true, true, "5 ", "1", "1")}),
       Tsessionoutcome::Kind::kFailed, "'5 ' is not a valid integer value.", 1},
      {"empty line at the end", two + "\r\n", Tsessionoutcome::Kind::kFailed,
       "'' is not a valid integer value.", 2},
      {"empty protocol", "", Tsessionoutcome::Kind::kFailed, "'' is not a valid integer value.",
       0},
      {"a wait of years", ProtocolBytes({Block(true, false, "2000000000", "2000000000", "1")}),
       Tsessionoutcome::Kind::kTooLong,
       "na tentativa 1, a espera de 2000000000 s (23148 d 3 h 33 min 20 s) passaria de 168 horas "
       "no relógio virtual; a simulação parou",
       0},
      {"a pause of years", ProtocolBytes({Block(true, true, "1", "1", "1"),
                                          Block(true, true, "1", "1", "1000000", false, true)}),
       Tsessionoutcome::Kind::kTooLong,
       "na tentativa 2, a pausa de condição de 1000000 s (11 d 13 h 46 min 40 s) passaria de 168 "
       "horas no relógio virtual; a simulação parou",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Simulation sim(c.text);
    const Tsessionoutcome outcome = sim.Run(kAlternate);
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(outcome.trials.size(), c.trials);
    // The record keeps what was written and has no end lines.
    EXPECT_EQ(sim.record.Bytes().find("Fim da sess"), std::string::npos);
  }
}

// Two free choices of A take the adjustment to -1, and block 3's ajubase + ajuste below the
// smallest integer: the wait wraps to some 68 years. The simulation stops at the week's limit and
// says why; choosing B the same protocol ends.
TEST(SimulateSession, AWaitWrappedBelowTheSmallestIntegerStopsAndIsNamed) {
  const std::string text = ProtocolBytes({Block(true, true, "1", "1", "10"),
                                          Block(true, true, "1", "1", "10"),
                                          Block(false, true, "1", "1", "-2147483648")});
  Simulation fixed(text);
  const Tsessionoutcome stopped = fixed.Run(kFixed);
  EXPECT_EQ(stopped.kind, Tsessionoutcome::Kind::kTooLong);
  EXPECT_EQ(stopped.message,
            "na tentativa 3, a espera de 2147483647 s (24855 d 3 h 14 min 7 s) passaria de 168 "
            "horas no relógio virtual: ajubase + ajuste (-2147483648 + -1) passa do menor número "
            "inteiro e dá a volta (vantiro check avisa disso); a simulação parou");
  EXPECT_EQ(fixed.session.NowMs(), kSessionLimitMs);
  EXPECT_EQ(fixed.AdjustableAfter(stopped), (std::vector<std::int32_t>{10, 2147483647}));

  Simulation adjustable(text);
  const Tsessionoutcome ended = adjustable.Run(kAdjustable);
  EXPECT_EQ(ended.kind, Tsessionoutcome::Kind::kEnded);
  EXPECT_EQ(adjustable.AdjustableAfter(ended), (std::vector<std::int32_t>{10, 1, 1}));
}

TEST(SimulateSession, ASecondRunContinuesTheSessionState) {
  Simulation sim(RepeatedProtocol(Block(true, true, "3", "3", "5"), 3));
  ASSERT_EQ(sim.AdjustableAfter(sim.Run(kAdjustable)), (std::vector<std::int32_t>{5, 6, 6}));
  // The second start begins at block 1 with the adjustment and the half pair the first left:
  // its first choice completes that pair.
  const Tsessionoutcome second = sim.Run(kAdjustable);
  ASSERT_EQ(second.kind, Tsessionoutcome::Kind::kEnded);
  std::vector<std::int32_t> delays;
  for (const Ttrialreport& trial : second.trials) delays.push_back(trial.delay);
  EXPECT_EQ(delays, (std::vector<std::int32_t>{6, 7, 7}));
  EXPECT_EQ(sim.AdjustableAfter(second), (std::vector<std::int32_t>{7, 7, 7}));
}

TEST(SimulateSession, AnswerPairUsesOnlyMovingNumbers) {
  Tsession state;
  state.numbers = {4, 5, 4, 9, 0};
  state.targetsum = 9;
  state.dx = {0, 3, 1, -2, 5};
  state.dy = {0, 0, 0, 0, 0};
  // Number 1 stands still: 4 + 5 must use number 3.
  EXPECT_EQ(AnswerPair(state, true), (std::array<int, 2>{2, 3}));
  EXPECT_EQ(AnswerPair(state, false), (std::array<int, 2>{2, 4}));
  state.dx = {0, 0, 0, 0, 5};
  EXPECT_EQ(AnswerPair(state, true), (std::array<int, 2>{0, 0}));
}

}  // namespace
}  // namespace vantiro::cli
