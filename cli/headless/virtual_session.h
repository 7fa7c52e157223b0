#pragma once
// A tobrin session without windows: the session core's own sequencer, driven on virtual time by
// a participant that clicks after a reaction time and by the screen's two timers. Every call the
// screen would make into the core is made here in the same order, at the virtual moment it would
// come.
#include <QDateTime>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "headless/headless_screen.h"
#include "headless/participant.h"
#include "headless/virtual_clock.h"
#include "headless/virtual_time.h"
#include "protocol/protocol.h"
#include "random/random.h"
#include "record/session_record.h"
#include "session/sequencer.h"
#include "timing_file/timing_log.h"
#include "timing_file/timing_recorder.h"

namespace vantiro::cli {

// One call into the session core.
struct Tcorecall {
  enum class Kind { kStartTrials, kChoose, kTick, kPickNumber, kMoveNumbers };
  std::int64_t ms = 0;
  Kind kind = Kind::kTick;
  int arg = 0;  // the alternative or the number; 0 for the others

  friend bool operator==(const Tcorecall&, const Tcorecall&) = default;
};

// One trial that reached its answer.
struct Ttrialreport {
  std::int32_t trialno = 0;
  std::int32_t choice = 0;  // 1 fixed, 2 adjustable
  std::int32_t delay = 0;   // as the record's delay line writes it
  bool right = false;
  std::int32_t adjustableAfter = 0;  // the adjustable delay in force once the trial was over
};

struct Tsessionoutcome {
  enum class Kind {
    kEnded,    // the end page showed
    kFailed,   // the core failed, as tobrin's error box would show
    kStuck,    // the participant could not go on (nothing to choose, too few moving numbers)
    kTooLong,  // the virtual time passed the limit
  };
  Kind kind = Kind::kEnded;
  std::string message;  // UTF-8; for kFailed the error box's text
  std::vector<Ttrialreport> trials;
};

class Tvirtualsession {
 public:
  // The session begins (virtual time 0) at start, in local time.
  Tvirtualsession(Tprotocol& protocol, Tsessionrecord& record, Trandom& random, QDateTime start,
                  std::int64_t reactionMs);

  // The clock the record's lines are stamped with.
  const Tclock& Clock() const { return clock_; }
  std::int64_t NowMs() const { return time_.now; }
  const Tsession& State() const { return sequencer_.state; }
  // Every call made into the core so far, when asked to keep them.
  void KeepCalls(bool keep) { keepCalls_ = keep; }
  const std::vector<Tcorecall>& Calls() const { return calls_; }
  // From now on the session's times go into log, on the virtual clock (source "virtual"): each
  // run starts a session of it, the clicks take the moment the participant clicks, the pages
  // the moment they show, and a failure its error box's text.
  void KeepTimes(Ttiminglog& log);

  // The instruction page shows now; the participant clicks it after the reaction time, and the
  // session runs until it ends, fails, gets stuck or passes limitMs of virtual time. Another run
  // continues the same session state, as a second start in the same run of tobrin does.
  Tsessionoutcome Run(Tparticipant& participant, std::int64_t limitMs);

 private:
  void Call(Tcorecall::Kind kind, int arg);

  Tvirtualtime time_;
  Theadlessscreen screen_;
  Tvirtualclock clock_;
  Tsequencer sequencer_;
  Tvirtualmonotonic monotonic_{time_};
  std::unique_ptr<Ttimingrecorder> recorder_;
  std::int64_t reactionMs_;
  bool keepCalls_ = false;
  std::vector<Tcorecall> calls_;
};

// A week of virtual time: no real session waits that long.
inline constexpr std::int64_t kSessionLimitMs = 7LL * 24 * 3600 * 1000;

}  // namespace vantiro::cli
