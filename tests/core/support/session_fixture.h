#pragma once
// A session without windows: a protocol built block by block, the record, a recording screen, a
// scripted generator and a fixed clock, with the sequencer working on them, and the moves of a
// participant and of the timers as small steps.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "protocol/protocol.h"
#include "protocol/text_line_store.h"
#include "record/session_record.h"
#include "session/sequencer.h"
#include "fixed_clock.h"
#include "recording_screen.h"
#include "scripted_random.h"

namespace vantiro::testing {

// The seven texts of a block; the delays as numbers.
inline Tblocktexts Block(bool offerA, bool offerB, int af1, int af2, int ajubase,
                         bool resetat = false, bool encerra = false) {
  auto flag = [](bool set) { return std::string(set ? "sim" : "nao"); };
  return {flag(offerA), flag(offerB), std::to_string(af1), std::to_string(af2),
          std::to_string(ajubase), flag(resetat), flag(encerra)};
}

// The draws of one number task: the five numbers, the positions (1..5) of the two addends, and
// the ten steps dx1, dy1, ..., dx5, dy5 (-10..9).
inline std::vector<std::int32_t> TaskDraws(const Tfive& numbers, int p, int q,
                                           const std::array<int, 10>& steps) {
  std::vector<std::int32_t> draws(numbers.begin(), numbers.end());
  draws.push_back(p - 1);
  draws.push_back(q - 1);
  for (int step : steps) draws.push_back(step + 10);
  return draws;
}

// Every number moves one pixel right and one down per motion step.
inline constexpr std::array<int, 10> kAllMove = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

class SessionTest : public ::testing::Test {
 protected:
  TextLineStore store;
  Tprotocol protocol{store};
  Tsessionrecord record;
  RecordingScreen screen;
  ScriptedRandom random;
  FixedClock clock;
  Tsequencer seq{protocol, record, screen, random, clock};
  std::int64_t blocks = 0;

  void TearDown() override { EXPECT_EQ(random.Left(), 0u) << "scripted draws left unused"; }

  void AddBlock(const Tblocktexts& texts) { protocol.AppendBlock(++blocks, texts); }

  // The lines appended to the record from line `from` (0 = the product line) on.
  std::vector<std::string> LinesFrom(std::int64_t from) const {
    std::vector<std::string> lines;
    for (std::int64_t i = from; i < record.LineCount(); ++i) lines.push_back(record.LineAt(i));
    return lines;
  }

  void Ticks(int n) {
    for (int i = 0; i < n; ++i) seq.Tick();
  }

  // Ticks while the sequencer timer runs (at most a generous number of times).
  void TickWhileRunning() {
    for (int guard = 0; screen.tickRunning && guard < 1000; ++guard) seq.Tick();
    ASSERT_FALSE(screen.tickRunning) << "the sequencer timer never stopped";
  }

  // Chooses an alternative (the fixed delay drawn as af1) and waits until the task starts with
  // the numbers 1, 2, 3, 4, 5 and the addends at positions 1 and 2 (sum 3), every number moving.
  void ChooseAndStartTask(int alt) {
    if (alt == 1) random.Push({0});
    seq.Choose(alt);
    random.Push(TaskDraws({1, 2, 3, 4, 5}, 1, 2, kAllMove));
    TickWhileRunning();
    ASSERT_EQ(screen.page, "eloA");
  }

  // Picks numbers 1 and 2 (right: 1 + 2 = 3) or 1 and 3 (wrong: 1 + 3 = 4).
  void Answer(bool right) {
    seq.PickNumber(1);
    seq.PickNumber(right ? 2 : 3);
  }

  // A whole trial: choice, wait, task, answer, then the blank and feedback pages and any
  // condition pause, until the choice page or the end page shows.
  void PlayTrial(int alt, bool right = true) {
    ChooseAndStartTask(alt);
    Answer(right);
    TickWhileRunning();
  }
};

}  // namespace vantiro::testing
