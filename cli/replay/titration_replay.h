#pragma once
// Replays a record's sessions through the session core with the protocol that was run (the
// blocks as they ran, where the timing file keeps them): the same sequencer as tobrin, given the
// recorded choices and answers in place of the participant, so that each trial's titration state
// is the runner's own.
#include <cstdint>
#include <vector>

#include "protocol/protocol.h"
#include "records/ran_blocks.h"
#include "records/record_file.h"

namespace vantiro::cli {

// What the titration stood at in one recorded trial, at the moment of its choice.
struct Treplayedtrial {
  // False when the replay stopped before this trial (the protocol failed or did not fit the
  // record); the other fields then say nothing.
  bool known = true;
  bool free = false;                  // both alternatives were offered
  std::int32_t ajuste = 0;            // the adjustment in force
  std::int32_t adjustableDelay = 0;   // ajubase + ajuste, at least 1: what B cost in this trial
  std::int32_t af1 = 0;               // the block's two fixed-delay options, as written
  std::int32_t af2 = 0;
  bool adjustableOffered = false;     // B was offered (alone or with A)
  // A free choice that opens a titration step's pair (the pair's first free choice).
  bool opensPair = false;

  friend bool operator==(const Treplayedtrial&, const Treplayedtrial&) = default;
};

struct Treplay {
  // One list per session of the record, one entry per complete trial, in the record's order.
  std::vector<std::vector<Treplayedtrial>> sessions;
  // Where the record and the protocol disagree (Portuguese, UTF-8).
  std::vector<Trecordwarning> warnings;
};

// All sessions of one record file run in one run of the program, so the adjustment and the pair
// counters carry over from one session to the next, as they do in tobrin.
Treplay ReplayTitration(const Trecordfile& record, Tprotocol& protocol);
// The same, each session replayed with the blocks it ran where ran holds them, and with the
// protocol file otherwise. Without a file (null), a session without its blocks is not replayed,
// nor any after it: their trials are not known.
Treplay ReplayTitration(const Trecordfile& record, Tprotocol* file, const Tranblocks& ran);

}  // namespace vantiro::cli
