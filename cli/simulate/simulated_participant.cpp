#include "simulate/simulated_participant.h"

#include <algorithm>
#include <cmath>

#include "session/session_times.h"

namespace vantiro::cli {
namespace {

bool Moves(const Tsession& state, int i) { return state.dx[i] != 0 || state.dy[i] != 0; }

// The wait the fixed alternative imposes for a drawn option: a delay of 0 or below lasts the
// least, one sequencer tick.
std::int32_t FixedWait(std::int32_t option) { return sessiontimes::Waited(option); }

}  // namespace

double DiscountedValue(double k, std::int32_t delay) {
  return 1.0 / (1.0 + k * static_cast<double>(delay));
}

std::array<int, 2> AnswerPair(const Tsession& state, bool right) {
  std::array<int, 2> fallback{};
  for (int i = 0; i < kNumbers; ++i) {
    for (int j = i + 1; j < kNumbers; ++j) {
      if (!Moves(state, i) || !Moves(state, j)) continue;
      if (fallback[0] == 0) fallback = {i + 1, j + 1};
      const bool sums = state.numbers[i] + state.numbers[j] == state.targetsum;
      if (sums == right) return {i + 1, j + 1};
    }
  }
  return fallback;
}

Tsimulatedparticipant::Tsimulatedparticipant(Tchoicerule rule, double accuracy,
                                             std::uint64_t seed)
    : rule_(rule), accuracy_(accuracy), draws_(seed ^ 0x9E3779B97F4A7C15ULL) {}

double Tsimulatedparticipant::Draw() {
  return static_cast<double>(draws_.Next()) / 4294967296.0;
}

int Tsimulatedparticipant::Choose(const Theadlessscreen& screen, const Tsession& state) {
  const bool a = screen.Offered(1);
  const bool b = screen.Offered(2);
  if (a && b) return ChooseFreely(state);
  if (a) return 1;
  if (b) return 2;
  return 0;
}

int Tsimulatedparticipant::ChooseFreely(const Tsession& state) {
  using Kind = Tchoicerule::Kind;
  int alt = 1;
  switch (rule_.kind) {
    case Kind::kFixed:
      alt = 1;
      break;
    case Kind::kAdjustable:
      alt = 2;
      break;
    case Kind::kAlternate:
      alt = lastFree_ == 1 ? 2 : 1;
      break;
    case Kind::kRandom:
      alt = Draw() < rule_.parameter ? 2 : 1;
      break;
    case Kind::kDiscount: {
      // The fixed delay is one of its two options, each drawn half the time.
      const double fixed = (DiscountedValue(rule_.parameter, FixedWait(state.block.af1)) +
                            DiscountedValue(rule_.parameter, FixedWait(state.block.af2))) /
                           2.0;
      const double adjustable = DiscountedValue(rule_.parameter, AdjustableDelay(state));
      if (rule_.noise > 0.0 && rule_.parameter > 0.0) {
        // Near the indifference point D a value moves by K·V² per second of delay (V the fixed
        // alternative's value, which D's equals): this scale makes the noise S seconds of delay.
        const double scale = rule_.noise * rule_.parameter * fixed * fixed;
        const double adjustableChance = 1.0 / (1.0 + std::exp((fixed - adjustable) / scale));
        alt = Draw() < adjustableChance ? 2 : 1;
      } else {
        alt = adjustable > fixed ? 2 : 1;
      }
      break;
    }
  }
  lastFree_ = alt;
  return alt;
}

int Tsimulatedparticipant::Pick(const Theadlessscreen&, const Tsession& state) {
  if (state.picks == 0) {
    // A new task: decide now whether this answer is right, and which two numbers make it.
    plan_ = AnswerPair(state, Draw() < accuracy_);
    return plan_[0];
  }
  return plan_[1];
}

}  // namespace vantiro::cli
