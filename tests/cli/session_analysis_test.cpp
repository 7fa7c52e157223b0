// What the report finds per condition: the settling rule, the discount rate, the counts and the
// medians; and, on sessions that a hyperbolic discounter ran, that the figures give back the
// model's own.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/discount_rate.h"
#include "analysis/indifference.h"
#include "analysis/session_analysis.h"
#include "files/file_write.h"
#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "protocol_bytes.h"
#include "records/record_reader.h"
#include "replay/titration_replay.h"
#include "simulate/simulate_command.h"
#include "temp_folder.h"

namespace vantiro::cli {
namespace {

using vantiro::testing::Block;
using vantiro::testing::ProtocolBytes;

TEST(Indifference, TheSettlingRule) {
  struct Tcase {
    std::vector<std::int32_t> freeDelays;
    std::int32_t needed;
    std::int32_t averaged;
    std::optional<double> point;
    bool enough;
    bool settled;
  };
  const std::vector<Tcase> cases = {
      {{}, 6, 0, std::nullopt, false, false},
      {{9, 8, 7}, 6, 3, 8.0, false, false},                  // too few free trials
      {{20, 12, 7, 6, 7, 6, 7, 6}, 6, 6, 6.5, true, true},   // earlier trials left out
      {{5, 6, 5, 6, 5, 6}, 6, 6, 5.5, true, true},           // halves 5.33 and 5.67
      {{4, 4, 4, 5, 5, 5}, 6, 6, 4.5, true, false},          // 1 s apart, but 22 % of 4.5
      {{10, 10, 10, 11, 11, 11}, 6, 6, 10.5, true, true},    // 1 s, 9.5 %
      {{10, 10, 10, 12, 12, 12}, 6, 6, 11.0, true, false},   // 2 s apart
      {{30, 30, 30, 31, 31, 31}, 6, 6, 30.5, true, true},    // 1 s, 3.3 %
      {{30, 30, 30, 32, 32, 32}, 6, 6, 31.0, true, false},   // 6.5 %, but 2 s apart
      {{7, 9, 8}, 3, 3, 8.0, true, true},                    // the middle one left out
      {{3}, 1, 1, 3.0, true, true},                          // one trial, no halves
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Tcase& c = cases[i];
    const Tindifference result = EstimateIndifference(c.freeDelays, c.needed);
    SCOPED_TRACE("case " + std::to_string(i));
    EXPECT_EQ(result.averaged, c.averaged);
    EXPECT_EQ(result.point, c.point);
    EXPECT_EQ(result.enough, c.enough);
    EXPECT_EQ(result.settled, c.settled);
  }
}

TEST(DiscountRate, SolvedOrSaidWhyNot) {
  using Kind = Tdiscountrate::Kind;
  struct Tcase {
    double d;
    double af1;
    double af2;
    Kind kind;
    double k;  // the model's rate, when one fits
    bool uncertain;
  };
  const std::vector<Tcase> cases = {
      {8.3870967741935, 2, 20, Kind::kFitted, 0.05, false},
      {5.9375, 2, 20, Kind::kFitted, 0.2, false},
      {4.25, 20, 2, Kind::kFitted, 1.0, true},       // near the harmonic mean, 3.64
      {9.1666666666667, 5, 15, Kind::kFitted, 0.05, true},
      {11.0, 2, 20, Kind::kNoDiscounting, 0, false},  // the mean
      {14.0, 2, 20, Kind::kNoDiscounting, 0, false},  // beyond it
      {3.6363636363636, 2, 20, Kind::kBeyondAnyRate, 0, false},  // the harmonic mean
      {2.5, 2, 20, Kind::kBeyondAnyRate, 0, false},
      {8.0, 8, 8, Kind::kEqualDelays, 0, false},
      {3.0, 8, 8, Kind::kEqualDelays, 0, false},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(std::to_string(c.d) + " s against " + std::to_string(c.af1) + " and " +
                 std::to_string(c.af2));
    const Tdiscountrate rate = SolveDiscountRate(c.d, c.af1, c.af2);
    ASSERT_EQ(rate.kind, c.kind);
    if (c.kind != Kind::kFitted) continue;
    EXPECT_NEAR(rate.k, c.k, c.k * 1e-6);
    EXPECT_EQ(rate.uncertain, c.uncertain);
    EXPECT_NEAR(IndifferenceOfRate(rate.k, c.af1, c.af2), c.d, 1e-6);
  }
}

TEST(SessionAnalysis, AgeAsANumber) {
  const std::vector<std::pair<std::string, std::optional<double>>> cases = {
      {"9 anos", 9.0}, {"7,5", 7.5}, {"7.25 anos", 7.25}, {"idade: 10", 10.0},
      {"", std::nullopt}, {"nove", std::nullopt}, {"8, 9", 8.0}, {"12.", 12.0}};
  for (const auto& [text, years] : cases) EXPECT_EQ(AgeInYears(text), years) << text;
}

TEST(SessionAnalysis, CountsPointsAndMediansPerCondition) {
  Trecordedsession session;
  std::vector<Treplayedtrial> replayed;
  std::vector<Ttrialtimes> times;
  // choice, right, free, adjustable delay; af 2 and 20 in condition 1, 0 and 6 in condition 2.
  const auto add = [&](std::int32_t condition, int choice, bool right, bool free,
                       std::int32_t delay, std::optional<std::int64_t> choiceUs) {
    Trecordedtrial trial;
    trial.trialno = static_cast<std::int32_t>(session.trials.size()) + 1;
    trial.condition = condition;
    trial.choice = choice;
    trial.right = right;
    session.trials.push_back(trial);
    replayed.push_back({true, free, 0, delay, condition == 1 ? 2 : 0, condition == 1 ? 20 : 6});
    times.push_back({choiceUs, {}, {}, choiceUs ? std::optional<std::int64_t>(*choiceUs * 3) : std::nullopt});
  };
  add(1, 1, true, false, 10, 1'000'000);
  add(1, 2, false, false, 10, 3'000'000);
  add(1, 2, true, true, 9, 2'000'000);
  add(1, 1, true, true, 8, std::nullopt);
  add(1, 2, true, true, 8, 5'000'000);
  add(2, 1, false, true, 4, {});
  add(2, 1, true, true, 3, {});
  session.summaries.push_back({0, 7, 9});  // the runner's own count for condition 1

  const Tsessionanalysis analysis = AnalyseSession(session, &replayed, &times, 6);
  ASSERT_EQ(analysis.conditions.size(), 2u);
  const Tconditionanalysis& one = analysis.conditions[0];
  EXPECT_EQ(one.trials, 5);
  EXPECT_EQ(one.freeTrials, 3);
  EXPECT_EQ(one.forcedTrials, 2);
  EXPECT_EQ(one.freeAdjustable, 2);
  EXPECT_EQ(one.right, 4);
  EXPECT_EQ(one.pointsA, 7);
  EXPECT_EQ(one.pointsB, 9);
  EXPECT_EQ(one.af1, 2);
  EXPECT_EQ(one.af2, 20);
  EXPECT_EQ(one.medianChoiceUs, 2'500'000.0);
  EXPECT_EQ(one.medianTaskUs, 7'500'000.0);
  ASSERT_TRUE(one.indifference);
  EXPECT_DOUBLE_EQ(*one.indifference->point, 25.0 / 3.0);
  EXPECT_FALSE(one.indifference->enough);
  ASSERT_TRUE(one.rate);
  EXPECT_EQ(one.rate->kind, Tdiscountrate::Kind::kFitted);

  const Tconditionanalysis& two = analysis.conditions[1];
  EXPECT_EQ(two.firstTrial, 6);
  EXPECT_EQ(two.pointsA, 1) << "no summary: counted from the trials";
  EXPECT_EQ(two.pointsB, 0);
  EXPECT_EQ(two.af1, 1) << "a delay of 0 waits one second";
  EXPECT_EQ(two.medianChoiceUs, std::nullopt);

  const Tsessionanalysis bare = AnalyseSession(session, nullptr, nullptr, 6);
  EXPECT_EQ(bare.conditions[0].freeTrials, std::nullopt);
  EXPECT_EQ(bare.conditions[0].indifference, std::nullopt);
  EXPECT_EQ(bare.conditions[0].right, 4);
}

// Sessions of a hyperbolic discounter: two conditions of 45 free trials, fixed delays 2 and 20 s
// in one, 5 and 15 s in the other.
TEST(SessionAnalysis, TheFiguresGiveBackTheDiscountersOwn) {
  vantiro::testing::TempFolder folder;
  const std::string protocolPath = (folder / "modelo.txt").string();
  std::vector<Tblocktexts> blocks;
  for (int i = 0; i < 45; ++i) blocks.push_back(Block(true, true, "2", "20", "10"));
  for (int i = 0; i < 45; ++i) blocks.push_back(Block(true, true, "5", "15", "10", i == 0, i == 0));
  WriteFileReplacing(protocolPath, ProtocolBytes(blocks));

  struct Tcase {
    double k;
    int condition;     // 1: 2 and 20 s; 2: 5 and 15 s
    bool rateWithin;   // the reported k lies within a factor of 1.5 of the model's
  };
  const std::vector<Tcase> cases = {{0.05, 1, true}, {0.05, 2, false}, {0.2, 1, true},
                                    {0.2, 2, false}, {1.0, 1, false},  {1.0, 2, false}};
  for (const Tcase& c : cases) {
    SCOPED_TRACE("K " + std::to_string(c.k) + ", condition " + std::to_string(c.condition));
    Tsimulateoptions options;
    options.protocol = protocolPath;
    options.choose = {Tchoicerule::Kind::kDiscount, c.k};
    options.output = (folder / ("k" + std::to_string(c.k) + ".txt")).string();
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunSimulate(options, out, err), 0) << err.str();

    TextLineStore store;
    Tprotocol protocol(store);
    protocol.LoadProtocol(protocolPath);
    const Trecordfile record = ReadRecordOrJournal(*options.output, ReadWholeFile(*options.output));
    const Treplay replay = ReplayTitration(record, protocol);
    ASSERT_TRUE(replay.warnings.empty());
    const Tsessionanalysis analysis = AnalyseSession(record.sessions[0], &replay.sessions[0], nullptr);
    ASSERT_EQ(analysis.conditions.size(), 2u);
    const Tconditionanalysis& condition = analysis.conditions[c.condition - 1];
    ASSERT_EQ(condition.freeTrials, 45);
    const double af1 = c.condition == 1 ? 2 : 5;
    const double af2 = c.condition == 1 ? 20 : 15;
    ASSERT_TRUE(condition.indifference && condition.indifference->point);
    EXPECT_TRUE(condition.indifference->settled);
    const double d = *condition.indifference->point;
    EXPECT_NEAR(d, IndifferenceOfRate(c.k, af1, af2), 1.0);
    ASSERT_TRUE(condition.rate);
    if (condition.rate->kind == Tdiscountrate::Kind::kFitted) {
      EXPECT_NEAR(IndifferenceOfRate(condition.rate->k, af1, af2), d, 0.05);
    } else {
      // No k: the point then lies where the model says none fits, within a titration step.
      EXPECT_EQ(condition.rate->kind, Tdiscountrate::Kind::kBeyondAnyRate);
      EXPECT_LE(d, 2 * af1 * af2 / (af1 + af2));
    }
    if (c.rateWithin) {
      ASSERT_EQ(condition.rate->kind, Tdiscountrate::Kind::kFitted);
      EXPECT_FALSE(condition.rate->uncertain);
      EXPECT_LT(condition.rate->k, c.k * 1.5);
      EXPECT_GT(condition.rate->k, c.k / 1.5);
    } else if (condition.rate->kind == Tdiscountrate::Kind::kFitted) {
      EXPECT_TRUE(condition.rate->uncertain) << "k " << condition.rate->k;
    }
  }
}

}  // namespace
}  // namespace vantiro::cli
