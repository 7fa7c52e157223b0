#pragma once
// A session of the core on virtual time, without Qt: the core's sequencer, driven by a
// participant that clicks after a reaction time and by the headless screen's two timers, the
// timing file kept on the virtual clock. The calls into the core come in the order and at the
// virtual moments of vantiro simulate's session (cli/headless/virtual_session.h, which needs Qt
// for the record's regional clock); only the record's clock differs (calendar_clock.h).
#include <cstdint>
#include <string>

#include "headless/headless_screen.h"
#include "headless/participant.h"
#include "headless/virtual_time.h"
#include "protocol/protocol.h"
#include "random/random.h"
#include "record/session_record.h"
#include "session/sequencer.h"
#include "virtual_session/calendar_clock.h"
#include "timing_file/timing_log.h"
#include "timing_file/timing_recorder.h"

namespace vantiro::web {

struct Trunoutcome {
  enum class Kind {
    kEnded,    // the end page showed
    kFailed,   // the core failed, as tobrin's error box would show
    kStuck,    // the participant could not go on (nothing to choose, nothing to click)
    kTooLong,  // the virtual time passed the limit
  };
  Kind kind = Kind::kEnded;
  std::string message;  // for kFailed, the error box's text (UTF-8)
};

class Tvirtualrun {
 public:
  // The session begins (virtual time 0) at start, in seconds from 1970-01-01 00:00:00; its
  // times go into timing.
  Tvirtualrun(Tprotocol& protocol, Tsessionrecord& record, Ttiminglog& timing, Trandom& random,
              std::int64_t start, std::int64_t reactionMs);

  // The clock the record's lines are stamped with.
  const Tclock& Clock() const { return clock_; }
  std::int64_t NowMs() const { return time_.now; }

  // The instruction page shows now; the participant clicks it after the reaction time, and the
  // session runs until it ends, fails, gets stuck or passes limitMs of virtual time.
  Trunoutcome Run(cli::Tparticipant& participant, std::int64_t limitMs);

 private:
  enum class Call { kStartTrials, kChoose, kTick, kPickNumber, kMoveNumbers };
  void Make(Call call, int arg);

  cli::Tvirtualtime time_;
  cli::Theadlessscreen screen_;
  Tcalendarclock clock_;
  Tsequencer sequencer_;
  cli::Tvirtualmonotonic monotonic_{time_};
  Ttimingrecorder recorder_;
  std::int64_t reactionMs_;
};

}  // namespace vantiro::web
