#pragma once
// The experiment screen without a window: it keeps what the participant acts on (the page shown
// and which alternatives are offered) and runs the two timers on virtual time. It has no media,
// so none of its operations fails, and the rest of what it is asked to show leaves no trace but
// the pages' times in the timing file, when it is given a recorder: as tobrin's window paints a
// page once the handler that asked for it has returned, the pages asked for are told to the
// recorder when the session says the handler is over (Painted), at that virtual moment.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "headless/virtual_time.h"
#include "session/screen.h"
#include "timing_file/timing_recorder.h"

namespace vantiro::cli {

class Theadlessscreen final : public Tscreen {
 public:
  explicit Theadlessscreen(Tvirtualtime& time) : time_(time) {}

  // Who is told each page shown; or nobody.
  void SetRecorder(Ttimingrecorder* recorder) { recorder_ = recorder; }
  // The handler under way is over: the pages it asked for show now.
  void Painted();

  void ShowPage(std::string_view name) override;
  void SetCover(int alt, bool covered) override;
  void SetPoints(int alt, std::int32_t n) override;
  void SetTaskBackground(std::string_view relpath) override;
  void SetQuestion(std::string_view text) override;
  void SetNumberPicture(int i, std::string_view relpath) override;
  void MoveNumber(int i, std::int32_t x, std::int32_t y) override;
  void PlaySound(std::string_view relpath) override;
  void StartMusic() override;
  void StopMusic() override;
  void StartTick() override;
  void StopTick() override;
  void StartMotion() override;
  void StopMotion() override;
  void Hold() override;
  void Resume() override;

  const std::string& Page() const { return page_; }
  // Counts the pages shown, so that showing the same page again is seen as a change.
  std::int64_t PagesShown() const { return pagesShown_; }
  // alt 1 = A, 2 = B.
  bool Offered(int alt) const { return !covered_[alt - 1]; }

 private:
  Tvirtualtime& time_;
  Ttimingrecorder* recorder_ = nullptr;
  std::vector<std::string> unpainted_;
  std::string page_;
  std::int64_t pagesShown_ = 0;
  std::array<bool, 2> covered_{};
};

}  // namespace vantiro::cli
