#pragma once
// A screen that writes down every request of the session core, in order, as one text each
// ("ShowPage elo1", "SetCover 1 0", "MoveNumber 3 528 208", ...), keeps the page shown and the
// state of both timers, and can be told to fail one request.
#include <string>
#include <string_view>
#include <vector>

#include "failure.h"
#include "session/screen.h"

namespace vantiro::testing {

class RecordingScreen final : public Tscreen {
 public:
  std::vector<std::string> calls;
  std::string page;
  bool tickRunning = false;
  bool motionRunning = false;
  bool held = false;
  // A request whose text begins with this fails, after it was written down.
  std::string failOn;

  // The requests made since the last call, which are then forgotten.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
  }

  void ShowPage(std::string_view name) override {
    Note("ShowPage " + std::string(name));
    page = name;
  }
  void SetCover(int alt, bool covered) override {
    Note("SetCover " + std::to_string(alt) + (covered ? " 1" : " 0"));
  }
  void SetPoints(int alt, std::int32_t n) override {
    Note("SetPoints " + std::to_string(alt) + " " + std::to_string(n));
  }
  void SetTaskBackground(std::string_view relpath) override {
    Note("SetTaskBackground " + std::string(relpath));
  }
  void SetQuestion(std::string_view text) override { Note("SetQuestion " + std::string(text)); }
  void SetNumberPicture(int i, std::string_view relpath) override {
    Note("SetNumberPicture " + std::to_string(i) + " " + std::string(relpath));
  }
  void MoveNumber(int i, std::int32_t x, std::int32_t y) override {
    Note("MoveNumber " + std::to_string(i) + " " + std::to_string(x) + " " + std::to_string(y));
  }
  void PlaySound(std::string_view relpath) override { Note("PlaySound " + std::string(relpath)); }
  void StartMusic() override { Note("StartMusic"); }
  void StopMusic() override { Note("StopMusic"); }
  void StartTick() override {
    Note("StartTick");
    tickRunning = true;
  }
  void StopTick() override {
    Note("StopTick");
    tickRunning = false;
  }
  void StartMotion() override {
    Note("StartMotion");
    motionRunning = true;
  }
  void StopMotion() override {
    Note("StopMotion");
    motionRunning = false;
  }
  void Hold() override {
    Note("Hold");
    held = true;
  }
  void Resume() override {
    Note("Resume");
    held = false;
  }

 private:
  void Note(std::string call) {
    calls.push_back(call);
    if (!failOn.empty() && call.starts_with(failOn)) throw Failure("failed: " + call);
  }
};

}  // namespace vantiro::testing
