#include "session/session_watch.h"

#include "session/screen.h"
#include "session/sequencer.h"

namespace vantiro {

Tsessionwatch::Tsessionwatch(const Tsession& state) : state_(state) {}

void Tsessionwatch::Start(std::string participant, Tstamp startedAt) {
  started_ = true;
  participant_ = std::move(participant);
  startedAt_ = std::move(startedAt);
  page_ = pages::kInst;
  trial_ = 0;
  condition_ = 1;
  current_ = {};
  answered_.clear();
  delays_.clear();
  conditionStarts_.clear();
  ended_ = false;
  stop_.reset();
  Changed();
}

std::int32_t Tsessionwatch::AdjustableNow() const { return AdjustableDelay(state_); }

void Tsessionwatch::TrialInForce(std::int32_t trialno) {
  trial_ = trialno;
  current_ = {trialno, 0, 0, false};
  stop_.reset();
  Changed();
}

void Tsessionwatch::Happened(const Tsessionevent& event) {
  namespace ev = sessionevents;
  if (event.name != ev::kHold && event.name != ev::kResume) stop_.reset();
  if (event.name == ev::kInstructionsClick) {
    // A second session in the same run starts its trials again from 1.
    answered_.clear();
    delays_.clear();
    conditionStarts_.clear();
    condition_ = 1;
    ended_ = false;
  } else if (event.name == ev::kChoice) {
    current_.choice = state_.choice;
  } else if (event.name == ev::kDelayStart) {
    current_.delay = state_.delay;
  } else if (event.name == ev::kAnswer) {
    current_.right = event.detail.starts_with(ev::kRight);
    answered_.push_back(current_);
  } else if (event.name == ev::kPauseStart) {
    ++condition_;
    // The pause comes once the next trial's block is in force.
    conditionStarts_.push_back(event.trial);
  } else if (event.name == ev::kSessionEnd) {
    ended_ = true;
  }
  Changed();
}

void Tsessionwatch::PageAsked(std::string_view page) {
  page_ = page;
  stop_.reset();
  Changed();
}

void Tsessionwatch::Stopped(const Tsessionstop& stop) {
  stop_ = stop;
  Changed();
}

void Tsessionwatch::Changed() {
  // The trial's block and any reset it makes are in force by the time its first page is asked,
  // so the last value noted while the trial is in force is the one its choice meets.
  if (trial_ >= 1) {
    if (delays_.empty() || delays_.back().trial != trial_) delays_.push_back({trial_, 0});
    delays_.back().delay = AdjustableNow();
    delays_.back().offered = state_.block.mostraaju;
  }
  if (changed_) changed_();
}

}  // namespace vantiro
