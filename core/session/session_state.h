#pragma once
// The session state: one instance per run, from the creation of the experiment screen to the end
// of the program. Nothing resets it as a whole. All integers are signed 32-bit; the arrays hold
// moving numbers 1..5 at indexes 0..4.
#include <array>
#include <cstdint>

#include "protocol/trial_block.h"

namespace vantiro {

enum class Tphase : std::int32_t {
  phNone = 0,   // no trial yet
  phDelay = 1,  // an alternative was chosen; the number task starts when the delay expires
  phRight = 2,  // right answer; the feedback page shows when the blank page ends
  phNext = 3,   // the next block is to be loaded
  phWrong = 4,  // wrong answer; the miss is recorded and the next block loads when the blank ends
  phPause = 5,  // condition pause; the summary is recorded when it ends
};

inline constexpr int kNumbers = 5;
using Tfive = std::array<std::int32_t, kNumbers>;

// Start positions (page pixels) of the top-left corners of the five numbers.
inline constexpr Tfive kStartLeft = {344, 160, 528, 232, 464};
inline constexpr Tfive kStartTop = {96, 208, 208, 352, 352};

struct Tsession {
  std::int32_t trialno = 0;
  std::int32_t blockbase = 0;
  Ttrialblock block;
  std::int32_t ajuste = 0;
  std::int32_t delay = 0;
  std::int32_t ticks = 0;
  Tphase phase = Tphase::phNone;
  std::int32_t choice = 0;
  std::int32_t pairchoices = 0;
  std::int32_t pairfixed = 0;
  Tfive numbers{};
  std::int32_t addend1 = 0;
  std::int32_t addend2 = 0;
  std::int32_t targetsum = 0;
  std::int32_t picks = 0;
  std::int32_t firstpick = 0;
  std::int32_t secondpick = 0;
  Tfive dx{};
  Tfive dy{};
  Tfive left = kStartLeft;
  Tfive top = kStartTop;
  std::int32_t pointsA = 0;
  std::int32_t pointsB = 0;
  // The experimenter holds the session: the timers and the music stand, the clicks go unheard.
  bool paused = false;

  friend bool operator==(const Tsession&, const Tsession&) = default;
};

}  // namespace vantiro
