#pragma once
// What the experimenter follows of a session while it runs, gathered from the sequencer's events:
// the page the participant sees, the trial and condition in force, each answered trial's choice,
// delay and answer, the adjustable delay of every trial so far, and whether the session is held
// or over. At each event it reads what the event leaves in the session state (the choice, the
// delay, the adjustable delay, the points, the hold), and changes nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clock/clock.h"
#include "session/session_events.h"
#include "session/session_state.h"

namespace vantiro {

// A trial once answered.
struct Twatchedtrial {
  std::int32_t trial = 0;
  std::int32_t choice = 0;  // 1 = A (fixed), 2 = B (adjustable)
  std::int32_t delay = 0;   // the wait, in seconds, as the sequencer counted it
  bool right = false;
};

// The adjustable delay that a choice of B gave, or would give, in a trial.
struct Tdelaypoint {
  std::int32_t trial = 0;
  std::int32_t delay = 0;
  // The trial offers B: otherwise the delay is what B would have cost, offered to nobody.
  bool offered = true;
};

class Tsessionwatch final : public Tsessionevents {
 public:
  explicit Tsessionwatch(const Tsession& state);

  // A session was started from the setup window: what was followed before is forgotten, and the
  // participant sees the instructions.
  void Start(std::string participant, Tstamp startedAt);
  // Told after every change of what the watch holds.
  void SetChanged(std::function<void()> changed) { changed_ = std::move(changed); }

  bool Started() const { return started_; }
  // As typed in the setup window (Windows-1252 bytes), and when the session was started.
  const std::string& Participant() const { return participant_; }
  const Tstamp& StartedAt() const { return startedAt_; }
  // The page the participant sees, as the core names it; empty before a start.
  const std::string& Page() const { return page_; }
  // The trial in force (0 before the first) and its condition (from 1; each condition pause
  // begins the next).
  std::int32_t Trial() const { return trial_; }
  std::int32_t Condition() const { return condition_; }
  const std::vector<Twatchedtrial>& Answered() const { return answered_; }
  // One point for each trial that came in force, in order.
  const std::vector<Tdelaypoint>& Delays() const { return delays_; }
  // The first trial of each condition after the first, in order: a condition pause began before
  // it.
  const std::vector<std::int32_t>& ConditionStarts() const { return conditionStarts_; }
  // The adjustable delay a choice of B would give now, and the points of the condition in force.
  std::int32_t AdjustableNow() const;
  std::int32_t PointsA() const { return state_.pointsA; }
  std::int32_t PointsB() const { return state_.pointsB; }
  bool Paused() const { return state_.paused; }
  // The end page shows: the protocol has no further block.
  bool Ended() const { return ended_; }
  // A failure stopped the session, and it has not moved on since (no trial came in force, no
  // page was asked for and neither the participant nor a timer did anything; a hold and its end
  // change nothing in a stop). Nothing before a start, or once the session moved on.
  const std::optional<Tsessionstop>& Stop() const { return stop_; }

  void TrialInForce(std::int32_t trialno) override;
  void Happened(const Tsessionevent& event) override;
  void PageAsked(std::string_view page) override;
  void Stopped(const Tsessionstop& stop) override;

 private:
  // Notes the adjustable delay of the trial in force, then tells of the change.
  void Changed();

  const Tsession& state_;
  std::function<void()> changed_;
  bool started_ = false;
  std::string participant_;
  Tstamp startedAt_;
  std::string page_;
  std::int32_t trial_ = 0;
  std::int32_t condition_ = 1;
  Twatchedtrial current_;
  std::vector<Twatchedtrial> answered_;
  std::vector<Tdelaypoint> delays_;
  std::vector<std::int32_t> conditionStarts_;
  bool ended_ = false;
  std::optional<Tsessionstop> stop_;
};

}  // namespace vantiro
