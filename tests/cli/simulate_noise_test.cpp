// The simulated discounter with --noise S: its chance of choosing AJUSTÁVEL, that its seed gives
// its sessions, and that without noise it is the chooser without variation, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "command_line/dispatch.h"
#include "files/file_write.h"
#include "headless/headless_screen.h"
#include "headless/virtual_time.h"
#include "protocol_bytes.h"
#include "session/session_state.h"
#include "simulate/choice_rule.h"
#include "simulate/simulated_participant.h"
#include "temp_folder.h"

namespace vantiro::cli {
namespace {

using vantiro::testing::Block;
using vantiro::testing::ProtocolBytes;

// How often the discounter takes AJUSTÁVEL at an adjustable delay against a fixed 10 s, of n
// free choices.
double AdjustableShare(double k, double noise, std::int32_t delay, int n) {
  Tvirtualtime time;
  Theadlessscreen screen(time);  // both alternatives offered
  Tsession state;
  state.block.af1 = 10;
  state.block.af2 = 10;
  state.block.ajubase = delay;
  Tsimulatedparticipant participant({Tchoicerule::Kind::kDiscount, k, noise}, 1.0, 7);
  int adjustable = 0;
  for (int i = 0; i < n; ++i) adjustable += participant.Choose(screen, state) == 2 ? 1 : 0;
  return static_cast<double>(adjustable) / n;
}

// With K small the values are nearly linear in the delay: the chance is the logistic function of
// (10 s - d)/S, so S is the spread of the choices in seconds of delay.
TEST(NoisyDiscounter, TheChanceOfAdjustableIsLogisticInTheDelay) {
  constexpr int kDraws = 20000;  // a standard error of 0.0035 at most
  for (const double noise : {1.0, 2.0}) {
    for (const std::int32_t delay : {7, 9, 10, 11, 13}) {
      SCOPED_TRACE("S " + std::to_string(noise) + ", delay " + std::to_string(delay));
      const double logistic = 1.0 / (1.0 + std::exp((delay - 10) / noise));
      EXPECT_NEAR(AdjustableShare(0.01, noise, delay, kDraws), logistic, 0.02);
    }
  }
  // Without noise, the higher value always: AJUSTÁVEL below 10 s, FIXO at and above.
  EXPECT_EQ(AdjustableShare(0.01, 0.0, 9, 100), 1.0);
  EXPECT_EQ(AdjustableShare(0.01, 0.0, 10, 100), 0.0);
}

struct Tsimulation {
  Tsimulation() {
    std::vector<Tblocktexts> blocks(40, Block(true, true, "2", "20", "11"));
    WriteFileReplacing(protocol, ProtocolBytes(blocks));
  }

  // The record of a session of vantiro simulate with these options.
  std::string Record(const std::vector<std::string>& options) {
    const std::string record = (folder / ("s" + std::to_string(++runs) + ".txt")).string();
    std::vector<std::string> words = {"simulate", protocol, "-o", record,
                                      "--start", "2026-01-05T10:00:00"};
    words.insert(words.end(), options.begin(), options.end());
    std::ostringstream out;
    std::ostringstream errors;
    status = RunVantiro(words, out, errors);
    err = errors.str();
    // The titration from the lines simulate prints: each trial's choice and the adjustable delay
    // after it (the fixed delay drawn is the session's own draw, which the seed steers too).
    titration.clear();
    std::istringstream lines(out.str());
    std::string line;
    std::getline(lines, line);  // the heads
    while (std::getline(lines, line) && line.rfind("Duração", 0) != 0) {
      std::istringstream words(line);
      std::vector<std::string> cells;
      for (std::string cell; words >> cell;) cells.push_back(cell);
      if (cells.size() == 5) titration += cells[1] + " " + cells[4] + "\n";
    }
    return status == 0 ? ReadWholeFile(record) : std::string();
  }

  vantiro::testing::TempFolder folder;
  std::string protocol = (folder / "duas.txt").string();
  int runs = 0;
  int status = 0;
  std::string err;
  std::string titration;
};

TEST(NoisyDiscounter, ItsSeedGivesItsSession) {
  Tsimulation s;
  const std::vector<std::string> noisy = {"--choose", "discount:0.2", "--noise", "1"};
  auto with = [](std::vector<std::string> options, const std::string& seed) {
    options.insert(options.end(), {"--seed", seed});
    return options;
  };
  const std::string one = s.Record(with(noisy, "1"));
  ASSERT_FALSE(one.empty()) << s.err;
  const std::string titration = s.titration;
  ASSERT_EQ(std::count(titration.begin(), titration.end(), '\n'), 40);
  EXPECT_EQ(s.Record(with(noisy, "1")), one) << "the same seed, the same session";
  // Other seeds, other choices and another titration.
  for (const char* seed : {"2", "3"}) {
    s.Record(with(noisy, seed));
    EXPECT_NE(s.titration, titration) << seed;
  }
  // Without noise every seed gives the same titration, and --noise 0 is the chooser without
  // variation, byte for byte (its answers drawn as before).
  const std::vector<std::string> plain = {"--choose", "discount:0.2", "--accuracy", "0.5"};
  const std::string without = s.Record(with(plain, "4"));
  const std::string steady = s.titration;
  std::vector<std::string> zero = plain;
  zero.insert(zero.end(), {"--noise", "0"});
  EXPECT_EQ(s.Record(with(zero, "4")), without);
  s.Record(with(plain, "5"));
  EXPECT_EQ(s.titration, steady);
}

TEST(NoisyDiscounter, OnlyTheDiscounterTakesNoise) {
  Tsimulation s;
  EXPECT_EQ(s.Record({"--choose", "random:0.5", "--noise", "1"}), "");
  EXPECT_EQ(s.status, 2);
  EXPECT_NE(s.err.find("vantiro: --noise só vale com --choose discount:K\n"), std::string::npos)
      << s.err;
  EXPECT_EQ(s.Record({"--choose", "discount:0.2", "--noise", "-1"}), "");
  EXPECT_NE(s.err.find("o valor de --noise deve ser um número de 0 para cima: \"-1\""),
            std::string::npos)
      << s.err;
}

}  // namespace
}  // namespace vantiro::cli
