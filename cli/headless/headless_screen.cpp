/*
 * Stands in for the window: page and cover calls update the state a participant reads, timer calls
 * pass on the current virtual time, and media calls do nothing. Page times reach the recorder in
 * two steps, queued when shown and reported when painted.
 */
#include "headless/headless_screen.h"

namespace vantiro::cli {

void Theadlessscreen::ShowPage(std::string_view name) {
  page_ = name;
  ++pagesShown_;
  // Queued only while a recorder is set; Painted relies on this and uses the pointer untested.
  if (recorder_ != nullptr) unpainted_.emplace_back(name);
}

void Theadlessscreen::Painted() {
  for (const std::string& name : unpainted_) {
    // Pages from one handler all get the same moment, in nanoseconds.
    recorder_->PageShown(name, time_.now * kNsPerMs, timingsources::kVirtual);
  }
  unpainted_.clear();
}

void Theadlessscreen::SetCover(int alt, bool covered) { covered_[alt - 1] = covered; }

void Theadlessscreen::SetPoints(int, std::int32_t) {}

void Theadlessscreen::SetTaskBackground(std::string_view) {}

void Theadlessscreen::SetQuestion(std::string_view) {}

void Theadlessscreen::SetNumberPicture(int, std::string_view) {}

void Theadlessscreen::MoveNumber(int, std::int32_t, std::int32_t) {}

void Theadlessscreen::PlaySound(std::string_view) {}

void Theadlessscreen::StartMusic() {}

void Theadlessscreen::StopMusic() {}

void Theadlessscreen::StartTick() { time_.tick.Start(time_.now); }

void Theadlessscreen::StopTick() { time_.tick.Stop(); }

void Theadlessscreen::StartMotion() { time_.motion.Start(time_.now); }

void Theadlessscreen::StopMotion() { time_.motion.Stop(); }

void Theadlessscreen::Hold() {
  time_.tick.Hold(time_.now);
  time_.motion.Hold(time_.now);
}

void Theadlessscreen::Resume() {
  time_.tick.Resume(time_.now);
  time_.motion.Resume(time_.now);
}

}  // namespace vantiro::cli
