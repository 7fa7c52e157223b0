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

// Free trials in whole titration steps: each delay a step of two trials, chosen AJUSTÁVEL below
// pivot and FIXO at or above it.
std::vector<Tfreechoice> Steps(const std::vector<std::int32_t>& delays, std::int32_t pivot) {
  std::vector<Tfreechoice> choices;
  for (const std::int32_t delay : delays) {
    const int choice = delay < pivot ? 2 : 1;
    choices.push_back({delay, choice, true});
    choices.push_back({delay, choice, false});
  }
  return choices;
}

std::vector<std::int32_t> Repeated(std::vector<std::int32_t> pattern, int times) {
  std::vector<std::int32_t> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), pattern.begin(), pattern.end());
  return all;
}

std::vector<std::int32_t> Joined(std::vector<std::int32_t> a, const std::vector<std::int32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Indifference, TheWindowTheIntervalAndTheSettlingRule) {
  struct Tcase {
    const char* what;
    std::vector<Tfreechoice> choices;
    std::int32_t needed;
    std::int32_t averaged;
    std::optional<double> point;
    bool enough;
    bool settled;
  };
  std::vector<Tfreechoice> lone = Steps(Repeated({4, 5}, 6), 5);
  lone.push_back({9, 2, true});  // opens a pair the condition does not complete
  std::vector<Tfreechoice> fixedOnly = Steps(Repeated({1}, 12), 1);
  const std::vector<Tcase> cases = {
      {"no free trial", {}, 12, 0, std::nullopt, false, false},
      {"a swing between 4 and 5 s: its middle", Steps(Repeated({4, 5}, 6), 5), 12, 12, 4.5, true,
       true},
      {"the same swing, window of 4", Steps(Repeated({4, 5}, 15), 5), 4, 4, 4.5, true, true},
      {"a lone trial opening a pair is left out", lone, 12, 12, 4.5, true, true},
      {"a window but not the trials before it", Steps(Repeated({4, 5}, 3), 5), 12, 12, 4.5, false,
       false},
      {"fewer than the window", Steps({9, 8}, 5), 12, 4, 8.5, false, false},
      {"2 s below the 12 before", Steps(Joined(Repeated({10}, 6), Repeated({7, 9}, 3)), 9), 12, 12,
       8.0, true, false},
      {"1 s below the 12 before", Steps(Joined(Repeated({10}, 6), Repeated({9, 9, 9, 10, 9, 8}, 1)),
                                        9),
       12, 12, 9.0, true, true},
      {"1.5 s below, but within 10 % of 20 s",
       Steps(Joined(Repeated({20}, 6), Repeated({18, 19}, 3)), 19), 12, 12, 18.5, true, true},
      {"always FIXO, held at 1 s", fixedOnly, 12, 12, 1.0, true, false},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.what);
    const Tindifference result = EstimateIndifference(c.choices, c.needed);
    EXPECT_EQ(result.averaged, c.averaged);
    EXPECT_EQ(result.point, c.point);
    EXPECT_EQ(result.enough, c.enough);
    EXPECT_EQ(result.settled, c.settled);
    if (!c.point) continue;
    // The interval: the point ± (half a step + the window's standard deviation).
    ASSERT_TRUE(result.spread && result.low && result.high);
    EXPECT_DOUBLE_EQ(*result.low, *c.point - 0.5 - *result.spread);
    EXPECT_DOUBLE_EQ(*result.high, *c.point + 0.5 + *result.spread);
  }
  // Twelve trials, six at 4 s and six at 5 s: a standard deviation of √(12 · 0.25 / 11).
  const Tindifference swing = EstimateIndifference(Steps(Repeated({4, 5}, 6), 5), 12);
  EXPECT_NEAR(*swing.spread, std::sqrt(3.0 / 11.0), 1e-12);
  EXPECT_EQ(swing.earlier, 4.5);
}

