#include "headless/headless_screen.h"

namespace vantiro::cli {

void Theadlessscreen::ShowPage(std::string_view name) {
  page_ = name;
  ++pagesShown_;
}

void Theadlessscreen::SetCover(int alt, bool covered) { covered_[alt - 1] = covered; }

void Theadlessscreen::SetPoints(int alt, std::int32_t n) { points_[alt - 1] = n; }

void Theadlessscreen::SetTaskBackground(std::string_view relpath) { background_ = relpath; }

void Theadlessscreen::SetQuestion(std::string_view text) { question_ = text; }

void Theadlessscreen::SetNumberPicture(int, std::string_view) {}

void Theadlessscreen::MoveNumber(int, std::int32_t, std::int32_t) {}

void Theadlessscreen::PlaySound(std::string_view) {}

void Theadlessscreen::StartMusic() { music_ = true; }

void Theadlessscreen::StopMusic() { music_ = false; }

void Theadlessscreen::StartTick() { time_.tick.Start(time_.now); }

void Theadlessscreen::StopTick() { time_.tick.Stop(); }

void Theadlessscreen::StartMotion() { time_.motion.Start(time_.now); }

void Theadlessscreen::StopMotion() { time_.motion.Stop(); }

}  // namespace vantiro::cli
