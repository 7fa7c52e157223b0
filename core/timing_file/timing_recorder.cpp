/*
 * Turns the session's callbacks into timing log rows, choosing a time and a source for each.
 * Sequencer events and blocks go through the private AddRow, which prefers the input time that a
 * Tinputtime holds for its scope; errors, stops and session starts read the clock directly, and
 * pages bring their own time. The trial in force is remembered for the rows whose callers name no
 * trial.
 */
#include "timing_file/timing_recorder.h"

#include "text/cp1252.h"

namespace vantiro {
namespace {

// The events after which the rows so far must survive a crash.
bool EndsStep(std::string_view event) {
  return event == sessionevents::kAnswer || event == sessionevents::kPauseEnd ||
         event == sessionevents::kSessionEnd;
}

}  // namespace

Ttimingrecorder::Ttimingrecorder(Ttiminglog& log, const Tmonotonicclock& clock,
                                 std::string_view ownSource)
    : log_(log), clock_(clock), ownSource_(ownSource) {}

void Ttimingrecorder::StartSession(std::string_view startedAt) {
  // Rows before the new session's first trial would otherwise carry the last trial of the session
  // before.
  trial_ = 0;
  log_.StartSession(clock_.NowNs(), ownSource_, startedAt);
  log_.CompleteStep();
}

void Ttimingrecorder::SetInputTime(std::int64_t ns, std::string_view source) {
  inputNs_ = ns;
  inputSource_ = source;
}

void Ttimingrecorder::ClearInputTime() { inputNs_.reset(); }

void Ttimingrecorder::PageShown(std::string_view name, std::int64_t ns,
                                std::string_view source) {
  log_.AddRow(trial_, timingevents::kPage, ns, source, Cp1252ToUtf8(name));
}

void Ttimingrecorder::Error(std::string_view utf8Text) {
  log_.AddRow(trial_, timingevents::kError, clock_.NowNs(), ownSource_, utf8Text);
  log_.CompleteStep();
}

void Ttimingrecorder::TrialInForce(std::int32_t trialno) { trial_ = trialno; }

void Ttimingrecorder::BlockInForce(std::int32_t trialno, std::string_view lines) {
  AddRow(trialno, timingevents::kBlock, Cp1252ToUtf8(lines));
}

void Ttimingrecorder::Happened(const Tsessionevent& event) {
  // An event with trial 0 leaves the remembered trial alone, yet its own row gets an empty trial
  // field.
  if (event.trial != 0) trial_ = event.trial;
  AddRow(event.trial, event.name, event.detail);
  // The row goes in first, so that the completed step includes it.
  if (EndsStep(event.name)) log_.CompleteStep();
}

void Ttimingrecorder::Stopped(const Tsessionstop& stop) {
  // Block 3 with no failed line and the text "x" gives "3;;x"; both separators stay.
  std::string detail = std::to_string(stop.block) + ";";
  if (stop.line != 0) detail += std::to_string(stop.line);
  detail += ";";
  detail += stop.text;
  log_.AddRow(trial_, timingevents::kStopped, clock_.NowNs(), ownSource_, detail);
  log_.CompleteStep();
}

void Ttimingrecorder::AddRow(std::int32_t trial, std::string_view event, std::string_view detail) {
  if (inputNs_) {
    log_.AddRow(trial, event, *inputNs_, inputSource_, detail);
  } else {
    log_.AddRow(trial, event, clock_.NowNs(), ownSource_, detail);
  }
}

Tinputtime::Tinputtime(Ttimingrecorder* recorder, std::int64_t ns, std::string_view source)
    : recorder_(recorder) {
  if (recorder_ != nullptr) recorder_->SetInputTime(ns, source);
}

// Clearing does not bring back an earlier time, so an inner Tinputtime also ends the outer one's.
Tinputtime::~Tinputtime() {
  if (recorder_ != nullptr) recorder_->ClearInputTime();
}

}  // namespace vantiro