TEST(DiscountRate, TheVerdictsFollowFromThePointsInterval) {
  using Kind = Tdiscountrate::Kind;
  struct Tcase {
    Tpointinterval d;
    double af1;
    double af2;
    Kind kind;
    bool k;      // a k at the point
    bool kLow;   // a k at the interval's upper end
    bool kHigh;  // a k at its lower end
    bool uncertain;
  };
  // 2 and 20 s: mean 11, harmonic mean 3.64; 5 and 15 s: mean 10, harmonic mean 7.5.
  const std::vector<Tcase> cases = {
      {{8.5, 8.0, 9.0}, 2, 20, Kind::kFitted, true, true, true, false},   // k within 1.5×
      {{7.5, 6.0, 9.0}, 2, 20, Kind::kFitted, true, true, true, true},    // more than 3×
      {{10.5, 9.5, 11.5}, 2, 20, Kind::kFitted, true, false, true, true},  // reaches the mean
      {{11.5, 10.5, 12.5}, 2, 20, Kind::kFitted, false, false, true, true},
      {{12.0, 11.0, 13.0}, 2, 20, Kind::kNoDiscounting, false, false, false, false},
      {{3.5, 3.0, 4.0}, 2, 20, Kind::kFitted, false, true, false, true},  // reaches the harmonic
      {{3.0, 2.0, 3.6363636363}, 2, 20, Kind::kBeyondAnyRate, false, false, false, false},
      // The model's point at K = 0.5 is 7.92 s: a titration between 7 and 8 s is no proof that no
      // k fits.
      {{7.5, 6.5, 8.5}, 5, 15, Kind::kFitted, false, true, false, true},
      {{9.0, 7.0, 11.0}, 5, 15, Kind::kFitted, true, false, false, true},  // any k
      {{8.0, 7.0, 9.0}, 8, 8, Kind::kEqualDelays, false, false, false, false},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(std::to_string(c.d.point) + " s from " + std::to_string(c.d.low) + " to " +
                 std::to_string(c.d.high) + " against " + std::to_string(c.af1) + " and " +
                 std::to_string(c.af2));
    const Tdiscountrate rate = SolveDiscountRate(c.d, c.af1, c.af2);
    ASSERT_EQ(rate.kind, c.kind);
    EXPECT_EQ(rate.k.has_value(), c.k);
    EXPECT_EQ(rate.kLow.has_value(), c.kLow);
    EXPECT_EQ(rate.kHigh.has_value(), c.kHigh);
    EXPECT_EQ(rate.uncertain, c.uncertain);
    // Each k gives its own delay back through the model.
    if (rate.k) {
      EXPECT_NEAR(IndifferenceOfRate(*rate.k, c.af1, c.af2), c.d.point, 1e-6);
    }
    if (rate.kLow) {
      EXPECT_NEAR(IndifferenceOfRate(*rate.kLow, c.af1, c.af2), c.d.high, 1e-6);
    }
    if (rate.kHigh) {
      EXPECT_NEAR(IndifferenceOfRate(*rate.kHigh, c.af1, c.af2), c.d.low, 1e-6);
    }
  }
  // The model's own rates come back from their points.
  for (const double k : {0.02, 0.2, 1.0}) {
    EXPECT_NEAR(*RateOfIndifference(IndifferenceOfRate(k, 2, 20), 2, 20), k, k * 1e-6);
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

  for (const double k : {0.05, 0.2, 1.0}) {
    Tsimulateoptions options;
    options.protocol = protocolPath;
    options.choose = {Tchoicerule::Kind::kDiscount, k};
    options.output = (folder / ("k" + std::to_string(k) + ".txt")).string();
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
    for (const int index : {1, 2}) {
      SCOPED_TRACE("K " + std::to_string(k) + ", condition " + std::to_string(index));
      const Tconditionanalysis& condition = analysis.conditions[index - 1];
      ASSERT_EQ(condition.freeTrials, 45);
      const double af1 = index == 1 ? 2 : 5;
      const double af2 = index == 1 ? 20 : 15;
      const double model = IndifferenceOfRate(k, af1, af2);
      ASSERT_TRUE(condition.indifference && condition.indifference->point);
      const Tindifference& point = *condition.indifference;
      EXPECT_TRUE(point.settled);
      // The staircase swings between the two whole seconds around the model's point: the point
      // lies within half a step of it, and its interval holds it.
      EXPECT_NEAR(*point.point, model, 0.5);
      EXPECT_LE(*point.low, model);
      EXPECT_GE(*point.high, model);
      // The interval of k then holds the model's K, open where the interval of the point
      // reaches the harmonic mean.
      ASSERT_TRUE(condition.rate);
      ASSERT_EQ(condition.rate->kind, Tdiscountrate::Kind::kFitted);
      if (condition.rate->kLow) {
        EXPECT_LE(*condition.rate->kLow, k);
      }
      if (condition.rate->kHigh) {
        EXPECT_GE(*condition.rate->kHigh, k);
      }
      if (condition.rate->k) {
        EXPECT_NEAR(IndifferenceOfRate(*condition.rate->k, af1, af2), *point.point, 0.05);
      }
    }
  }
}

}  // namespace
}  // namespace vantiro::cli
